// cityloom: the game. Without options it opens the window; --headless runs the driver protocol;
// --screenshot renders one frame to a PNG without a display.
#include "app/AdServices.h"
#include "app/AssetRoot.h"
#include "app/GameHooks.h"
#include "app/HeadlessDriver.h"
#include "app/PlayServices.h"
#include "app/SaveTools.h"
#include "app/Screenshot.h"
#include "app/SessionRecord.h"
#include "app/TimeSettings.h"
#include "app/WindowApp.h"
#include "engine/Activity.h"
#include "engine/AssetError.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SystemServices.h"
#include "engine/Time.h"
#include "engine/platform/Heap.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/prefs/SaveCopy.h"
#include "engine/prefs/SavePath.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/web/WebRequest.h"
#include "rewards/PHPTimeLoad.h"
#include "scenes/PlayScene.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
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
    std::string record;
    std::string timeUrl;
};

constexpr const char* kFreshPrefix = "cityloom-fresh-";

// A temporary save folder for --fresh, removed at exit; the player's save is never touched. Its name
// carries the process id, so folders left by killed runs can be told apart and cleaned.
class FreshSave {
public:
    FreshSave() {
        std::string templ =
            (std::filesystem::temp_directory_path() / fmt::format("{}{}-XXXXXX", kFreshPrefix, getpid()))
                .string();
        if (mkdtemp(templ.data())) dir_ = templ;
    }
    ~FreshSave() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;
    std::filesystem::path file() const { return dir_ / "save.sqlite3"; }
    bool ok() const { return !dir_.empty(); }

    // Removes the --fresh folders of runs that are no longer alive (a killed run cannot clean up).
    static void CleanStale() {
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(kFreshPrefix) || !entry.is_directory(ec)) continue;
            const std::string rest = name.substr(std::char_traits<char>::length(kFreshPrefix));
            const std::size_t dash = rest.find('-');
            if (dash == std::string::npos) continue;
            const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
            if (pid <= 0 || pid == getpid()) continue;
            // EPERM means alive under another user; only ESRCH is a dead run.
            if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            std::filesystem::remove_all(entry.path(), ec);
        }
    }

private:
    std::filesystem::path dir_;
};

// Everything the options say that can be wrong, checked before any file is touched. "" when fine.
std::string CheckOptions(const Options& o, bool saveGiven) {
    if (saveGiven && o.save.empty()) return "--save needs a file name (it was empty)";
    if (!engine::DateTime::Parse(o.clock)) return "--clock must look like 2026-01-01 12:00:00";
    if (!o.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(o.script, ec))
            return fmt::format("--script {} is a folder; name a file of driver commands", o.script);
        if (!std::filesystem::exists(o.script, ec))
            return fmt::format("--script {} does not exist", o.script);
    }
    return {};
}

// The save the options name: --save, else the default one.
std::filesystem::path PlayerSavePath(const Options& o) {
    return o.save.empty() ? engine::DefaultSavePath() : std::filesystem::path(o.save);
}

// Opens the save the options name, with the frame loop committing each frame's writes together.
// Null after a line on standard error saying what is wrong and what to do.
std::unique_ptr<engine::SqlitePrefs> OpenSave(const Options& o, std::unique_ptr<FreshSave>& fresh) {
    std::filesystem::path savePath;
    if (o.fresh) {
        FreshSave::CleanStale();
        fresh = std::make_unique<FreshSave>();
        if (!fresh->ok()) {
            std::cerr << "cityloom: cannot make a temporary folder for --fresh\n";
            return nullptr;
        }
        savePath = fresh->file();
    } else if (!o.screenshot.empty()) {
        // A picture of the player's save is made on a private copy of it: the save is only read.
        FreshSave::CleanStale();
        fresh = std::make_unique<FreshSave>();
        if (!fresh->ok()) {
            std::cerr << "cityloom: cannot make a temporary folder for the screenshot's copy of the save\n";
            return nullptr;
        }
        savePath = fresh->file();
        const std::filesystem::path save = PlayerSavePath(o);
        std::error_code ec;
        std::string error;
        if (std::filesystem::exists(save, ec) && !engine::SaveCopy::CopyFile(save, savePath, error)) {
            std::cerr << "cityloom: cannot read the save for the screenshot: " << error << "\n";
            return nullptr;
        }
    } else {
        savePath = PlayerSavePath(o);
    }
    std::string refusal;
    auto prefs = engine::SqlitePrefs::Open(savePath, {}, refusal);
    if (!prefs) {
        std::cerr << "cityloom: " << refusal << "\n";
        return nullptr;
    }
    prefs->SetFrameCommits(true);
    // In the browser the save is a file in memory until it is copied to IndexedDB: after every commit.
    if (engine::platform::WebPage::kInBrowser) {
        prefs->afterCommit = engine::platform::WebPage::PersistFiles;
        prefs->copyKept = engine::platform::WebPage::CopyKept;
    }
    return prefs;
}

