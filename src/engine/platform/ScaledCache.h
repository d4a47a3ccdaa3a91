#pragma once
// Scaled copies of pictures for the software renderer, which would otherwise stretch every picture
// again in every frame. A copy is made once per region and on-screen size, filtered well, and then
// drawn pixel for pixel; copies not drawn for a while, or beyond the memory budget, are released.
#include "engine/platform/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace engine::platform {

class ScaledCache {
public:
    static constexpr std::uint64_t kKeepFrames = 120;
    // A copy this big (a picture over the whole screen) goes sooner once it is not drawn: each
    // costs megabytes, and the few there are (a loading screen's backdrop) rarely come back at once.
    // Two sizes of such a picture this close (a backdrop over the screen and the same one a sliver
    // larger) share the larger copy: the smaller box shows its middle.
    static constexpr std::size_t kLargeBytes = 1u << 20;
    static constexpr std::uint64_t kLargeKeepFrames = 10;
    static constexpr float kShareSlack = 1.03f;
    static constexpr std::size_t kBudgetBytes = 48u << 20;
    // Pixels kept for pictures being asked for new sizes (a zoom): beyond this the least recently
    // used let theirs go, to read them again if they need them.
    static constexpr std::size_t kHeldBudgetBytes = 1u << 20;

    explicit ScaledCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A scaled copy, cut to its visible pixels: draw `texture` (its part `from`, all of it when
    // empty) at `inner` within the w x h box.
    struct Copy {
        const Texture* texture = nullptr; // null: nothing visible
        SDL_Rect inner{};
        bool opaque = false; // every pixel fully covers: no blending needed
        SDL_Rect from{};
    };

    // `t`'s region `src` at exactly w x h pixels; null when `t` keeps no pixels.
    const Copy* Get(const Texture& t, const SDL_Rect& src, int w, int h);
    void EndFrame();
    std::size_t bytes() const { return bytes_; }
    std::size_t heldBytes() const { return heldBytes_; }

private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        Copy copy;
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
        std::size_t bytes = 0; // 0 for a share of another copy
        std::optional<Key> of; // the copy this one shares
    };
    Entry Share(const Key& bigKey, const Entry& big, int w, int h) const;
    void Evict(std::size_t target);
    void Hold(const Texture& t);
    void LetGo(std::set<const Texture*>::iterator it);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::set<const Texture*> holders_; // pictures read from files that hold their pixels now
    std::vector<Key> large_;           // the copies of kLargeBytes or more
    std::size_t bytes_ = 0;
    std::size_t heldBytes_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace engine::platform
