#include "base/vqHttpParams.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const vqHttpParams& params) {
    Pairs out;
    for (int i = 0; i < params.count(); ++i) {
        out.push_back(params.at(i));
    }
    return out;
}

TEST(HttpParams, AddFormatsNumbersAndLists) {
    vqHttpParams params;
    params.addInt("i", -5);
    params.addUInt("u", 4000000000u);
    params.addInt64("l", -9000000000LL);
    params.addIntList("e", {});
    params.addIntList("n", {1, -2, 3});
    params.add("I", "again");
    EXPECT_EQ(pairsOf(params), (Pairs{{"i", "-5"},
                                      {"u", "4000000000"},
                                      {"l", "-9000000000"},
                                      {"e", "[]"},
                                      {"n", "[1,-2,3]"},
                                      {"I", "again"}}));
    EXPECT_STREQ(params.get("I"), "-5");
    EXPECT_EQ(params.get("missing"), nullptr);
}

struct ParseCase {
    const char* text;
    bool decode;
    Pairs expected;
};

TEST(HttpParams, ParseSplitsBeforeDecoding) {
    const std::vector<ParseCase> cases = {
        {"a=1&b=2", false, {{"a", "1"}, {"b", "2"}}},
        {"a&b=2", false, {{"a&b", "2"}}},
        {"a=x  &b=", false, {{"a", "x  "}}},
        {"&& a=&b=3", false, {{"a", ""}, {"b", "3"}}},
        {"a=%26b%3D1&c=d+e", true, {{"a", "&b=1"}, {"c", "d e"}}},
        {"n%3Dx=1", true, {{"n=x", "1"}}},
        {"noequals", true, {}},
    };
    for (const auto& c : cases) {
        vqHttpParams params;
        EXPECT_TRUE(params.parse(c.text, 0, c.decode));
        EXPECT_EQ(pairsOf(params), c.expected) << c.text;
    }
}

TEST(HttpParams, ParseCookiesEndsValuesAtSpaceOrSemicolon) {
    vqHttpParams cookies;
    cookies.parseCookies("sc1=abc; path=/; HttpOnly", 0, false);
    EXPECT_EQ(pairsOf(cookies), (Pairs{{"sc1", "abc"}, {"path", "/"}}));
}

TEST(HttpParams, JoinEncodesEachNameAndValueOnItsOwn) {
    vqHttpParams params;
    params.add("a", "x y");
    params.add("b", "1");
    EXPECT_STREQ(params.toString(true), "a=x+y&b=1");

    vqHttpParams tricky;
    tricky.add("q", "x&admin=1");
    tricky.add("k=v", "=");
    std::string joined = tricky.toString(true);
    EXPECT_EQ(joined, "q=x%26admin%3D1&k%3Dv=%3D");
    vqHttpParams back;
    back.parse(joined.c_str(), 0, true);
    EXPECT_EQ(pairsOf(back), (Pairs{{"q", "x&admin=1"}, {"k=v", "="}}));
    EXPECT_STREQ(tricky.toString(false), "q=x&admin=1&k=v==");
}

TEST(HttpParams, SeparatorIsConfigurable) {
    vqHttpParams params;
    params.setSeparator(';');
    params.parse("a=1;b=2", 0, false);
    EXPECT_STREQ(params.toString(false), "a=1;b=2");
}

TEST(HttpParams, JsonMembersBecomeFields) {
    vqJson object;
    ASSERT_TRUE(
        object.parse("{\"n\":5,\"big\":9000000000,\"on\":true,\"x\":null,\"s\":\"a b\","
                     "\"list\":[1,2],\"child\":{\"k\":1}}"));
    object.setDouble("d", 1.5);
    object.setFloat("f", 0.25f);
    vqHttpParams params;
    ASSERT_TRUE(params.addJsonFields(&object));
    EXPECT_EQ(pairsOf(params), (Pairs{{"n", "5"},
                                      {"big", "9000000000"},
                                      {"on", "1"},
                                      {"s", "a b"},
                                      {"list", "[1,2]"},
                                      {"child", "{\"k\":1}"},
                                      {"d", "1.500000"},
                                      {"f", "0.250000"}}));
    EXPECT_FALSE(params.addJsonFields(nullptr));
    EXPECT_FALSE(params.addJson("j", nullptr));
    ASSERT_TRUE(params.addJson("j", &object));
    vqJson back;
    EXPECT_TRUE(back.parse(params.get("j")));
    EXPECT_EQ(back.getInt("n", 0), 5);
}

}  // namespace
