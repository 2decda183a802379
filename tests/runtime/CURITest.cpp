#include "runtime/COldURI.h"
#include "runtime/CURI.h"
#include "testing/FakeAppLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The running application is the student client, with a package id for its own scheme.
class CURITest : public ::testing::Test {
protected:
    CURITest() {
        app.ownScheme = "vqstudent";
        app.packageIds = {{"vqteacher", "dar.od.vqshell.teacher"}};
    }
    vqtest::FakeAppLaunch app;
};

std::string Params(const CURI& uri) {
    std::string text;
    for (const KeyValueItem& item : uri.GetParams())
        text += "[" + item.name + "|" + item.value + "]";
    return text;
}

TEST_F(CURITest, TakesTextsApart) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* address;
        const char* location;
        const char* query;
        const char* params;
    } const cases[] = {
        {"vqshell://app/open?appid=5&title=a", "vqshell", "app", "app/open", "appid=5&title=a",
         "[appid|5][title|a]"},
        {"lobby/home?x=1", "vqstudent", "lobby", "lobby/home", "x=1", "[x|1]"},
        {"vqteacher://lobby", "vqteacher", "lobby", "lobby", "", ""},
        {"vqshell://lobby?a=1&bare", "vqshell", "lobby", "lobby", "a=1&bare", "[a|1][bare|]"},
        {"vqshell://x?a=&b=2", "vqshell", "x", "x", "a&b=2", "[a|][b|2]"},
        // A value keeps its own "=" and "?"; "&" always separates.
        {"vqshell://x?url=http://h/p?q=1&n=2", "vqshell", "x", "x", "url=http://h/p?q=1&n=2",
         "[url|http://h/p?q=1][n|2]"},
        // A "://" inside the query or fragment is not a scheme's end.
        {"vqapp?appid=5&url=http://x/y", "vqstudent", "vqapp", "vqapp", "appid=5&url=http://x/y",
         "[appid|5][url|http://x/y]"},
        {"vqapp#frag://x", "vqstudent", "vqapp#frag:", "vqapp#frag://x", "", ""},
        // Doubled and trailing separators leave no empty or glued names behind.
        {"vqshell://x?a&&b=1&=5&", "vqshell", "x", "x", "a&b=1", "[a|][b|1]"},
        {"vqshell://x?nameonly&c=3", "vqshell", "x", "x", "nameonly&c=3", "[nameonly|][c|3]"},
        {"", "vqstudent", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CURI uri(c.text);
        EXPECT_EQ(uri.GetText(), c.text);
        EXPECT_EQ(uri.GetScheme(), c.scheme) << c.text;
        EXPECT_EQ(uri.GetAddress(), c.address) << c.text;
        EXPECT_EQ(uri.GetLocation(), c.location) << c.text;
        EXPECT_EQ(uri.GetQuery(), c.query) << c.text;
        EXPECT_EQ(Params(uri), c.params) << c.text;
    }
}

TEST_F(CURITest, LooksUpTheFirstParameterIgnoringCase) {
    CURI uri("vqshell://x?AppId=5&appid=6&n=abc&_loginName_=pupil02");
    EXPECT_STREQ(uri.GetParam("appid", "none"), "5");
    EXPECT_STREQ(uri.GetParam("_LOGINNAME_", "none"), "pupil02");
    EXPECT_STREQ(uri.GetParam("missing", "none"), "none");
    EXPECT_EQ(uri.GetParam(nullptr, nullptr), nullptr);
    EXPECT_EQ(uri.GetParamInt("APPID", -1), 5);
    EXPECT_EQ(uri.GetParamInt("n", -1), 0) << "atoi of a text that is no number";
    EXPECT_EQ(uri.GetParamInt("missing", -1), -1);
}

