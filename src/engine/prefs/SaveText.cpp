#include "engine/prefs/SaveText.h"

#include "engine/prefs/PrefTable.h"

#include <fmt/format.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace engine {

namespace {

constexpr std::string_view kMagic = "cityloom-save-export";
constexpr std::string_view kChecksumTag = "crc32 ";

std::uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt; feed large texts in pieces.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

// Keys and strings may hold any byte; tabs, line ends, backslashes and other control bytes are escaped so
// that one entry is one line.
void Escape(std::string& out, std::string_view text) {
    for (unsigned char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += fmt::format("\\x{:02x}", c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

#ifndef __cpp_lib_to_chars
// A standard library without floating-point from_chars/to_chars (the browser's): the same texts
// through strtof and fmt, which also writes the shortest text that reads back as the same float.
template <> bool ParseNumber<float>(std::string_view text, float& value) {
    // from_chars takes no blanks, no '+', no hexadecimal; neither does this.
    if (text.empty() || text.front() == '+' || text.front() == ' ' ||
        text.find_first_of("xX \t\n") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && errno != ERANGE;
}
#endif

std::string FloatText(float v) {
#ifdef __cpp_lib_to_chars
    char buf[64];
    // The shortest text that reads back as the same float (nan and inf included).
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("nan");
#else
    return fmt::format("{}", v);
#endif
}

// Splits off the next line (without its '\n'); false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t nl = rest.find('\n');
    line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    return true;
}

} // namespace

std::string SaveText::Write(const std::vector<Entry>& entries, int saveFormat) {
    std::string out =
        fmt::format("{} {}\nsave-format {}\nentries {}\n", kMagic, kVersion, saveFormat, entries.size());
    for (const Entry& e : entries) {
        const auto type = static_cast<PrefType>(e.value.index());
        out += PrefTypeName(type);
        out += '\t';
        Escape(out, e.key);
        out += '\t';
        if (const int* i = std::get_if<int>(&e.value)) {
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&e.value)) {
            out += FloatText(*f);
        } else {
            Escape(out, std::get<std::string>(e.value));
        }
        out += '\n';
    }
    out += fmt::format("{}{:08x}\n", kChecksumTag, Crc32(out));
    return out;
}

std::optional<SaveText::Parsed> SaveText::Read(std::string_view text, std::string& error) {
    std::string_view rest = text;
    std::string_view line;
    if (!NextLine(rest, line) || !line.starts_with(kMagic) || line.size() == kMagic.size() ||
        line[kMagic.size()] != ' ') {
        error = "it is not a Cityloom save export";
        return std::nullopt;
    }
    // A text editor's line ends are reported by the checksum below, not as an unreadable version.
    if (line.ends_with('\r')) line.remove_suffix(1);
    int version = 0;
    if (!ParseNumber(line.substr(kMagic.size() + 1), version) || version < 1) {
        error = "its export version is unreadable";
        return std::nullopt;
    }
    if (version > kVersion) {
        error = fmt::format("it was written by a newer Cityloom (export version {}, this one reads {})",
                            version, kVersion);
        return std::nullopt;
    }

    // The checksum line is the last one; everything before it is covered.
    const std::size_t tag = text.rfind(fmt::format("\n{}", kChecksumTag));
    if (tag == std::string_view::npos) {
        error = "it is damaged: its checksum line is missing (the file may be cut short)";
        return std::nullopt;
    }
    const std::string_view covered = text.substr(0, tag + 1);
    std::string_view sumText = text.substr(tag + 1 + kChecksumTag.size());
    if (sumText.ends_with('\n')) sumText.remove_suffix(1);
    std::uint32_t sum = 0;
    if (sumText.size() != 8 ||
        std::from_chars(sumText.data(), sumText.data() + 8, sum, 16).ptr != sumText.data() + 8) {
        error = "it is damaged: its checksum line is unreadable";
        return std::nullopt;
    }
    if (sum != Crc32(covered)) {
        error = "it is damaged: its checksum does not match its contents";
        return std::nullopt;
    }

    // From here on the bytes are what was written; a failure means a writer fault or a forged sum.
    Parsed parsed;
    rest = covered;
    NextLine(rest, line);
    int lineNo = 1;
    auto bad = [&](std::string_view why) {
        error = fmt::format("it is damaged: line {}: {}", lineNo, why);
        return std::nullopt;
    };
    ++lineNo;
    if (!NextLine(rest, line) || !line.starts_with("save-format ") ||
        !ParseNumber(line.substr(12), parsed.saveFormat)) {
        return bad("expected \"save-format N\"");
    }
    ++lineNo;
    std::size_t count = 0;
    if (!NextLine(rest, line) || !line.starts_with("entries ") || !ParseNumber(line.substr(8), count)) {
        return bad("expected \"entries N\"");
    }
    if (count > kMaxEntries) {
        error = fmt::format("it announces {} entries, far more than any save holds (at most {} are read)",
                            count, kMaxEntries);
        return std::nullopt;
    }
    std::set<std::string, std::less<>> seen;
    while (NextLine(rest, line)) {
        ++lineNo;
        // Never more than announced, so never more than kMaxEntries are kept.
        if (parsed.entries.size() == count) {
            error = fmt::format("it is damaged: it announces {} entries and holds more", count);
            return std::nullopt;
        }
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) return bad("expected \"type<TAB>key<TAB>value\"");
        const std::string_view type = line.substr(0, t1);
        std::optional<std::string> key = Unescape(line.substr(t1 + 1, t2 - t1 - 1));
        const std::string_view value = line.substr(t2 + 1);
        if (!key) return bad("a broken escape in the key");
        if (!seen.insert(*key).second) return bad(fmt::format("the key \"{}\" comes twice", *key));
        Entry e{std::move(*key), 0};
        if (type == PrefTypeName(PrefType::Int)) {
            int i = 0;
            if (!ParseNumber(value, i)) return bad("not a 32-bit integer");
            e.value = i;
        } else if (type == PrefTypeName(PrefType::Float)) {
            float f = 0;
            if (!ParseNumber(value, f)) return bad("not a number");
            e.value = f;
        } else if (type == PrefTypeName(PrefType::String)) {
            std::optional<std::string> s = Unescape(value);
            if (!s) return bad("a broken escape in the value");
            e.value = std::move(*s);
        } else {
            return bad(fmt::format("unknown type \"{}\"", type));
        }
        parsed.entries.push_back(std::move(e));
    }
    if (parsed.entries.size() != count) {
        error =
            fmt::format("it is damaged: it announces {} entries and holds {}", count, parsed.entries.size());
        return std::nullopt;
    }
    return parsed;
}

} // namespace engine
