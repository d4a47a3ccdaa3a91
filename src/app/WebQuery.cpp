// The page's question to the running game: cityloom_query("state"|"board"|"income") answers the same
// JSON the headless driver's query of that name prints, read from the game as it runs in the page.
#include "app/GameHooks.h"
#include "app/HeadlessDriver.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" char* cityloom_query(const char* what) {
    static const app::GameHooks hooks = app::MakeGameHooks();
    const std::string q = what ? what : "";
    std::string answer, error;
    if (q == "state") {
        answer = hooks.state();
    } else if (q == "income") {
        answer = hooks.income();
    } else if (q == "board") {
        if (auto board = hooks.board(error)) answer = *board;
    } else {
        error = "unknown query: " + q.substr(0, 40);
    }
    if (answer.empty()) answer = "{\"error\":\"" + (error.empty() ? std::string("no answer") : error) + "\"}";
    // The caller frees it (the page calls _free).
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
