#include "engine/platform/Graphics.h"

#include "engine/Log.h"
#include "engine/platform/FrameDiff.h"
#include "engine/platform/GraphicsImpl.h"
#include "engine/platform/StartupLoader.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::platform {

namespace {

// Clamps before scaling, so 1.2 gives 255 and not a wrapped byte; 0.5 becomes 127.5 and rounds to
// 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Where a call is kept: a benchmark's recording, or the deferred frame (whose calls are not run now).
DrawRecording* KeptIn(Graphics::Impl& g) {
    return g.deferring ? &g.frame : g.recording;
}

// The pixels a software renderer draws into: its own surface off-screen, the window's surface else.
SDL_Surface* SoftwarePixels(Graphics::Impl& g) {
    if (!g.software) return nullptr;
    return g.surface ? g.surface : SDL_GetWindowSurface(g.window);
}

// Runs a call now: into the batch on an accelerated target, else as the SDL call it stands for.
void Run(Graphics::Impl& g, const DrawRecording::Call& c) {
    if (g.batch) {
        g.batch->Run(c);
        return;
    }
    RunCall(g.renderer, c, c.kind == DrawRecording::Kind::Fill ? SoftwarePixels(g) : nullptr);
    if (c.kind != DrawRecording::Kind::Clip && c.kind != DrawRecording::Kind::NoClip) ++g.draws;
}

// Keeps the call where calls are kept, and runs it unless the frame is deferred.
void Emit(Graphics::Impl& g, DrawRecording::Call&& c) {
    DrawRecording* kept = KeptIn(g);
    if (kept && g.deferring) {
        kept->calls.push_back(std::move(c));
        return;
    }
    if (kept) kept->calls.push_back(c);
    Run(g, c);
}

DrawRecording::Call Make(DrawRecording::Kind kind) {
    DrawRecording::Call c;
    c.kind = kind;
    return c;
}

// The copy as SDL gets it.
void Copy(Graphics::Impl& g, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
          SDL_RendererFlip flip) {
    DrawRecording::Call c = Make(DrawRecording::Kind::Copy);
    c.texture = t;
    SDL_GetTextureColorMod(t, &c.color.r, &c.color.g, &c.color.b);
    SDL_GetTextureAlphaMod(t, &c.color.a);
    SDL_GetTextureBlendMode(t, &c.blend);
    c.whole = !src;
    if (src) c.rect = *src;
    c.dst = dst;
    c.angle = angle;
    c.flip = flip;
    Emit(g, std::move(c));
}

} // namespace

Graphics::Impl::~Impl() {
    batch.reset();
    text.reset();
    scaled.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (ttfStarted) TTF_Quit();
}

