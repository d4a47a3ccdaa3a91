#pragma once
// The game's web page as the time server publishes it: the regular files at the top of one folder whose
// kind a page uses (html, js, wasm, data, pictures, manifest), read once when the server starts, and
// nothing else. "/" is index.html. A file with a ".br" or ".gz" copy beside it is sent as that copy to a
// browser that accepts it (Content-Encoding). Names with a content hash ("app.0123456789ab.wasm") never
// change and are cached for a year; the others (the HTML, the service worker, the manifest) are
// revalidated on every load through their ETag.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace timeserver {

class PageFiles {
public:
    // Reads the folder; false (with `error`) if it cannot be read or has no index.html.
    bool Load(const std::string& dir, std::string& error);

    // Answers a GET of `req.path` if it names a page file; false leaves `res` untouched (a 404 follows).
    bool Serve(const httplib::Request& req, httplib::Response& res) const;

    // "br", "gzip" or "" for the identity, as `acceptEncoding` (the request's header) allows.
    static std::string PickEncoding(std::string_view acceptEncoding, bool haveBr, bool haveGzip);
    static bool Hashed(std::string_view name);

private:
    struct File {
        std::string type;
        std::string etag;
        std::shared_ptr<const std::string> plain, br, gzip;
    };
    std::map<std::string, File, std::less<>> files_;
};

} // namespace timeserver
