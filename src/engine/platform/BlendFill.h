#pragma once
// A translucent fill on the software renderer, four pixels at a time. SDL's own blended fill works one
// channel of one pixel after another, and a full-screen dim behind a panel cost a sixth of a frame.
// The pixels are exactly SDL's: the same rectangle (truncated, at least one pixel, inside the clip and
// viewport), the same premultiplied colour and the same rounding of every product.
#include <SDL.h>

namespace engine::platform {

// Blends `c` over `dst` on `pixels`, the surface `r` draws into, as SDL_RenderFillRectF would with
// SDL_BLENDMODE_BLEND. False, with nothing drawn, when this cannot match SDL (a surface that is not
// 32-bit RGB with or without alpha, a scaled renderer, a render target): the caller lets SDL draw.
bool BlendFill(SDL_Renderer* r, SDL_Surface* pixels, const SDL_FRect& dst, SDL_Color c);

} // namespace engine::platform
