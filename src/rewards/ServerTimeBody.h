#pragma once
// The server-time endpoint's answer: its whole body is one date-time text. Blanks and line ends
// around it are tolerated; everything else must be exactly the one date-time pattern.
#include "engine/DateTime.h"

#include <optional>
#include <string_view>

// Nullopt for anything that is not a date-time: an empty body, an HTML page, another date format,
// bytes that are not text. A failed answer is never replaced by a default date.
std::optional<engine::DateTime> ParseServerTimeBody(std::string_view body);
