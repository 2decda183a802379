/*
 * Checks URL encoding and decoding, splitting, comparison and resolving against a page address.
 * The encoders differ in which characters they keep and how they write a space, and one decoder
 * reads back the output of both the component and the RFC 3986 form. Output variables are often
 * filled with old values first, to show that a refused input also resets them.
 */
#include "base/vqUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EncodeCase {
    std::string text;
    // Writes a space as "%20" instead of "+", and also encodes "~", "_" and "-", while "/" and "."
    // stay as they are.
    bool strict;
    std::string expected;
};

TEST(UrlEncode, FormAndStrictModes) {
    const std::vector<EncodeCase> cases = {
        {"a b", false, "a+b"},
        {"1+2,3", false, "1%2B2%2C3"},
        {"x/y.z", false, "x/y.z"},
        {"!&'()*-.:=?_~", false, "!&'()*-.:=?_~"},
        {"\xE4\xB8\xAD", false, "%E4%B8%AD"},
        {"a b", true, "a%20b"},
        {"x/y.z", true, "x/y.z"},
        {"a=b&c", true, "a%3Db%26c"},
        {"~_-", true, "%7E%5F%2D"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vq_url_encode(c.text, c.strict), c.expected) << c.text;
        std::vector<char> buffer(c.expected.size() + 1, 'X');
        // Without a buffer the call only measures. The length leaves out the terminator, which is
        // why the buffer is one byte larger; its "X" filler would expose a missing terminator.
        EXPECT_EQ(vq_url_encode_buffer(c.text.c_str(), nullptr, c.strict),
                  static_cast<int>(c.expected.size()));
        EXPECT_EQ(vq_url_encode_buffer(c.text.c_str(), buffer.data(), c.strict),
                  static_cast<int>(c.expected.size()));
        EXPECT_STREQ(buffer.data(), c.expected.c_str());
    }
    EXPECT_EQ(vq_url_encode_buffer(nullptr, nullptr, false), 0);
}

TEST(UrlEncode, ComponentModeEncodesSeparators) {
    EXPECT_EQ(vq_url_encode_component("a b&c=d"), "a+b%26c%3Dd");
    // The plus in the text must itself be encoded, or decoding would turn it into a space.
    EXPECT_EQ(vq_url_decode(vq_url_encode_component("x&y=z +%")), "x&y=z +%");
}

