// The stored date-time text is outside data: any bytes must parse or be refused, never crash, and
// whatever parses must print back to the same text.
#include "engine/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = engine::DateTime::Parse(text)) {
        if (t->ToText() != text) std::abort();
        if (t->year() > 9000) return 0; // the text form has four-digit years
        auto again = engine::DateTime::Parse(t->AddSeconds(86400 * 400).ToText());
        if (!again || again->SecondsSince(*t) != 86400 * 400) std::abort();
    }
    return 0;
}
