// The time server's answer is outside data: any body must give a time or nothing, never crash, and a
// time it gives must be the body's own text without the blanks around it.
#include "rewards/ServerTimeBody.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    if (auto t = ParseServerTimeBody(body)) {
        const std::string text = t->ToText();
        const auto at = body.find(text);
        if (at == std::string_view::npos) std::abort();
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (i >= at && i < at + text.size()) continue;
            const char c = body[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') std::abort();
        }
    }
    return 0;
}