TEST(UrlEncode, Rfc3986ModeKeepsOnlyUnreservedCharacters) {
    // A Base64 signature keeps its "+", "/" and "=" through a form body; a space is never a "+".
    EXPECT_EQ(vq_url_encode_rfc3986("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(vq_url_encode_rfc3986("k+/x= y&z*'!:?"), "k%2B%2Fx%3D%20y%26z%2A%27%21%3A%3F");
    EXPECT_EQ(vq_url_encode_rfc3986("\xE4\xB8\xAD"), "%E4%B8%AD");
    EXPECT_EQ(vq_url_decode(vq_url_encode_rfc3986("a+b c/d")), "a+b c/d");
}

// Digits outside the hex range are not rejected. The results fit letters counted on past "f" and
// joined by OR: "z" is 35 or 0x23, so "%zz" gives 0x233, whose low byte 0x33 is "3". Other
// characters count as 0, "%%" gives one percent sign, and an escape cut off by the end stays as
// written.
TEST(UrlDecode, RulesAndTextEnd) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b", "a b"},     {"100%%", "100%"},
        {"%4g", "\x50"},    {"%E4%b8%AD", "\xE4\xB8\xAD"},
        {"%zz", "3"},       {"%-!", std::string(1, '\0')},
        {"end%", "end%"},   {"end%4", "end%4"},
        {"plain", "plain"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(vq_url_decode(text), expected) << text;
    }
    char buffer[16];
    EXPECT_EQ(vq_url_decode_buffer("a%41+", nullptr), 3);
    EXPECT_EQ(vq_url_decode_buffer("a%41+", buffer), 3);
    EXPECT_STREQ(buffer, "aA ");
    EXPECT_EQ(vq_url_decode_buffer(nullptr, buffer), 0);
}

struct SplitCase {
    const char* url;
    bool ok;
    std::string host;
    int port;
    bool secure;
    std::string path;
    std::string query;
};

// Path and query are lowered as well as the host, so the results do not suit a server that tells
// case apart. A fragment with no "?" before it ends up in the query, as "frag" does. Without a
// port, "https" gives 443 and the other accepted schemes 80.
TEST(UrlParse, SplitsIntoLowerCaseParts) {
    const std::vector<SplitCase> cases = {
        {"https://WWW.Example.COM", true, "www.example.com", 443, true, "/", ""},
        {"http://h:8080/A/b?X=1#f", true, "h", 8080, false, "/a/b", "x=1#f"},
        {"http://h?q=1", true, "h", 80, false, "/", "q=1"},
        {"http://h/p#frag", true, "h", 80, false, "/p", "frag"},
        {"file://c/d", true, "c", 80, false, "/d", ""},
        {"ftp://h/x", false, "", 0, false, "/", ""},
        {"h/x", false, "", 0, false, "/", ""},
    };
    for (const auto& c : cases) {
        // A refused URL must overwrite these with an empty host and query, port 0, not secure and
        // the path "/".
        std::string host = "old", path, query = "old";
        int port = -1;
        bool secure = true;
        EXPECT_EQ(vq_parse_url(c.url, &host, &port, &secure, &path, &query), c.ok) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(secure, c.secure) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
        EXPECT_EQ(query, c.query) << c.url;
    }
}

// Level 0 compares scheme, host and port, level 1 adds the path and level 2 the query.
TEST(UrlParse, SameUrlByLevel) {
    EXPECT_TRUE(vq_same_url("HTTP://A.com/P?Q=1", "http://a.COM/p?q=1", 2));
    EXPECT_TRUE(vq_same_url("http://a/p?q=1", "http://a/p?q=2", 0));
    EXPECT_TRUE(vq_same_url("http://a/p?q=1", "http://a/p?q=2", 1));
    EXPECT_FALSE(vq_same_url("http://a/p?q=1", "http://a/p?q=2", 2));
    EXPECT_FALSE(vq_same_url("http://a/p", "http://a/other", 1));
    EXPECT_TRUE(vq_same_url("http://a/p", "http://a/other", 0));
    // Both use port 80, so only the scheme tells them apart.
    EXPECT_FALSE(vq_same_url("http://a/p", "https://a:80/p", 0));
    // An address that cannot be parsed equals nothing, not even itself.
    EXPECT_FALSE(vq_same_url("gopher://a", "gopher://a", 0));
}

// Picture addresses of a page: relative forms resolve against the page, only web results are taken.
TEST(UrlResolve, PageReferencesAgainstThePageAddress) {
    // The query holds slashes on purpose: the folder must come from the path alone, or "img/1.png"
    // would be placed below "from=/x/".
    const std::string page = "http://news.example/a/b/page.html?from=/x/y";
    struct Case {
        const char* reference;
        const char* expected;  // "" when refused
    } cases[] = {
        {"./img/1.png", "http://news.example/a/b/img/1.png"},
        {"img/1.png", "http://news.example/a/b/img/1.png"},
        {"../up.jpg", "http://news.example/a/up.jpg"},
        {"/root.jpg", "http://news.example/root.jpg"},
        {"//cdn.example/c.jpg", "http://cdn.example/c.jpg"},
        {"https://other.example/d.jpg?s=1", "https://other.example/d.jpg?s=1"},
        {"my pic.jpg", "http://news.example/a/b/my%20pic.jpg"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"data:image/png;base64,AAAA", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        // An empty expected text stands for a refusal, which must also clear the old value of the
        // output.
        EXPECT_EQ(vq_resolve_web_url(page, c.reference, &out), *c.expected != '\0') << c.reference;
        EXPECT_EQ(out, c.expected) << c.reference;
    }
    std::string out;
    EXPECT_FALSE(vq_resolve_web_url("not a url", "a.png", &out));
    // The length of 6 keeps the zero byte inside the reference, which must be refused rather than
    // cut to "a".
    EXPECT_FALSE(vq_resolve_web_url(page, std::string("a\0.png", 6), &out));
}

}  // namespace