std::unique_ptr<Graphics::Impl> Graphics::Impl::Make(SDL_Renderer* renderer, SDL_Window* window,
                                                     SDL_Surface* surface, std::string& error,
                                                     std::shared_ptr<StartupLoader> loader, bool batched) {
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->window = window;
    impl->surface = surface;
    if (!renderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    impl->name = info.name ? info.name : "unknown";
    // SDL's software renderer reports vsync but never waits for the display.
    impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(renderer, &impl->width, &impl->height);

    // The faces opened ahead are taken first: from here on only this thread uses SDL_ttf.
    StartupLoader::Fonts early;
    if (loader) early = loader->TakeFonts();
    struct CloseUnadopted {
        StartupLoader::Fonts& f;
        ~CloseUnadopted() {
            if (f.regular) TTF_CloseFont(f.regular);
            if (f.bold) TTF_CloseFont(f.bold);
        }
    } closeUnadopted{early};
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    impl->ttfStarted = true;
    {
        std::lock_guard<std::mutex> hold(StartupLoader::DecoderLock());
        IMG_Init(IMG_INIT_PNG);
    }
    std::optional<FontFiles> fonts;
    if (loader) {
        fonts = early.files;
        if (!fonts) error = early.error;
    } else {
        fonts = FontFiles::Find(error);
    }
    if (!fonts) return nullptr;
    impl->software = impl->name == "software" && !batched;
    impl->keepsPixels = impl->name == "software"; // a surface or a window's; a GPU's buffers are swapped
    // CITYLOOM_BATCH=0 draws every call on its own, as a measure of what batching saves.
    const char* batchEnv = std::getenv("CITYLOOM_BATCH");
    const bool batching = !impl->software && !(batchEnv && std::string_view(batchEnv) == "0");
    impl->textures = std::make_unique<TextureCache>(renderer, impl->software, std::move(loader), batching);
    if (batching) {
        impl->batch = std::make_unique<DrawBatch>(renderer, impl->textures->atlas());
        impl->batch->SetSize(impl->width, impl->height);
        // A batch never spans new pixels on a page.
        impl->textures->atlas()->BeforeUpload([b = impl->batch.get()] { b->Flush(); });
    } else if (!impl->software) {
        log::Info("draw calls sent one by one (CITYLOOM_BATCH=0)");
    }
    if (impl->software) impl->scaled = std::make_unique<ScaledCache>(renderer);
    impl->text = std::make_unique<TextCache>(renderer, *fonts);
    impl->text->UseAtlas(impl->textures->atlas());
    impl->text->Adopt(std::exchange(early.regular, nullptr), false, StartupLoader::kFacePx,
                      early.regularIndex);
    if (!fonts->bold.empty())
        impl->text->Adopt(std::exchange(early.bold, nullptr), true, StartupLoader::kFacePx, early.boldIndex);
    if (!impl->text->Check(error)) return nullptr;
    return impl;
}

Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int width, int height, std::string& error,
                                                    std::shared_ptr<StartupLoader> loader, bool batched) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "off-screen size out of range";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no surface: ") + SDL_GetError();
        return nullptr;
    }
    auto impl =
        Impl::Make(SDL_CreateSoftwareRenderer(surface), nullptr, surface, error, std::move(loader), batched);
    if (!impl) return nullptr;
    return std::make_unique<Graphics>(std::move(impl));
}

int Graphics::width() const {
    return impl_->width;
}
int Graphics::height() const {
    return impl_->height;
}
const std::string& Graphics::rendererName() const {
    return impl_->name;
}
bool Graphics::vsync() const {
    return impl_->vsync;
}

const Texture* Graphics::Sprite(std::string_view name) {
    return impl_->textures->Sprite(name);
}
const Texture* Graphics::Generated(std::string_view key, const std::function<PixelImage()>& make) {
    return impl_->textures->Generated(key, make);
}
int Graphics::TextureWidth(const Texture& t) {
    return t.width;
}
int Graphics::TextureHeight(const Texture& t) {
    return t.height;
}

void Graphics::Clear(Color c) {
    // A frame drawn at once: the target no longer holds the last deferred one.
    if (!impl_->deferring) impl_->shownValid = false;
    DrawRecording::Call call = Make(DrawRecording::Kind::Clear);
    call.color = ToSdl(c);
    Emit(*impl_, std::move(call));
}

void Graphics::SetClip(const Rect* r) {
    if (!r) {
        Emit(*impl_, Make(DrawRecording::Kind::NoClip));
        return;
    }
    int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    int x1 = static_cast<int>(std::ceil(r->x + r->w)), y1 = static_cast<int>(std::ceil(r->y + r->h));
    DrawRecording::Call call = Make(DrawRecording::Kind::Clip);
    call.rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    Emit(*impl_, std::move(call));
}

