#include "app/AssetRoot.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/platform/InstallPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef CITYLOOM_INSTALLED_ASSETS
#define CITYLOOM_INSTALLED_ASSETS "../share/cityloom/assets"
#endif

namespace app {

void ChooseAssetRoot() {
    if (const char* env = std::getenv("CITYLOOM_ASSETS"); env && *env) return; // Resources reads it itself
    const std::filesystem::path exeDir = engine::platform::ExecutableDir();
    if (exeDir.empty()) return;
    const std::filesystem::path installed = (exeDir / CITYLOOM_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(installed / "scenes", ec)) return;
    engine::Resources::SetRoot(installed);
    engine::log::Info("assets from {}", installed.string());
}

} // namespace app
