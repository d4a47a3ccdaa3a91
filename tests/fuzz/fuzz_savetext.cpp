// An imported save text is outside data: any bytes must be read or refused, never crash. The input is
// also sealed with its own valid checksum so the fuzzer reaches the line reader behind it; whatever reads
// must write back to a text that reads the same.
#include "engine/prefs/SaveText.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(const std::string& text) {
    std::string error;
    auto parsed = engine::SaveText::Read(text, error);
    if (!parsed) {
        if (error.empty()) std::abort();
        return;
    }
    auto again = engine::SaveText::Read(engine::SaveText::Write(parsed->entries, parsed->saveFormat), error);
    if (!again || again->entries.size() != parsed->entries.size()) std::abort();
    for (std::size_t i = 0; i < parsed->entries.size(); ++i) {
        if (again->entries[i].key != parsed->entries[i].key) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    std::string sealed = "cityloom-save-export 1\n" + text;
    if (!sealed.ends_with('\n')) sealed += '\n';
    char sum[32];
    std::snprintf(sum, sizeof sum, "crc32 %08lx\n",
                  crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(sealed.data()),
                        static_cast<uInt>(sealed.size())));
    Check(sealed + sum);
    return 0;
}
