#pragma once
// Draws UI elements (images with sprites and fills, texts) in one batch per pass from one atlas:
// screen space in uiSize pixels mapped onto the viewport, or world space through each element's transform.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/FontAtlas.h"
#include "engine/render/RenderFrame.h"

namespace app {

class ShaderProgram;

struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec2 rect;  // 0..1 across the element, y down from its top (what fills test against)
    glm::vec4 color;
    glm::vec3 fill;  // method, amount, origin
};

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    struct SpriteRect {
        glm::vec2 uvMin, uvMax;
        float border;  // nine-slice border as a fraction of the sprite (0 = stretched whole)
    };
    // The sprites and the font painted into one image, with its mip levels: no GL needed.
    struct Atlas {
        std::vector<std::vector<std::uint8_t>> levels;  // RGBA, the full size first
        std::unordered_map<std::string, SpriteRect> sprites;
        FontAtlas font;
        glm::vec2 fontUvOrigin{0}, fontUvScale{1};
    };
    static Atlas PaintAtlas();
    // Starts painting the atlas on a worker thread so that the next Init finds it ready; the program calls
    // it before making its GL context, which takes about as long.
    static void PaintAtlasAhead();

    // Uploads the atlas (the one painted ahead, or one painted now). Needs a current GL context.
    bool Init(ShaderProgram* program);

    // Triangles for the elements; world space maps through each element's transform.
    std::vector<UiVertex> BuildVertices(const std::vector<const eng::UiDraw*>& draws, bool worldSpace) const;
    // One draw call for all the elements (0 when there is nothing to draw). `matrix` maps the vertices to
    // clip space.
    int Draw(const std::vector<const eng::UiDraw*>& draws, bool worldSpace, const glm::mat4& matrix);

    bool HasSprite(const std::string& name) const { return sprites_.count(name) != 0; }
    const FontAtlas& font() const { return font_; }

private:
    void AddImage(std::vector<UiVertex>& out, const eng::UiDraw& d, bool worldSpace) const;
    void AddText(std::vector<UiVertex>& out, const eng::UiDraw& d, bool worldSpace) const;

    ShaderProgram* program_ = nullptr;
    FontAtlas font_;
    std::unordered_map<std::string, SpriteRect> sprites_;
    glm::vec2 fontUvOrigin_{0}, fontUvScale_{1};
    unsigned texture_ = 0, vao_ = 0, vbo_ = 0;
    mutable std::unordered_map<std::string, bool> warnedSprites_;
};

}  // namespace app
