#pragma once

#include <span>
#include <string_view>

#include "Synth.h"

namespace soundgen {

struct SoundDef {
    std::string_view file; // name under assets/sounds
    bool loop;             // rendered circularly: end flows into start
    Buffer (*render)();
};

// Every sound the game ships, in a fixed order.
std::span<const SoundDef> Catalog();

Buffer RenderMusic();
Buffer RenderMerge();
Buffer RenderRandomResult();
Buffer RenderClick();
Buffer RenderMiniStart();
Buffer RenderMiniGameOver();
Buffer RenderMiniDrop();
Buffer RenderMiniLand();
Buffer RenderMiniExtraLife();
Buffer RenderRouletteTick();
Buffer RenderRouletteStop();

// Shared loudness targets (linear RMS over the loudest 50 ms): effects sit a
// little above the music so they read over it; the click stays soft.
inline constexpr double kMusicLoudness = 0.16;  // about -16 dB
inline constexpr double kEffectLoudness = 0.22; // about -13 dB
inline constexpr double kClickLoudness = 0.12;  // about -18 dB
inline constexpr double kPeakCap = 0.89;        // -1 dBFS

} // namespace soundgen
