#pragma once
// One entry of an exchange's price board: an icon and a price.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class PriceBox : public eng::Behaviour<PriceBox> {
public:
    eng::Ref<eng::Image> iconImg;
    eng::Ref<eng::Text> priceTxt;

    void SetUpPricebox(const std::string& sprite, int price);
    std::string_view TypeName() const override { return "PriceBox"; }
};

}  // namespace game