// The game's requests to its host go to whichever system services run (window or headless).
struct ServicesActivity final : engine::Activity::Handler {
    void MoveTaskToBack() override { engine::SystemServices::Current().MoveTaskToBack(); }
    bool OpenURL(std::string_view url) override { return engine::SystemServices::Current().OpenURL(url); }
    bool CanMoveTaskToBack() const override { return !engine::platform::WebPage::kInBrowser; }
    bool OffersSaveFiles() const override { return engine::platform::WebPage::kInBrowser; }
    void ExportSave() override { engine::platform::WebPage::ExportSave(); }
    void ImportSave() override { engine::platform::WebPage::ImportSave(); }
};

// The loading panel covers the board for its first moments; a picture of the game waits for it.
void RunUntilLoaded(app::HeadlessDriver& driver, int fps) {
    for (int i = 0; i < 5 * fps; ++i) {
        auto* scene = engine::SceneManager::active();
        auto* panel = scene ? scene->FindAny("LoadingPanel") : nullptr;
        auto* persistent = engine::SceneManager::persistentIfMade();
        auto* bridgePanel = persistent ? persistent->FindAny("DiaMiniCtrl/LoadingPanel") : nullptr;
        const bool covered =
            (panel && panel->activeInHierarchy()) || (bridgePanel && bridgePanel->activeInHierarchy());
        if (engine::Time::frameCount() > 0 && !covered) return;
        driver.RunFrames(1);
    }
}

// The driver's `screenshot FILE` renders off-screen; nothing of SDL starts until it is asked for.
app::GameHooks HooksWith(app::Screenshot& shot, app::AdServices& ads, app::PlayServices& play) {
    app::GameHooks hooks = app::MakeGameHooks();
    ads.AddTo(hooks);
    play.AddTo(hooks);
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
        // Status 2 means the run could not be done, as opposed to the 1 that Run returns for a
        // failed command.
        return 2;
    }
    return driver.Run(in, std::cout);
}

int RunHeadless(const Options& o, engine::ManualClock& clock, app::AdServices& ads, app::PlayServices& play) {
    app::Screenshot shot;
    app::HeadlessDriver driver(o.fps, clock, HooksWith(shot, ads, play));
    return RunScript(driver, o);
}

// --screenshot: the optional script first, then one picture of the frame it leaves.
int RunScreenshot(const Options& o, engine::ManualClock& clock, app::AdServices& ads,
                  app::PlayServices& play) {
    app::Screenshot shot;
    app::HeadlessDriver driver(o.fps, clock, HooksWith(shot, ads, play));
    int status = o.script.empty() ? 0 : RunScript(driver, o);
    if (o.script.empty()) RunUntilLoaded(driver, o.fps);
    if (engine::Time::frameCount() == 0) driver.RunFrames(1); // every component has started
    std::string error;
    if (!shot.Save(o.screenshot, error)) {
        std::cerr << "cityloom: no screenshot: " << error << "\n";
        return 2;
    }
    return status;
}

