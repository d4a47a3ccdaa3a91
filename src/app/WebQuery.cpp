// The page's questions to the running game, for its tests: cityloom_query("state"|"board"|"income")
// answers the same JSON the headless driver's query of that name prints; "where NAME" the screen point
// of an interface object's middle; "drag X1 Y1 X2 Y2" the screen points of a drag of the building on a
// tile; "pref set KEY int|string V" stores a value as the driver's command does (a string without
// blanks); "frames" the frames shown, their mean times in ms, how they were drawn (whole, only where
// they changed, not at all), whether the game idles and whether the page calls it on a timer;
// "redraw" how many pixels on screen differ from drawing the last frame again whole. Screen points
// are pixels with y up, with the screen's size: {"w":W,"h":H,...}. The hook answers only a page
// opened with ?test.
#include "app/GameHooks.h"
#include "app/HeadlessDriver.h"
#include "app/WindowApp.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/platform/WebPage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Point(engine::Vec2 p) {
    return "[" + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + "]";
}

std::string Answer(const std::string& q) {
    static const app::GameHooks hooks = app::MakeGameHooks();
    std::istringstream in(q);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    std::string error;
    const std::string what = words.empty() ? "" : words[0];
    if (what == "state" && words.size() == 1) return hooks.state();
    if (what == "income" && words.size() == 1) return hooks.income();
    if (what == "board" && words.size() == 1) {
        if (auto board = hooks.board(error)) return *board;
    } else if (what == "pref" && words.size() == 5 && words[1] == "set" && words[3] == "int") {
        // Stored as the game stores it, committed with this frame's writes.
        engine::PlayerPrefs::SetInt(words[2], std::atoi(words[4].c_str()));
        return engine::JsonObject().Str("key", words[2]).Int("value", std::atoi(words[4].c_str())).str();
    } else if (what == "pref" && words.size() == 5 && words[1] == "set" && words[3] == "string") {
        engine::PlayerPrefs::SetString(words[2], words[4]);
        return engine::JsonObject().Str("key", words[2]).Str("value", words[4]).str();
    } else if (what == "frames" && words.size() == 1) {
        const auto t = app::WindowApp::Times();
        return engine::JsonObject()
            .Int("frames", t.frames)
            .Num("gameMs", t.gameMs)
            .Num("drawMs", t.drawMs)
            .Num("presentMs", t.presentMs)
            .Int("drawnWhole", t.drawnWhole)
            .Int("drawnInRects", t.drawnInRects)
            .Int("unchanged", t.unchanged)
            .Num("rectShare", t.rectShare)
            .Bool("idle", t.idle)
            .Bool("onTimer", t.onTimer)
            .str();
    } else if (what == "redraw" && words.size() == 1) {
        if (auto unlike = app::WindowApp::PixelsUnlikeWholeRedraw())
            return engine::JsonObject().Int("unlike", static_cast<long long>(*unlike)).str();
        error = "no frame shown yet";
    } else if (what == "where" && words.size() == 2) {
        engine::GameObject* o = engine::SceneManager::Find(words[1]);
        if (!o) {
            error = "no object named " + words[1];
        } else {
            const engine::Rect r = engine::UiRect(*o);
            const engine::Vec2 at = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
            return engine::JsonObject()
                .Int("w", engine::Screen::width())
                .Int("h", engine::Screen::height())
                .Raw("at", Point(at))
                .Bool("shown", o->activeInHierarchy())
                .str();
        }
    } else if (what == "drag" && words.size() == 5) {
        int t[4] = {};
        for (int k = 0; k < 4; ++k)
            t[k] = std::atoi(words[static_cast<std::size_t>(k) + 1].c_str());
        if (auto path = app::DragPath(t[0], t[1], t[2], t[3], error)) {
            std::string list = "[";
            for (auto p : *path)
                list += (list.size() > 1 ? "," : "") + Point(p);
            return engine::JsonObject()
                .Int("w", engine::Screen::width())
                .Int("h", engine::Screen::height())
                .Raw("path", list + "]")
                .str();
        }
    } else {
        error = "unknown query";
    }
    return engine::JsonObject().Str("error", error.empty() ? "no answer" : error).str();
}

} // namespace

// The caller frees the answer (the page calls _free).
extern "C" char* cityloom_query(const char* what) {
    // Only a page opened for its tests (cityloom.html?test) answers: a player's page has no hook.
    const std::string answer =
        engine::platform::WebPage::TestHooks()
            ? Answer(what ? what : "")
            : engine::JsonObject().Str("error", "open the page with ?test for its hook").str();
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
