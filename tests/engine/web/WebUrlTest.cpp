/*
 * Runs ParseWebUrl over two tables of addresses, one that must split into host, port and target
 * and one that must give no value. Accepted parts are compared exactly, so the host keeps its
 * letter case and percent escapes stay encoded. Each address is added to the failure trace, which
 * shows the row that broke.
 */
#include "engine/web/WebUrl.h"

#include <gtest/gtest.h>

namespace {

struct GoodCase {
    const char* url;
    const char* host;
    int port;
    const char* target;
};

TEST(WebUrl, AcceptsPlainHttp) {
    // A missing port becomes 80, and a target without a path gains a slash: "?q=1" turns into
    // "/?q=1".
    const GoodCase cases[] = {
        {"http://127.0.0.1:8080/Load_Time.php", "127.0.0.1", 8080, "/Load_Time.php"},
        {"http://example.test/a/b?x=1&y=%20z", "example.test", 80, "/a/b?x=1&y=%20z"},
        {"http://example.test", "example.test", 80, "/"},
        {"http://example.test:65535?q=1", "example.test", 65535, "/?q=1"},
        {"HTTP://Example.test/", "Example.test", 80, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = engine::ParseWebUrl(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
    }
}

TEST(WebUrl, RejectsAnythingElse) {
    // Ports 0 and 65536 sit just outside the accepted range.
    const char* cases[] = {
        "",
        "ftp://example.test/file",
        "https://example.test/",
        "http:/example.test/",
        "http://",
        "http:///path",
        "http://:80/",
        "http://user@example.test/",
        "http://user:pw@example.test/",
        "http://example.test/a b",
        "http://exa mple.test/",
        "http://example.test/a\r\nHost: evil",
        "http://example.test/a\tb",
        "http://example.test/#frag",
        "http://example.test/%zz",
        "http://example.test/%4",
        "http://example.test/\xc3\xa9",
        "http://example.test:/",
        "http://example.test:0/",
        "http://example.test:65536/",
        "http://example.test:80x/",
        "http://[::1]/",
        "http://example.test\\evil/",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(engine::ParseWebUrl(c).has_value());
    }
}

} // namespace