// The calendar's time endpoint: the option, else the settings beside the save.
void ConfigureTimeUrl(const Options& o, const std::filesystem::path& savePath) {
    if (engine::platform::WebPage::kInBrowser) {
        // The page's own server answers the time, beside the page.
        if (auto url = app::TimeEndpoint(engine::platform::WebPage::Origin() + "/Load_Time.php")) {
            PHPTimeLoad::configuredUrl = *url;
            return;
        }
    }
    PHPTimeLoad::configuredUrl =
        o.timeUrl.empty() ? app::SettingsTimeUrl(savePath) : *app::TimeEndpoint(o.timeUrl);
    if (PHPTimeLoad::configuredUrl.empty())
        engine::log::Info(
            "no time server is set (--time-url or time_url in settings.toml); the calendar waits");
}

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    engine::platform::KeepHeapCompact();
    CLI::App cli{"Cityloom, an idle merge city game"};
    cli.set_version_flag("--version", std::string("cityloom ") + CITYLOOM_VERSION);
    cli.footer("Without options the game opens its window and plays on the save in "
               "$XDG_DATA_HOME/cityloom (default ~/.local/share/cityloom).");
    Options o;
    cli.add_flag("--headless", o.headless, "run the scripted driver without a window");
    cli.add_option("--screenshot", o.screenshot,
                   "render one frame to this PNG file and exit; on the player's save (or --save) it "
                   "reads a copy of the save at the real time, so the save, its snapshots and its "
                   "timers stay as they are");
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
    auto* clockOpt = cli.add_option(
        "--clock", o.clock, "the device clock's start, YYYY-MM-DD HH:MM:SS (--headless, --screenshot)");
    cli.add_option("--time-url", o.timeUrl, "address of the server-time endpoint");
    cli.add_option("--record", o.record,
                   "play in the window on a new save (--save that does not exist yet, else a fresh one) and "
                   "write the session to this file as a driver script that replays it");
    CLI11_PARSE(cli, argc, argv);
    if (!o.timeUrl.empty() && !app::TimeEndpoint(o.timeUrl)) {
        std::cerr << "cityloom: --time-url must look like http://127.0.0.1:8631/Load_Time.php\n";
        return 2;
    }

    if (!o.record.empty()) {
        if (o.headless || !o.screenshot.empty()) {
            std::cerr << "cityloom: --record records a window session; it goes without --headless and "
                         "--screenshot\n";
            return 2;
        }
        // A replay starts from an empty save, a known seed and the clock the session began at.
        std::error_code ec;
        if (!o.save.empty() && std::filesystem::exists(o.save, ec)) {
            std::cerr << "cityloom: --record starts a new save, and " << o.save << " exists already\n";
            return 2;
        }
        o.fresh = o.save.empty();
        if (!o.seedSet) o.seed = std::random_device{}();
        o.seedSet = true;
        o.clock = engine::Clock::Current().Now().ToText();
    }
    app::ChooseAssetRoot();
    if (!o.lang.empty()) engine::Device::OverrideLanguage(o.lang);
    if (o.seedSet) engine::Random::Seed(o.seed);

    if (std::string problem = CheckOptions(o, saveOpt->count() > 0); !problem.empty()) {
        std::cerr << "cityloom: " << problem << "\n";
        return 2;
    }
    if (saveTools.Requested()) return app::RunSaveTool(saveTools, PlayerSavePath(o));
    if (!o.headless && o.screenshot.empty()) {
        if (std::string why = engine::platform::Window::NoDisplay(); !why.empty()) {
            std::cerr << "cityloom: " << why << "\n";
            return 2;
        }
    }
    std::unique_ptr<FreshSave> fresh;
    auto prefs = OpenSave(o, fresh);
    if (!prefs) return 2;
    engine::PlayerPrefs::Use(prefs.get());
    // A screenshot of the player's save reads settings.toml beside that save, takes no snapshot and
    // runs on the real time (unless --clock says otherwise), so that its picture shows the save as it is.
    const bool playerSave = !o.fresh && o.screenshot.empty();
    const bool screenshotOfSave = !o.fresh && !o.screenshot.empty();
    ConfigureTimeUrl(o, screenshotOfSave ? PlayerSavePath(o) : prefs->File());
    if (playerSave) app::StartSnapshots(*prefs);

    const auto start = screenshotOfSave && clockOpt->count() == 0 ? engine::SystemClock().Now()
                                                                  : *engine::DateTime::Parse(o.clock);
    engine::ManualClock manual(start);
    // A recorded window session runs on a clock that moves with its frames, as its replay's does.
    bool scripted = o.headless || !o.screenshot.empty() || !o.record.empty();
    if (scripted) engine::Clock::Set(&manual);

    // Static, and the ad services on the heap: in the browser the window's frames go on after main().
    static ServicesActivity activity;
    engine::Activity::Use(&activity);
    scenes::RegisterScenes();
    engine::SceneManager::AddFrameService(engine::WebRequest::Poll);
    auto adServices = std::make_unique<app::AdServices>(o.seedSet ? o.seed : std::random_device{}());
    app::AdServices& ads = *adServices;
    if (engine::platform::WebPage::kInBrowser) (void)adServices.release(); // lives as long as the page
    auto playServices = std::make_unique<app::PlayServices>();
    app::PlayServices& play = *playServices;
    if (engine::platform::WebPage::kInBrowser) (void)playServices.release();
    int status = 0;
    try {
        scenes::CheckSceneFiles();
        if (o.headless) {
            engine::SceneManager::LoadNow("Play_01");
            status = RunHeadless(o, manual, ads, play);
        } else if (!o.screenshot.empty()) {
            engine::Screen::Set(app::Screenshot::kWidth, app::Screenshot::kHeight);
            engine::SceneManager::LoadNow("Play_01");
            status = RunScreenshot(o, manual, ads, play);
        } else {
            std::unique_ptr<app::SessionRecord> record;
            if (!o.record.empty()) {
                std::string error;
                record = std::make_unique<app::SessionRecord>(o.record, o.seed, o.clock, error);
                if (!error.empty()) {
                    std::cerr << "cityloom: --record: " << error << "\n";
                    return 2;
                }
            }
            status = app::WindowApp({"Play_01", processStart, record.get()}).Run();
        }
    } catch (const engine::AssetError& e) {
        std::cerr << "cityloom: cannot start: " << e.what() << "\n";
        status = 2;
    }
    engine::SceneManager::Quit();
    engine::SceneManager::UnloadAll();
    engine::WebRequest::Shutdown();
    engine::PlayerPrefs::Use(nullptr);
    engine::Activity::Use(nullptr);
    return status;
}
