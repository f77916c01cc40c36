#pragma once
// A material instance: a colour and the named floats its shader declares. Renderers share materials until
// one of them asks for its own (see MeshRenderer); handles and tweens can follow an instance. A material
// knows the renderers that draw with it and tells them when it changes, so that they keep what they hand
// the shader between changes instead of reading every material every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {

class MeshRenderer;

class Material : public Entity {
public:
    // The properties the renderer reads, looked up once per material instead of by name every frame.
    enum class Known : std::uint8_t { Origin, Transparency, Blacked, Emission, FillAmount, Count };

    Material(std::string shader, std::vector<std::pair<std::string, float>> properties);
    // A copy has the same colour and floats, and no renderer draws with it yet.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // Presets by shader: "origin" 5000 leaves a mesh plain (no x-ray plane in sight).
    static std::shared_ptr<Material> Standard();     // "origin", "_Blacked", "_Emission_Strength"
    static std::shared_ptr<Material> Transparent();  // Standard plus "_Transparency"
    static std::shared_ptr<Material> Ring();         // "_Fill_Amount", starting empty
    static std::shared_ptr<Material> Luggage();      // Standard, with its plane parked behind the bag (dim)

    std::shared_ptr<Material> Clone() const;

    std::string name;

    const Vec4& color() const { return color_; }
    void SetColor(const Vec4& color);

    const std::string& shader() const { return shader_; }
    bool HasProperty(std::string_view property) const { return Find(property) >= 0; }
    // 0 for a property the shader does not have.
    float GetFloat(std::string_view property) const;
    // Does nothing for a property the shader does not have: callers check HasProperty.
    void SetFloat(std::string_view property, float value);
    // Declares a further property (a custom shader); an existing one keeps its value.
    void AddProperty(std::string property, float defaultValue);
    const std::vector<std::pair<std::string, float>>& properties() const { return properties_; }

    bool Has(Known k) const { return known_[static_cast<std::size_t>(k)] >= 0; }
    // The value of a known property, or `fallback` when the shader does not have it.
    float Get(Known k, float fallback) const {
        const int i = known_[static_cast<std::size_t>(k)];
        return i >= 0 ? properties_[static_cast<std::size_t>(i)].second : fallback;
    }

private:
    friend class MeshRenderer;
    // A renderer that draws with this material, as the material at `index` of its list.
    struct User {
        MeshRenderer* renderer;
        int index;
    };
    // Lists the renderer's material at `index` as a user; returns its place in the list of users.
    int AddUser(MeshRenderer& renderer, int index);
    void RemoveUser(int place);
    void Changed() const;

    int Find(std::string_view property) const;
    void IndexKnown();

    Vec4 color_{1, 1, 1, 1};
    std::vector<User> users_;
    std::string shader_;
    std::vector<std::pair<std::string, float>> properties_;
    std::array<int, static_cast<std::size_t>(Known::Count)> known_{};
};

}  // namespace eng
