#include "server/PageFiles.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace timeserver {

namespace {

namespace fs = std::filesystem;

// The kinds of file a page is made of, with their types; anything else in the folder stays unserved.
constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json"},
};
// A slow link takes one piece at a time: each write waits at most the server's write timeout.
constexpr std::size_t kPiece = 64 * 1024;

std::optional<std::string_view> TypeOf(std::string_view name) {
    for (auto [ext, type] : kTypes)
        if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return type;
    return std::nullopt;
}

std::shared_ptr<const std::string> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<const std::string>(std::move(text).str());
}

std::string Etag(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
    return text;
}

bool SafeName(std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
}

} // namespace

bool PageFiles::Hashed(std::string_view name) {
    // name.HASH.ext with twelve or more hex digits
    const auto last = name.rfind('.');
    if (last == std::string_view::npos || last == 0) return false;
    const auto before = name.rfind('.', last - 1);
    if (before == std::string_view::npos) return false;
    const std::string_view hash = name.substr(before + 1, last - before - 1);
    return hash.size() >= 12 &&
           std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string PageFiles::PickEncoding(std::string_view accept, bool haveBr, bool haveGzip) {
    // Token by token, so "gzip;q=0" or a name that merely contains "br" does not count.
    auto accepts = [&](std::string_view coding) {
        std::size_t at = 0;
        while (at <= accept.size()) {
            std::size_t end = accept.find(',', at);
            if (end == std::string_view::npos) end = accept.size();
            std::string_view item = accept.substr(at, end - at);
            const std::size_t semi = item.find(';');
            std::string_view token = item.substr(0, semi);
            while (!token.empty() && token.front() == ' ')
                token.remove_prefix(1);
            while (!token.empty() && token.back() == ' ')
                token.remove_suffix(1);
            const bool refused = semi != std::string_view::npos &&
                                 item.find("q=0", semi) != std::string_view::npos &&
                                 item.find_first_of("123456789", semi) == std::string_view::npos;
            if (token == coding && !refused) return true;
            at = end + 1;
        }
        return false;
    };
    if (haveBr && accepts("br")) return "br";
    if (haveGzip && accepts("gzip")) return "gzip";
    return "";
}

bool PageFiles::Load(const std::string& dir, std::string& error) {
    files_.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !SafeName(name)) continue;
        const auto type = TypeOf(name);
        if (!type) continue;
        File f;
        f.type = std::string(*type);
        f.plain = Read(entry.path());
        if (!f.plain) {
            error = "cannot read " + entry.path().string();
            return false;
        }
        f.etag = Etag(*f.plain);
        if (fs::is_regular_file(entry.path().string() + ".br")) f.br = Read(entry.path().string() + ".br");
        if (fs::is_regular_file(entry.path().string() + ".gz")) f.gzip = Read(entry.path().string() + ".gz");
        files_.emplace(name, std::move(f));
    }
    if (ec) {
        error = "cannot read the folder " + dir + ": " + ec.message();
        return false;
    }
    if (!files_.count("index.html")) {
        error = dir + " has no index.html (build the page: cmake --build --preset web)";
        return false;
    }
    return true;
}

bool PageFiles::Serve(const httplib::Request& req, httplib::Response& res) const {
    std::string_view name = req.path;
    if (name.empty() || name[0] != '/') return false;
    name.remove_prefix(1);
    if (name.empty()) name = "index.html";
    const auto it = files_.find(name);
    if (it == files_.end()) return false;
    const File& f = it->second;
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (Hashed(name)) {
        res.set_header("Cache-Control", "public, max-age=31536000, immutable");
    } else {
        res.set_header("Cache-Control", "no-cache");
        res.set_header("ETag", f.etag);
        if (req.get_header_value("If-None-Match") == f.etag) {
            res.status = 304;
            return true;
        }
    }
    const std::string coding =
        PickEncoding(req.get_header_value("Accept-Encoding"), f.br != nullptr, f.gzip != nullptr);
    std::shared_ptr<const std::string> body = coding == "br" ? f.br : coding == "gzip" ? f.gzip : f.plain;
    if (!coding.empty()) res.set_header("Content-Encoding", coding);
    res.set_content_provider(body->size(), f.type,
                             [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(body->data() + offset, std::min(length, kPiece));
                             });
    return true;
}

} // namespace timeserver
