#pragma once
// The built-in UI sprites, drawn at start-up from distance functions (no image files).
// Tintable ones are white; "coin", "box", "cash" and the joystick parts carry their own colours.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Sprites {
public:
    static const std::vector<std::string>& Names();
    // Paints one sprite of size x size RGBA pixels (rows top to bottom) at `rgba` with `stride` bytes per
    // row. Returns false for an unknown name.
    static bool Draw(const std::string& name, int size, std::uint8_t* rgba, int stride);
    // Sprites drawn as nine slices (corners kept, edges stretched), with the border as a fraction of the
    // sprite.
    static float SliceBorder(const std::string& name);
};

}  // namespace app
