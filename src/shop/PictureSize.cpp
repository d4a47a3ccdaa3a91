#include "shop/PictureSize.h"

#include "board/SizeClass.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace shop {

void SizeByClass(engine::Image& image, int level, const ClassSizes& sizes) {
    const SizeClass* c = SizeClass::Of(level);
    if (!c) return;
    image.gameObject().transform().size = {sizes.widths[static_cast<std::size_t>(c->number - 1)],
                                           sizes.height};
}

} // namespace shop
