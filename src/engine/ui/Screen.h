#pragma once
// The screen's size in UI pixels (the current world's screenSize).
namespace eng {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace eng
