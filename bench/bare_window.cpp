// The floor the game's window is measured against: a bare SDL2 program that opens a window of the
// game's size with the same software renderer and redraws one unchanged full frame (a picture
// covering the window) at 60 frames a second until it is closed or sent SIGTERM. On exit it prints
// the same summary line as the game: frame rate, CPU share of one core and peak memory.
//
//   bare_window [WIDTH HEIGHT] [PICTURE.png]
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/resource.h>

namespace {

volatile std::sig_atomic_t stop = 0;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int w = argc >= 3 ? std::atoi(argv[1]) : 540, h = argc >= 3 ? std::atoi(argv[2]) : 960;
    const char* picture = argc >= 4 ? argv[3] : nullptr;
    std::signal(SIGTERM, [](int) { stop = 1; });
    // Asking for the window starts the video driver, as in the game, whose figure counts it too.
    const auto asked = std::chrono::steady_clock::now();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    const auto videoStarted = std::chrono::steady_clock::now();
    SDL_Window* win =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Texture* tex = nullptr;
    if (picture) {
        if (SDL_Surface* s = IMG_Load(picture)) {
            SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_BlitScaled(s, nullptr, sized, nullptr);
            tex = SDL_CreateTextureFromSurface(r, sized);
            SDL_FreeSurface(sized);
            SDL_FreeSurface(s);
        }
    }
    if (!tex) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 110, 190, 240));
        tex = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    using Clock = std::chrono::steady_clock;
    const double cpu0 = CpuSeconds();
    const auto start = Clock::now();
    auto next = start;
    long frames = 0;
    while (!stop) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            quit = quit || e.type == SDL_QUIT;
        if (quit) break;
        SDL_RenderClear(r);
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderPresent(r);
        if (frames == 0)
            std::fprintf(stderr,
                         "bare window: first frame presented %.1f ms after the window was asked for "
                         "(video driver %.1f)\n",
                         std::chrono::duration<double, std::milli>(Clock::now() - asked).count(),
                         std::chrono::duration<double, std::milli>(videoStarted - asked).count());
        ++frames;
        next += std::chrono::microseconds(1'000'000 / 60);
        std::this_thread::sleep_until(next);
    }
    double secs = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(
        stderr,
        "bare window closed after %ld frames (%.1f fps), CPU %.1f%% of one core, peak memory %.1f MB\n",
        frames, double(frames) / secs, 100 * (CpuSeconds() - cpu0) / secs, PeakMb());
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
