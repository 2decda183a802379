#include "runtime/vqTraceRedaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TraceRedaction, BlanksCredentialValuesAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"token":"abc","name":"x"})", R"({"token":"***","name":"x"})"},
        {R"({"AccessToken" : "a\"b", "user_pwd":"p"})", R"({"AccessToken" : "***", "user_pwd":"***"})"},
        {R"({"secret_key":"s","list":["token","v"]})", R"({"secret_key":"***","list":["token","v"]})"},
        {"uid=5&pwd=abc&Password=x y", "uid=5&pwd=***&Password=*** y"},
        {"GET /a?access_token=t1&b=2 HTTP/1.1", "GET /a?access_token=***&b=2 HTTP/1.1"},
        {"json=%7B%22token%22%3A%22t2%22%2C%22a%22%3A1%7D",
         "json=%7B%22token%22%3A%22***%22%2C%22a%22%3A1%7D"},
        {R"({"count":3,"tokens":5})", R"({"count":3,"tokens":5})"},
        {R"({"token":"unterminated)", R"({"token":"***)"},
        {"", ""},
        // Launch texts and URLs.
        {"vqapp://open?token=t1&password=p1&pwd=p2", "vqapp://open?token=***&password=***&pwd=***"},
        // A login URI's one-time code and the login form's.
        {"vqstudent://lobby?action=login&_loginName_=bob&_authCode_=c1&x=1",
         "vqstudent://lobby?action=login&_loginName_=bob&_authCode_=***&x=1"},
        {"uid=bob&auth_code=c1&appid=201", "uid=bob&auth_code=***&appid=201"},
        // A web app's login code in its address; a reply's "code" and other words ending in code stay.
        {"http://h/web/partner/?code=c1&x=1 a&Code=c2", "http://h/web/partner/?code=***&x=1 a&Code=***"},
        {"open?url=http%3A%2F%2Fh%2Fp%3Fcode%3Dc1%26code%3Dc2%26b%3D2",
         "open?url=http%3A%2F%2Fh%2Fp%3Fcode%3D***%26code%3D***%26b%3D2"},
        {R"(exit code=3 errcode=4 ?zipcode=5 {"code":"0"})",
         R"(exit code=3 errcode=4 ?zipcode=5 {"code":"0"})"},
        // A QR login code signs in whoever holds it while it is confirmed.
        {"/platform/login/reqqrcode?qr_code=q1", "/platform/login/reqqrcode?qr_code=***"},
        {"/cameras/C01/live.m3u8?ticket=t1", "/cameras/C01/live.m3u8?ticket=***"},
        {R"({"result":0,"data":{"qr_code":"q1"}})", R"({"result":0,"data":{"qr_code":"***"}})"},
        {"https://ann:pa55@host:8080/a?x=1 ftp://u@h/", "https://***@host:8080/a?x=1 ftp://***@h/"},
        {"mail bob@host.cn and http://host/a@b", "mail bob@host.cn and http://host/a@b"},
        {"a?sign=s1&appSign=s2&sign_type=md5&design=d&assign=a",
         "a?sign=***&appSign=***&sign_type=***&design=d&assign=a"},
        {"sc1=abc&sc10=x", "sc1=***&sc10=x"},
        // A trial lesson's phone number goes with its code.
        {"/ftoto/trial?phone=13800000000&authcode=1234", "/ftoto/trial?phone=***&authcode=***"},
        {R"({"user_phone":"138","phoneme_error":"th"})", R"({"user_phone":"***","phoneme_error":"th"})"},
        // A URL carried percent-encoded in another URL's query.
        {"open?url=https%3A%2F%2Fann%3Apw%40host%2Fp%3Ftoken%3Dt1%26a%3D2&b=3",
         "open?url=https%3A%2F%2F***%40host%2Fp%3Ftoken%3D***%26a%3D2&b=3"},
        // Headers, as traces and forged launch texts carry them.
        {"GET / HTTP/1.1\r\nAuthorization: Bearer abc\r\nCookie: sc1=s; lang=cn\r\nHost: h\r\n",
         "GET / HTTP/1.1\r\nAuthorization: ***\r\nCookie: ***\r\nHost: h\r\n"},
        {"Set-Cookie:sc1=s; path=/\nProxy-Authorization: Basic eA==",
         "Set-Cookie:***\nProxy-Authorization: ***"},
        {R"({"Cookie":"sc1=s","sign":"x","signal":3})", R"({"Cookie":"***","sign":"***","signal":3})"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        vqRedactSecrets(&text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(TraceRedaction, EscapesControlCharactersSoOutsideTextStaysOnOneLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"plain text, caf\xC3\xA9", "plain text, caf\xC3\xA9"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        // U+009B, the one-byte escape sequence introducer, written in UTF-8.
        {"\xC2\x9B"
         "2J and \xC2\xA0",
         "\\xC2\\x9B"
         "2J and \xC2\xA0"},
        {"\xC2", "\xC2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqEscapeControls(c.text), c.expected) << c.text;
}

TEST(TraceRedaction, AddressesLoseTheirQueryAndFragmentAndTheTextAroundThemStays) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Opening 'http://127.0.0.1:8123/cam/1/index.m3u8?ticket=abc' for reading",
         "Opening 'http://127.0.0.1:8123/cam/1/index.m3u8' for reading"},
        {"from https://cdn.test/v.mp4?k=1&e=2#t=3 and rtmp://live.test/s?key=9 then",
         "from https://cdn.test/v.mp4 and rtmp://live.test/s then"},
        {"\"https://cdn.test/a?x=1\" <rtsp://cam.test/1#f>", "\"https://cdn.test/a\" <rtsp://cam.test/1>"},
        {"https://cdn.test?only=query", "https://cdn.test"},
        {"no address? a question#mark", "no address? a question#mark"},
        {"https://cdn.test/plain/path", "https://cdn.test/plain/path"},
        {"https://a.test/x?next=https://b.test/y?z=1 end", "https://a.test/x end"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        vqDropAddressQueries(&text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(TraceRedaction, LogSafeTextRedactsBeforeItEscapes) {
    EXPECT_EQ(vqLogSafe("vqapp://open?token=t1\r\n2026-01-01 forged&pwd=p\nCookie: sc1=s"),
              "vqapp://open?token=***\\r\\n2026-01-01 forged&pwd=***\\nCookie: ***");
}

}  // namespace
