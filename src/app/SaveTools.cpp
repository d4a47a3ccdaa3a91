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
#include <optional>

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
    bool unchecked = false;
    for (const auto& s : all) {
        unchecked = unchecked || !s.crc;
        std::cout << fmt::format("{:>3}  {}  {:<8} {:>7}{}\n", s.number, s.when, s.reason, Size(s.bytes),
                                 s.crc ? "" : "  (no checksum)");
    }
    if (unchecked)
        std::cout << "Snapshots without a checksum come from an earlier version; only the file's own checks "
                     "guard them.\n";
    std::cout << "Bring one back with: cityloom --restore N (each keeps its number)\n";
    return 0;
}

// The current save goes on the shelf first, so a restore or import can itself be undone.
std::optional<engine::SaveSnapshots::Snapshot>
KeepCurrent(engine::SqlitePrefs& prefs, const engine::SaveSnapshots& shelf, std::string_view reason) {
    std::string error;
    auto kept = shelf.Take(prefs, reason, error);
    if (!kept) {
        std::cerr << "cityloom: cannot keep the current save as a snapshot (" << error
                  << "); nothing was changed\n";
    }
    return kept;
}

int Restore(const fs::path& saveFile, int n) {
    const engine::SaveSnapshots shelf(saveFile);
    const auto chosen = shelf.Find(n);
    if (!chosen) {
        const auto all = shelf.List();
        std::cerr << (all.empty() ? fmt::format("cityloom: there is no snapshot {}: none are kept yet\n", n)
                                  : fmt::format("cityloom: there is no snapshot {} (see cityloom --snapshots "
                                                "for the {} kept and their numbers)\n",
                                                n, all.size()));
        return 1;
    }
    // Checked before anything is opened or written: a changed snapshot is never brought back.
    std::string error;
    if (!engine::SaveSnapshots::CheckSum(*chosen, error)) {
        std::cerr << "cityloom: not restoring snapshot " << n << " (" << chosen->file.string()
                  << "): " << error << ". The save is unchanged.\n";
        return 1;
    }
    auto prefs = OpenSave(saveFile);
    if (!prefs) return 2;
    const auto kept = KeepCurrent(*prefs, shelf, "restore");
    if (!kept) return 1;
    if (!engine::SaveCopy::ReplaceContents(*prefs, chosen->file, error)) {
        std::cerr << "cityloom: cannot restore snapshot " << n << " (" << chosen->file.string()
                  << "): " << error << "; the save is unchanged\n";
        return 1;
    }
    shelf.Prune();
    std::cout << fmt::format("Restored snapshot {}, of {} ({}){}. The save before it is now snapshot {}.\n",
                             n, chosen->when, chosen->reason,
                             chosen->crc ? "" : ", an earlier version's without a checksum", kept->number);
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
    const auto kept = KeepCurrent(*prefs, shelf, "import");
    if (!kept) return 1;
    if (!engine::SaveTransfer::Import(*prefs, *parsed, error)) {
        std::cerr << "cityloom: cannot import " << file.string() << ": " << error
                  << "; the save is unchanged\n";
        return 1;
    }
    shelf.Prune();
    std::cout << fmt::format("Imported {} values from {}. The save before it is now snapshot {}.\n",
                             parsed->entries.size(), file.string(), kept->number);
    return 0;
}

} // namespace

void AddSaveToolOptions(CLI::App& cli, SaveToolOptions& o, CLI::Option* fresh) {
    CLI::Option* opts[] = {
        cli.add_flag("--snapshots", o.list, "list the snapshots kept of the save"),
        // Any number is taken here: one that names no snapshot is answered by the restore itself.
        cli.add_option_function<int>(
               "--restore",
               [&o](int n) {
                   o.restore = n;
                   o.restoreGiven = true;
               },
               "bring back snapshot N (as --snapshots numbers them); the current save is kept")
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
    if (o.restoreGiven) return Restore(saveFile, o.restore);
    if (!o.exportFile.empty()) return Export(saveFile, o.exportFile);
    return Import(saveFile, o.importFile);
}

void StartSnapshots(engine::SqlitePrefs& prefs) {
    // The save is held from here on, so no import of it runs: what one cut short left goes now.
    engine::SaveTransfer::RemoveLeftovers(prefs);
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
