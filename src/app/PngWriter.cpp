#include "app/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Debug.h"

namespace app {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // Fast deflate: a screenshot is written once, and the default level takes several times longer for a
    // file only a little smaller.
    stbi_write_png_compression_level = 3;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        eng::Debug::LogError("Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace app
