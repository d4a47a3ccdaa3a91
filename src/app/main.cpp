// cityloom: the game. Without options it opens the window; --headless runs the driver protocol;
// --screenshot renders one frame to a PNG without a display.
#include "app/AssetRoot.h"
#include "app/GameHooks.h"
#include "app/HeadlessDriver.h"
#include "app/SaveTools.h"
#include "app/Screenshot.h"
#include "app/WindowApp.h"
#include "engine/AssetError.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/SavePath.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/web/WebRequest.h"
#include "scenes/PlayScene.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

struct Options {
    bool headless = false;
    std::string screenshot;
    std::string script;
    std::string save;
    bool fresh = false;
    std::string lang;
    std::uint64_t seed = 0;
    bool seedSet = false;
    int fps = 60;
    std::string clock = "2026-01-01 12:00:00";
    std::string timeUrl;
};

// A temporary save folder for --fresh, removed at exit; the player's save is never touched.
class FreshSave {
public:
    FreshSave() {
        std::string templ = (std::filesystem::temp_directory_path() / "cityloom-fresh-XXXXXX").string();
        if (mkdtemp(templ.data())) dir_ = templ;
    }
    ~FreshSave() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path file() const { return dir_ / "save.sqlite3"; }
    bool ok() const { return !dir_.empty(); }

private:
    std::filesystem::path dir_;
};

// The driver's `screenshot FILE` renders off-screen; nothing of SDL starts until it is asked for.
app::GameHooks HooksWith(app::Screenshot& shot) {
    app::GameHooks hooks = app::MakeGameHooks();
    hooks.screenshot = [&shot](const std::string& file, std::string& error) {
        return shot.Save(file, error);
    };
    return hooks;
}

int RunScript(app::HeadlessDriver& driver, const Options& o) {
    if (o.script.empty()) return driver.Run(std::cin, std::cout);
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "cityloom: cannot read script '" << o.script << "'\n";
        return 2;
    }
    return driver.Run(in, std::cout);
}

int RunHeadless(const Options& o, engine::ManualClock& clock) {
    app::Screenshot shot;
    app::HeadlessDriver driver(o.fps, clock, HooksWith(shot));
    return RunScript(driver, o);
}

// --screenshot: the optional script first, then one picture of the frame it leaves.
int RunScreenshot(const Options& o, engine::ManualClock& clock) {
    app::Screenshot shot;
    app::HeadlessDriver driver(o.fps, clock, HooksWith(shot));
    int status = o.script.empty() ? 0 : RunScript(driver, o);
    if (engine::Time::frameCount() == 0) driver.RunFrames(1); // every component has started
    std::string error;
    if (!shot.Save(o.screenshot, error)) {
        std::cerr << "cityloom: no screenshot: " << error << "\n";
        return 2;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    CLI::App cli{"Cityloom, an idle merge city game"};
    cli.set_version_flag("--version", std::string("cityloom ") + CITYLOOM_VERSION);
    cli.footer("Without options the game opens its window and plays on the save in "
               "$XDG_DATA_HOME/cityloom (default ~/.local/share/cityloom).");
    Options o;
    cli.add_flag("--headless", o.headless, "run the scripted driver without a window");
    cli.add_option("--screenshot", o.screenshot, "render one frame to this PNG file and exit");
    cli.add_option("--script", o.script, "driver commands to run (default: standard input)");
    auto* saveOpt = cli.add_option("--save", o.save, "the save file to use");
    auto* freshOpt = cli.add_flag("--fresh", o.fresh, "play on a new empty save in a temporary file");
    saveOpt->excludes(freshOpt);
    app::SaveToolOptions saveTools;
    app::AddSaveToolOptions(cli, saveTools, freshOpt);
    cli.add_option("--lang", o.lang, "language instead of the system's")->check(CLI::IsMember({"en", "ko"}));
    cli.add_option("--seed", o.seed, "seed of the random numbers")->each([&](const std::string&) {
        o.seedSet = true;
    });
    cli.add_option("--fps", o.fps, "frames per second of the headless driver")->check(CLI::Range(1, 1000));
    cli.add_option("--clock", o.clock, "the device clock's start, YYYY-MM-DD HH:MM:SS (headless)");
    cli.add_option("--time-url", o.timeUrl, "address of the server-time endpoint");
    CLI11_PARSE(cli, argc, argv);

    app::ChooseAssetRoot();
    if (!o.lang.empty()) engine::Device::OverrideLanguage(o.lang);
    if (o.seedSet) engine::Random::Seed(o.seed);

    FreshSave fresh;
    std::filesystem::path savePath;
    if (o.fresh) {
        if (!fresh.ok()) {
            std::cerr << "cityloom: cannot make a temporary folder for --fresh\n";
            return 2;
        }
        savePath = fresh.file();
    } else {
        savePath = o.save.empty() ? engine::DefaultSavePath() : std::filesystem::path(o.save);
    }
    if (saveTools.Requested()) return app::RunSaveTool(saveTools, savePath);
    auto prefs = engine::SqlitePrefs::Open(savePath);
    if (!prefs) {
        std::cerr << "cityloom: cannot open the save file " << savePath << " (see the line above)\n";
        return 2;
    }
    engine::PlayerPrefs::Use(prefs.get());
    if (!o.fresh) app::StartSnapshots(*prefs);

    auto start = engine::DateTime::Parse(o.clock);
    if (!start) {
        std::cerr << "cityloom: --clock must look like 2026-01-01 12:00:00\n";
        return 2;
    }
    engine::ManualClock manual(*start);
    bool scripted = o.headless || !o.screenshot.empty();
    if (scripted) engine::Clock::Set(&manual);

    scenes::RegisterScenes();
    engine::SceneManager::AddFrameService(engine::WebRequest::Poll);
    int status = 0;
    try {
        if (o.headless) {
            engine::SceneManager::LoadNow("Play_01");
            status = RunHeadless(o, manual);
        } else if (!o.screenshot.empty()) {
            engine::Screen::Set(app::Screenshot::kWidth, app::Screenshot::kHeight);
            engine::SceneManager::LoadNow("Play_01");
            status = RunScreenshot(o, manual);
        } else {
            status = app::WindowApp({"Play_01", processStart}).Run();
        }
    } catch (const engine::AssetError& e) {
        std::cerr << "cityloom: cannot start: " << e.what() << "\n";
        status = 2;
    }
    engine::SceneManager::Quit();
    engine::SceneManager::UnloadAll();
    engine::WebRequest::Shutdown();
    engine::PlayerPrefs::Use(nullptr);
    return status;
}
