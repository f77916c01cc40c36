/*
 * Puts a sprite name and a price into the widgets that are set, skipping an empty one.
 */
#include "game/economy/PriceBox.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PriceBox::SetUpPricebox(const std::string& sprite, int price) {
    if (iconImg) iconImg->sprite = sprite;
    if (priceTxt) priceTxt->text = std::to_string(price);
}

}  // namespace game