TEST_F(CURITest, ANumberPastTheIntRangeReadsAsZero) {
    struct Case {
        const char* value;
        int read;
    } cases[] = {
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"4294967297", 0},
        {"-4294967297", 0},         {"99999999999999999999", 0},      {"12abc", 12},
    };
    for (const Case& c : cases) {
        CURI uri((std::string("vqshell://app?id=") + c.value).c_str());
        EXPECT_EQ(uri.GetParamInt("id", -1), c.read) << c.value;
    }
}

TEST_F(CURITest, WritesTheQueryOnlyWhenRebuilt) {
    CURI uri("vqshell://app?appid=5&title=a&token=%t%&other=%T%");
    uri.AddParam("level", "2");
    uri.AddParam(nullptr, "x");
    uri.AddParam("x", nullptr);
    EXPECT_EQ(uri.ToString(true, false), "vqshell://app?appid=5&title=a&token=%t%&other=%T%");

    uri.RemoveParam("TITLE");
    uri.ReplaceParamValue("%t%", "abc");
    uri.RebuildQuery();
    EXPECT_EQ(uri.ToString(true, false), "vqshell://app?appid=5&token=abc&other=abc&level=2");
    EXPECT_EQ(uri.ToString(false, false), "vqshell://app");

    uri.SetSeparator('#');
    EXPECT_EQ(uri.ToString(true, false), "vqshell://app#appid=5&token=abc&other=abc&level=2");
}

TEST_F(CURITest, WritesTheShellSchemeAsTheRunningApplications) {
    EXPECT_EQ(CURI("vqshell://app?appid=5&title=a").ToString(true, true), "vqstudent://app?appid=5&title=a");
    EXPECT_EQ(CURI("vqteacher://app?a=1").ToString(true, true), "vqteacher://app?a=1");
    EXPECT_EQ(CURI("VQSHELL://app").ToString(true, true), "VQSHELL://app") << "only the exact scheme";
}

TEST_F(CURITest, ASecondParseKeepsTheParametersOfTheFirst) {
    CURI uri("vqshell://one?a=1");
    uri.Parse("vqteacher://two?b=2");
    EXPECT_EQ(uri.GetScheme(), "vqteacher");
    EXPECT_EQ(uri.GetLocation(), "two");
    EXPECT_EQ(Params(uri), "[a|1][b|2]");
    EXPECT_EQ(uri.GetQuery(), "b=2");
}

TEST_F(CURITest, NamesItsPackage) {
    struct Case {
        const char* text;
        const char* package;
    } const cases[] = {
        {"vqteacher://x?_package_=com.other", "com.other"},
        {"vqteacher://x?_PACKAGE_=com.other", "dar.od.vqshell.teacher"},  // the package name is exact
        {"vqteacher://x", "dar.od.vqshell.teacher"},
        {"vqunknown://x", "vqunknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CURI(c.text).GetPackageName(), c.package) << c.text;
}

TEST(COldURITest, TakesTheOlderFormApart) {
    struct Case {
        const char* text;
        const char* name;
        const char* command;
        const char* params;
    } const cases[] = {
        {"dar.od.notes/open?id=3", "dar.od.notes", "open", "[id|3]"},
        {"dar.od.notes?id=3&x=", "dar.od.notes", "notes", "[id|3][x|]"},
        {"plain", "plain", "plain", ""},
        {"a.b/cmd", "a.b", "cmd", ""},
        // A piece without "=" ends the reading.
        {"a.b?id=3&flag&z=1", "a.b", "b", "[id|3]"},
        {"a.b/?", "a.b", "", ""},
    };
    for (const Case& c : cases) {
        COldURI uri(c.text);
        EXPECT_EQ(uri.GetName(), c.name) << c.text;
        EXPECT_EQ(uri.GetCommand(), c.command) << c.text;
        std::string params;
        for (const KeyValueItem& item : uri.GetParams())
            params += "[" + item.name + "|" + item.value + "]";
        EXPECT_EQ(params, c.params) << c.text;
    }
    COldURI uri("a.b?ID=3");
    EXPECT_STREQ(uri.GetParam("id"), "3");
    EXPECT_STREQ(uri.GetParam("missing"), "");
}

}  // namespace
