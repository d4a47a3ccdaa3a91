#include "rewards/ServerTimeBody.h"

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::optional<engine::DateTime> ParseServerTimeBody(std::string_view body) {
    while (!body.empty() && Blank(body.front()))
        body.remove_prefix(1);
    while (!body.empty() && Blank(body.back()))
        body.remove_suffix(1);
    return engine::DateTime::Parse(body);
}
