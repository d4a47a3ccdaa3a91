// The page's save files: cityloom_export(PATH) writes the open save as --export does, and
// cityloom_import(PATH) imports one as --import does; each answers "" when done, else the reason, as
// a string the caller frees. The page's script moves the file between the browser and its memory.
#include "app/SaveTools.h"
#include "engine/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefs.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char* Answer(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

engine::SqlitePrefs* OpenSave() {
    return dynamic_cast<engine::SqlitePrefs*>(&engine::PlayerPrefs::store());
}

} // namespace

extern "C" char* cityloom_export(const char* path) {
    engine::SqlitePrefs* prefs = OpenSave();
    std::string error = prefs ? "" : "no save is open";
    if (prefs) {
        prefs->Flush(); // every held change is in the file
        app::ExportOpenSave(*prefs, path, error);
    }
    return Answer(error);
}

extern "C" char* cityloom_import(const char* path) {
    engine::SqlitePrefs* prefs = OpenSave();
    std::string error = prefs ? "" : "no save is open";
    if (prefs && app::ImportIntoOpenSave(*prefs, path, error)) prefs->Flush();
    return Answer(error);
}
