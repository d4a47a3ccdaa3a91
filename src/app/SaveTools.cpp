#include "app/SaveTools.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/SaveCopy.h"
#include "engine/prefs/SaveSnapshots.h"
#include "engine/prefs/SaveTransfer.h"
#include "engine/prefs/SqlitePrefs.h"

#include <fmt/format.h>

#include <cstdint>
#include <iostream>
#include <memory>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSnapshotEveryUs = 3600LL * 1000 * 1000;

std::unique_ptr<engine::SqlitePrefs> OpenSave(const fs::path& saveFile) {
    auto prefs = engine::SqlitePrefs::Open(saveFile);
    if (!prefs) std::cerr << "cityloom: cannot open the save file " << saveFile << " (see the line above)\n";
    return prefs;
}

std::string Size(std::uintmax_t bytes) {
    return bytes < 10 * 1024 ? fmt::format("{} B", bytes) : fmt::format("{} KB", (bytes + 512) / 1024);
}

int List(const fs::path& saveFile) {
    const engine::SaveSnapshots shelf(saveFile);
    const auto all = shelf.List();
    if (all.empty()) {
        std::cout << "No snapshots of " << saveFile.string() << " yet (one is taken at every start).\n";
        return 0;
    }
    std::cout << "Snapshots of " << saveFile.string() << " in " << shelf.Dir().string()
              << ", newest first (times in UTC):\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::cout << fmt::format("{:>3}  {}  {:<8} {:>7}\n", i + 1, all[i].when, all[i].reason,
                                 Size(all[i].bytes));
    }
    std::cout << "Bring one back with: cityloom --restore N\n";
    return 0;
}

// The current save goes on the shelf first, so a restore or import can itself be undone.
bool KeepCurrent(engine::SqlitePrefs& prefs, const engine::SaveSnapshots& shelf, std::string_view reason) {
    std::string error;
    if (shelf.Take(prefs, reason, error)) return true;
    std::cerr << "cityloom: cannot keep the current save as a snapshot (" << error
              << "); nothing was changed\n";
    return false;
}

int Restore(const fs::path& saveFile, int n) {
    const engine::SaveSnapshots shelf(saveFile);
    const auto all = shelf.List();
    if (n < 1 || static_cast<std::size_t>(n) > all.size()) {
        std::cerr << fmt::format("cityloom: there is no snapshot {} ({} kept; see cityloom --snapshots)\n", n,
                                 all.size());
        return 1;
    }
    const auto& chosen = all[static_cast<std::size_t>(n) - 1];
    auto prefs = OpenSave(saveFile);
    if (!prefs) return 2;
    if (!KeepCurrent(*prefs, shelf, "restore")) return 1;
    std::string error;
    if (!engine::SaveCopy::ReplaceContents(*prefs, chosen.file, error)) {
        std::cerr << "cityloom: cannot restore snapshot " << n << " (" << chosen.file.string()
                  << "): " << error << "; the save is unchanged\n";
        return 1;
    }
    shelf.Prune();
    std::cout << fmt::format("Restored the snapshot of {} ({}). The save before it is now snapshot 1.\n",
                             chosen.when, chosen.reason);
    return 0;
}

int Export(const fs::path& saveFile, const fs::path& file) {
    auto prefs = OpenSave(saveFile);
    if (!prefs) return 2;
    std::string error;
    if (!engine::SaveTransfer::Export(*prefs, file, error)) {
        std::cerr << "cityloom: cannot export the save: " << error << "\n";
        return 1;
    }
    std::cout << "Exported the save to " << file.string() << "\n";
    return 0;
}

int Import(const fs::path& saveFile, const fs::path& file) {
    // The whole file is read and checked before the save is even opened.
    std::string error;
    const auto parsed = engine::SaveTransfer::Read(file, error);
    if (!parsed) {
        std::cerr << "cityloom: not importing " << error << ". The save is unchanged.\n";
        return 1;
    }
    auto prefs = OpenSave(saveFile);
    if (!prefs) return 2;
    const engine::SaveSnapshots shelf(saveFile);
    if (!KeepCurrent(*prefs, shelf, "import")) return 1;
    if (!engine::SaveTransfer::Import(*prefs, *parsed, error)) {
        std::cerr << "cityloom: cannot import " << file.string() << ": " << error
                  << "; the save is unchanged\n";
        return 1;
    }
    shelf.Prune();
    std::cout << fmt::format("Imported {} values from {}. The save before it is now snapshot 1.\n",
                             parsed->entries.size(), file.string());
    return 0;
}

} // namespace

void AddSaveToolOptions(CLI::App& cli, SaveToolOptions& o, CLI::Option* fresh) {
    CLI::Option* opts[] = {
        cli.add_flag("--snapshots", o.list, "list the snapshots kept of the save"),
        cli.add_option("--restore", o.restore, "bring back snapshot N (1 = newest); the current save is kept")
            ->check(CLI::PositiveNumber)
            ->type_name("N"),
        cli.add_option("--export", o.exportFile, "write the save to FILE as checked text")->type_name("FILE"),
        cli.add_option("--import", o.importFile,
                       "replace the save with an exported FILE; the current one is kept")
            ->type_name("FILE"),
    };
    for (CLI::Option* a : opts) {
        a->group("Save");
        a->excludes(fresh);
        for (CLI::Option* b : opts) {
            if (a != b) a->excludes(b);
        }
    }
}

int RunSaveTool(const SaveToolOptions& o, const fs::path& saveFile) {
    if (o.list) return List(saveFile);
    if (o.restore > 0) return Restore(saveFile, o.restore);
    if (!o.exportFile.empty()) return Export(saveFile, o.exportFile);
    return Import(saveFile, o.importFile);
}

void StartSnapshots(engine::SqlitePrefs& prefs) {
    auto shelf = std::make_shared<engine::SaveSnapshots>(prefs.File());
    auto take = [shelf, &prefs](std::string_view reason) {
        std::string error;
        if (shelf->Take(prefs, reason, error)) {
            shelf->Prune();
        } else {
            engine::log::Warn("prefs: no {} snapshot: {}", reason, error);
        }
    };
    // An empty store is a new save, or one that replaced a damaged file: a copy of nothing would only
    // push a good snapshot off the shelf.
    if (!engine::SaveCopy::Entries(prefs).empty()) take("start");
    engine::SceneManager::AddFrameService([take, next = engine::Time::NowUs() + kSnapshotEveryUs]() mutable {
        if (engine::Time::NowUs() < next) return;
        next += kSnapshotEveryUs;
        take("hourly");
    });
}

bool ExportOpenSave(engine::SqlitePrefs& prefs, const fs::path& file, std::string& error) {
    return engine::SaveTransfer::Export(prefs, file, error);
}

bool ImportIntoOpenSave(engine::SqlitePrefs& prefs, const fs::path& file, std::string& error) {
    const auto parsed = engine::SaveTransfer::Read(file, error);
    if (!parsed) return false;
    const engine::SaveSnapshots shelf(prefs.File());
    if (!shelf.Take(prefs, "import", error)) {
        error = "cannot keep the current save as a snapshot (" + error + ")";
        return false;
    }
    if (!engine::SaveTransfer::Import(prefs, *parsed, error)) return false;
    shelf.Prune();
    return true;
}

} // namespace app
