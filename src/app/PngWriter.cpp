#include "app/PngWriter.h"

#include <zlib.h>

#include <cstdlib>

namespace {
// zlib's deflate in place of the writer's own, which takes several times longer for a larger file.
unsigned char* Deflate(const unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, static_cast<uLong>(length), 3) == Z_OK) {
        *outLength = static_cast<int>(size);
        return out;
    }
    std::free(out);
    return nullptr;
}
}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Debug.h"

namespace app {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // Rows unfiltered: our flat-shaded pictures deflate smallest that way, and trying every filter on each
    // row costs more than the deflate itself.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        eng::Debug::LogError("Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace app
