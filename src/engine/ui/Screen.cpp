/*
 * Rounds the current world's screen size to whole pixels, giving 0 when there is no current world.
 */
#include "engine/ui/Screen.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng {

int Screen::width() {
    World* w = World::CurrentOrNull();
    return w ? static_cast<int>(std::lround(w->screenSize.x)) : 0;
}

int Screen::height() {
    World* w = World::CurrentOrNull();
    return w ? static_cast<int>(std::lround(w->screenSize.y)) : 0;
}

}  // namespace eng
