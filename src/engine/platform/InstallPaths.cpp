#include "engine/platform/InstallPaths.h"

#include <SDL.h>

namespace engine::platform {

std::filesystem::path ExecutableDir() {
    // Needs no SDL_Init; on Android it names the application's folder.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

} // namespace engine::platform
