// Pictures of the set-up screens. The content ships few pictures yet, and an image without its
// sprite would be drawn as a plain block of its colour, so a picture that cannot be found is left
// out and the frame or caption behind it shows instead.
#pragma once

#include <string_view>

namespace tl::engine {
class Image;
}

namespace tl {

class Goods;
class HeroData;

// The sprite "Textures/" + pathName, shown only when it exists.
void ShowPicture(engine::Image& image, std::string_view pathName);
// The hero's portrait ("Textures/UI/ChooseWorldUI/" + the row's "icon"), if there is one.
void ShowHeroPicture(const HeroData& hero, engine::Image& image);
// The goods' quality background and icon, each if there is one.
void ShowGoodsPictures(const Goods& goods, engine::Image* background, engine::Image* icon);

}  // namespace tl