void Graphics::FillRect(Rect r, Color c) {
    SDL_Color s = ToSdl(c);
    if (s.a == 0) return;
    // Opaque fills need no blending, which costs the software renderer a pass over every pixel.
    const SDL_BlendMode blend = s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    float x0 = std::round(r.x), y0 = std::round(r.y);
    SDL_FRect f{x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
    DrawRecording::Call call = Make(DrawRecording::Kind::Fill);
    call.color = s;
    call.blend = blend;
    call.dst = f;
    Emit(*impl_, std::move(call));
}

void Graphics::DrawTexture(const Texture& t, Rect src, Rect dst, Color tint, float angle, bool flipX) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a <= 0) return;
    SDL_Color s = ToSdl(tint);
    // Inside the texture and at least one texel, however small the share asked for.
    int sx = std::clamp(static_cast<int>(std::lround(src.x)), 0, t.width - 1);
    int sy = std::clamp(static_cast<int>(std::lround(src.y)), 0, t.height - 1);
    SDL_Rect sr{sx, sy, std::clamp(static_cast<int>(std::lround(src.w)), 1, t.width - sx),
                std::clamp(static_cast<int>(std::lround(src.h)), 1, t.height - sy)};
    SDL_FRect dr{dst.x, dst.y, dst.w, dst.h};
    if (angle == 0) {
        // Whole pixel edges: the software renderer would cut fractions off and leave seams.
        float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dr = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (dr.w <= 0 || dr.h <= 0) return;
    }
    if (impl_->scaled && angle == 0 && (int(dr.w) != sr.w || int(dr.h) != sr.h)) {
        if (const ScaledCache::Copy* copy = impl_->scaled->Get(t, sr, int(dr.w), int(dr.h))) {
            if (!copy->texture) return; // nothing visible
            SDL_Texture* c = copy->texture->Sdl();
            SDL_SetTextureColorMod(c, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(c, s.a);
            SDL_SetTextureBlendMode(c, copy->opaque && s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect& in = copy->inner;
            float x = flipX ? dr.x + dr.w - float(in.x + in.w) : dr.x + float(in.x);
            SDL_FRect piece{x, dr.y + float(in.y), float(in.w), float(in.h)};
            Copy(*impl_, c, copy->from.w > 0 ? &copy->from : nullptr, piece, 0,
                 flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            return;
        }
    }
    SDL_Texture* whole = t.Sdl();
    if (!whole) return;
    sr.x += t.atlasX; // a sprite on a shared page
    sr.y += t.atlasY;
    SDL_SetTextureColorMod(whole, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(whole, s.a);
    Copy(*impl_, whole, &sr, dr, angle, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Graphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_Texture* sdl = texture ? texture->Sdl() : nullptr;
    if (texture && !sdl) return;
    // A sprite on a shared page: its 0..1 are its own share of the page.
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (texture && texture->OnPage()) {
        u0 = float(texture->atlasX) / float(texture->pageW);
        v0 = float(texture->atlasY) / float(texture->pageH);
        du = float(texture->width) / float(texture->pageW);
        dv = float(texture->height) / float(texture->pageH);
    }
    DrawRecording::Call c = Make(DrawRecording::Kind::Geometry);
    c.texture = sdl;
    c.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        SDL_Vertex& v = c.vertices[i];
        v.position = {vertices[i].position.x, vertices[i].position.y};
        v.color = ToSdl(vertices[i].color);
        v.tex_coord = {u0 + du * std::clamp(vertices[i].uv.x, 0.0f, 1.0f),
                       v0 + dv * std::clamp(vertices[i].uv.y, 0.0f, 1.0f)};
    }
    c.indices.assign(indices.begin(), indices.end());
    Emit(*impl_, std::move(c));
}

// The result belongs to the text cache, which releases strings that go undrawn, so fetch it again
// for each frame instead of keeping the pointer.
const TextImage* Graphics::Text(std::string_view utf8, int px, bool bold, bool outline) {
    return impl_->text->Get(utf8, px, bold, outline);
}
int Graphics::TextWidth(std::string_view utf8, int px, bool bold) {
    return impl_->text->Width(utf8, px, bold);
}
int Graphics::LineHeight(int px, bool bold) {
    return impl_->text->LineHeight(px, bold);
}
bool Graphics::CanShow(std::string_view utf8) {
    return impl_->text->CanShow(utf8);
}
TextCacheStats Graphics::textStats() const {
    return impl_->text->stats();
}

void Graphics::EndFrame() {
    // A deferred frame's calls still name this frame's textures: nothing is let go before they ran.
    if (impl_->deferring) {
        impl_->endFrameDue = true;
        return;
    }
    // Strings let go here may still be named by the batch held.
    if (impl_->batch) impl_->batch->Flush();
    impl_->textures->EndFrame();
    impl_->text->EndFrame();
    if (impl_->scaled) impl_->scaled->EndFrame();
}

void Graphics::Present() {
    // Draws may be batched: an off-screen target still has to run them.
    if (impl_->batch) impl_->batch->Flush();
    if (impl_->window)
        SDL_RenderPresent(impl_->renderer);
    else
        SDL_RenderFlush(impl_->renderer);
}

void Graphics::Record(DrawRecording* into) {
    impl_->recording = into;
}

void Graphics::BeginDeferredFrame() {
    impl_->frame.calls.clear();
    impl_->deferring = true;
}

bool Graphics::EndDeferredFrame(bool force) {
    impl_->deferring = false;
    bool overflowed = false;
    const std::vector<TextureChange> fresh = TextureCache::TakeTexturesMade(overflowed);
    FrameChange change;
    change.whole = true;
    if (!force && impl_->shownValid && !overflowed)
        change = ChangedBetween(impl_->shown, impl_->frame, fresh, impl_->width, impl_->height);
    const bool drawn = change.whole || !change.rects.empty();
    // A target that keeps its pixels is drawn again only where the frame changed; others all over.
    Redraws& counted = impl_->redraws;
    if (!drawn) {
        ++counted.unchanged;
    } else if (change.whole || !impl_->keepsPixels) {
        ++counted.whole;
        Replay(impl_->frame);
    } else {
        ++counted.inRects;
        double area = 0;
        for (const SDL_Rect& r : change.rects) {
            area += double(r.w) * r.h;
            ReplayInside(impl_->frame, r, [this](const DrawRecording::Call& c) { Run(*impl_, c); });
        }
        if (impl_->batch) impl_->batch->Flush();
        counted.rectShare += area / std::max(1.0, double(impl_->width) * impl_->height);
    }
    if (drawn) {
        std::swap(impl_->frame, impl_->shown);
        impl_->shownValid = true;
    }
    if (std::exchange(impl_->endFrameDue, false)) EndFrame();
    return drawn;
}

Graphics::Redraws Graphics::redraws() const {
    return impl_->redraws;
}

std::optional<std::size_t> Graphics::PixelsUnlikeWholeRedraw() {
    if (!impl_->shownValid) return std::nullopt;
    const PixelImage kept = ReadPixels();
    Replay(impl_->shown);
    const PixelImage whole = ReadPixels();
    std::size_t unlike = 0;
    for (std::size_t i = 0; i < kept.pixels.size() && i < whole.pixels.size(); ++i)
        unlike += kept.pixels[i] != whole.pixels[i];
    return unlike;
}

void Graphics::Replay(const DrawRecording& recording) {
    for (const DrawRecording::Call& c : recording.calls)
        Run(*impl_, c);
    if (impl_->batch) impl_->batch->Flush();
}

PixelImage Graphics::ReadPixels() {
    PixelImage img(impl_->width, impl_->height);
    if (impl_->batch) {
        impl_->batch->Flush();
        impl_->batch->ClipTouched();
    }
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, img.pixels.data(),
                             impl_->width * 4) != 0)
        log::Warn("cannot read the frame back: {}", SDL_GetError());
    return img;
}

void Graphics::RefreshSize() {
    SDL_GetRendererOutputSize(impl_->renderer, &impl_->width, &impl_->height);
    if (impl_->batch) impl_->batch->SetSize(impl_->width, impl_->height);
}

std::uint64_t Graphics::drawCalls() const {
    return impl_->batch ? impl_->batch->draws() : impl_->draws;
}

} // namespace engine::platform
