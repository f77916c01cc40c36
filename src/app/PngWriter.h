#pragma once
// Saves RGBA pixels (rows top to bottom) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class PngWriter {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace app
