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
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        vqRedactSecrets(&text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
