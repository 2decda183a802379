#include "runtime/vqColorText.h"
#include "runtime/vqEmoteTable.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqIds.h"
#include "runtime/vqJumpList.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextSearch.h"
#include "runtime/vqUrlKinds.h"
#include "runtime/vqValidators.h"
#include "testing/ScopedAppServices.h"

#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "testing/TempHome.h"
#include "testing/ScopedService.h"
#include "testing/RecordingPlatform.h"
#include "testing/FakeApp.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using cocos2d::CCPoint;
using vqtest::FakeApp;

TEST(Validators, MobilePhoneNumbersWithTheirPrefixes) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"13812345678", true},     {"013812345678", true},
        {"+8613812345678", true},  {"008613812345678", true},
        {"138123456789", false},   {"23812345678", false},
        {"1381234567a", false},    {"1381234567", false},
        {"+8623812345678", false}, {"", false},
    };
    for (const Case& c : cases) {
        std::string digits;
        EXPECT_EQ(IsMobilePhoneNumber(c.text, &digits), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(digits, "13812345678") << c.text;
        }
    }
}

TEST(Validators, CodesAccountNamesNicknamesAndPasswords) {
    EXPECT_TRUE(IsFourDigitCode("0123"));
    EXPECT_FALSE(IsFourDigitCode("123"));
    EXPECT_FALSE(IsFourDigitCode("12a4"));

    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"abcde", true}, Case{"a_1234567890123", true}, Case{"1abcd", false},
                          Case{"abcd", false}, Case{"abc-de", false}, Case{"a1234567890123456", false}}) {
        EXPECT_EQ(IsValidAccountName(c.text), c.ok) << c.text;
    }

    for (const Case& c :
         {Case{"Ann", true}, Case{"\xE5\xB0\x8F\xE6\x98\x8E", true}, Case{"A", false}, Case{"Ann1", false},
          Case{"An n", false}, Case{"abcdefghijk", false}, Case{"Ann\xE5\xB0", false}}) {
        std::string key = "stale";
        EXPECT_EQ(CheckNickname(c.text, &key), c.ok) << c.text;
        EXPECT_EQ(key, c.ok ? "" : "@msg_invalidnickname") << c.text;
    }

    std::string key;
    EXPECT_FALSE(CheckPassword("219301", &key));
    EXPECT_EQ(key, "@msg_invalidpassword");
    EXPECT_TRUE(CheckPasswordIgnoreNumber("219301", &key));
    EXPECT_EQ(key, "");
    for (const char* bad : {"ab cde", "abcde", "abcdefghijklmnop", "abc\xE5\xB0\x8F"}) {
        EXPECT_FALSE(CheckPassword(bad, nullptr)) << bad;
        EXPECT_FALSE(CheckPasswordIgnoreNumber(bad, &key)) << bad;
        EXPECT_EQ(key, "@msg_invalidpassword_ignorenumber");
    }
    EXPECT_TRUE(CheckPassword("a!b~c9", nullptr));
}

TEST(TypedText, EndsAtTheFirstCharacterOutsidePrintableAscii) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {{"abc!~9", "abc!~9"},       {"ab c", "ab"},    {"secret\t1", "secret"},
                          {"pw\xE5\xB0\x8Fx", "pw"}, {" lead", ""},     {"", ""},
                          {std::string("a\0b", 3), "a"}, {"x\x7fy", "x"}};
    for (const Case& c : cases)
        EXPECT_EQ(CutAtUnprintable(c.typed), c.kept) << c.typed;
}

TEST(UrlKinds, WebAndOpenableUrls) {
    EXPECT_TRUE(IsWebUrl("www.example.org"));
    EXPECT_TRUE(IsWebUrl("file://x"));
    EXPECT_FALSE(IsWebUrl("HTTP://x")) << "case-sensitive";
    EXPECT_TRUE(IsOpenableUrl("HTTPS://x"));
    EXPECT_TRUE(IsOpenableUrl("VqStudent://open"));
    EXPECT_FALSE(IsOpenableUrl("www.example.org"));
    EXPECT_FALSE(IsOpenableUrl(nullptr));
}

TEST(UrlKinds, SplitServerAddressDropsTheSchemeAndMovesHttpsToItsPort) {
    struct Case {
        const char* host;
        int port;
        bool secure;
        const char* outHost;
        int outPort;
    };
    const Case cases[] = {
        {"https://api.example", 80, true, "api.example", 443},
        {"https://api.example", 8443, true, "api.example", 8443},
        {"http://api.example", 80, false, "api.example", 80},
        {"api.example", 8080, false, "api.example", 8080},
    };
    for (const Case& c : cases) {
        std::string host;
        int port = 0;
        EXPECT_EQ(SplitServerAddress(vqHostPort{c.host, c.port}, &host, &port), c.secure) << c.host;
        EXPECT_EQ(host, c.outHost);
        EXPECT_EQ(port, c.outPort);
    }
}

TEST(FileKinds, KindsIconsAndDots) {
    struct Case {
        const char* path;
        int kind;
        const char* icon;
    };
    const Case cases[] = {
        {"a.b.ZIP", 30, "images/doc/rar.png"}, {"readme", 99, "images/doc/other.png"},
        {"x.docx", 1, "images/doc/doc.png"},   {"x.Csv", 3, "images/doc/xls.png"},
        {"x.jpg", 10, "images/doc/other.png"}, {"x.rmvb", 12, "images/doc/other.png"},
        {"x.test", 31, "images/doc/test.png"}, {"dir.v2/file", 99, "images/doc/other.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileTypeByExt(c.path), c.kind) << c.path;
        std::string icon;
        GetDocIconPath(&icon, c.path, false);
        EXPECT_EQ(icon, c.icon) << c.path;
    }
    std::string icon;
    GetDocIconPath(&icon, "x.pdf", true);
    EXPECT_EQ(icon, "images/doc/pdf1.png");

    FakeApp app;
    vqtest::ScopedAppServices registered(&app);
    std::string dot;
    GetDotImagePath(&dot, "red");
    EXPECT_EQ(dot, "images/dot/red32.png");
    app.dpi = 144;
    GetDotImagePath(&dot, "red");
    EXPECT_EQ(dot, "images/dot/red64.png");
}

TEST(Ids, RandomIdsAndTimeTexts) {
    std::string id = MakeRandomId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    std::string hex = MakeTimeHexString();
    EXPECT_EQ(hex.size(), 16u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_GT(GetTimeMs(), int64_t{1600000000} * 1000);
}

TEST(TextSearch, StepsOverWholeUtf8Characters) {
    struct Case {
        const char* text;
        const char* sub;
        int expected;  // offset of the match, -1 for none
    } cases[] = {
        {"hello", "lo", 3},
        {"hello", "x", -1},
        {"hello", "", 0},
        {"中A", "A", 3},  // right after a three-byte character
        {"中文ABC中", "中", 0},
        {"中文ABC中", "BC中", 7},
        {"ab\xF0\x9F\x98\x80yz", "yz", 6},         // after a four-byte character
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xAD", -1},  // never inside a character
        {"中", "中文", -1},
        // Invalid bytes: a stray continuation byte, lead bytes whose sequence another character or the
        // end cuts short. The search steps over them and still finds what follows.
        {"\xB0x", "x", 1},
        {"\xE4xy", "xy", 1},
        {"\xE4\xB8x", "x", 2},
        {"ab\xE4\xB8", "z", -1},
        {"ab\xF0", "\xF0", 2},
        {"\x80\x80\x80", "\x80\x80", 0},
    };
    for (const Case& c : cases) {
        // An exact-size heap copy lets the address sanitizer catch a read past the terminating NUL.
        const size_t size = std::strlen(c.text) + 1;
        const std::vector<char> text(c.text, c.text + size);
        const char* found = FindTextMbcs(text.data(), c.sub);
        const int offset = found ? static_cast<int>(found - text.data()) : -1;
        EXPECT_EQ(offset, c.expected) << c.text << " / " << c.sub;
    }
    EXPECT_EQ(FindTextMbcs(nullptr, "a"), nullptr);
    EXPECT_EQ(FindTextMbcs("a", nullptr), nullptr);
}

TEST(ColorText, ParsesAndWritesRedGreenBlue) {
    cocos2d::ccColor3B color{};
    EXPECT_TRUE(ParseColor3B("10,20,30", &color));
    EXPECT_EQ(color, cocos2d::ccc3(10, 20, 30));
    for (const char* bad : {"10,20", "10,20,", "10", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(ParseColor3B(bad, &color)) << (bad ? bad : "(null)");
    }
    EXPECT_EQ(ColorToString(cocos2d::ccc3(1, 2, 255)), "1,2,255");

    vqJson json;
    ReadColorFromJson(&json, &color, cocos2d::ccc3(9, 9, 9));
    EXPECT_EQ(color, cocos2d::ccc3(9, 9, 9));
    WriteColorToJson(cocos2d::ccc3(4, 5, 6), &json);
    EXPECT_STREQ(json.getString("cr", ""), "4,5,6");
    ReadColorFromJson(&json, &color, cocos2d::ccc3(9, 9, 9));
    EXPECT_EQ(color, cocos2d::ccc3(4, 5, 6));
}

TEST(NodeGeometry, PointInPolygonWithAConcaveNotch) {
    // A "U" shape: the notch between the arms is outside.
    const CCPoint u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    EXPECT_TRUE(PointInPolygon(u, 8, CCPoint(5, 20)));
    EXPECT_TRUE(PointInPolygon(u, 8, CCPoint(25, 20)));
    EXPECT_TRUE(PointInPolygon(u, 8, CCPoint(15, 5)));
    EXPECT_FALSE(PointInPolygon(u, 8, CCPoint(15, 20))) << "inside the notch";
    EXPECT_FALSE(PointInPolygon(u, 8, CCPoint(40, 5)));
    EXPECT_FALSE(PointInPolygon(u, 0, CCPoint(5, 5)));
}

TEST(NodeGeometry, ScreenRectDragDistanceAndInsideTests) {
    FakeApp app;
    app.scaleX = 2;
    app.scaleY = 0.5f;
    vqtest::ScopedAppServices registered(&app);

    cocos2d::CCNode node;
    node.setContentSize(cocos2d::CCSize(100, 40));
    node.setAnchorPoint(CCPoint(0.5f, 0.5f));
    node.setPosition(CCPoint(200, 100));
    node.setScaleX(2);
    CCPoint origin;
    cocos2d::CCSize size;
    GetNodeScreenRect(&node, &origin, &size);
    EXPECT_EQ(origin, CCPoint(300, 40));
    EXPECT_EQ(size, cocos2d::CCSize(400, 20));

    EXPECT_FALSE(IsDragDistance(CCPoint(0, 0), CCPoint(8, 0)));
    EXPECT_TRUE(IsDragDistance(CCPoint(0, 0), CCPoint(0, 9)));

    cocos2d::CCNode container;
    container.setContentSize(cocos2d::CCSize(100, 100));
    cocos2d::CCNode child;
    child.setContentSize(cocos2d::CCSize(10, 10));
    child.setAnchorPoint(CCPoint(0, 0));
    container.addChild(&child);
    child.setPosition(CCPoint(95, 50));
    EXPECT_TRUE(IsNodeInside(&child, &container));
    child.setPosition(CCPoint(120, 50));
    EXPECT_FALSE(IsNodeInside(&child, &container));
    child.setPosition(CCPoint(50, -30));
    EXPECT_FALSE(IsNodeInside(&child, &container));
    container.removeChild(&child, false);
}

TEST(JumpList, ReadsTasksAndHandsThemToThePlatform) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registered(&platform);
    EXPECT_TRUE(SetJumpListTasks(
        R"([{"showname":"Notes","program":"/usr/bin/q","workpath":"/tmp","param":"--notes","icon":2},{"showname":"B"}])"));
    ASSERT_EQ(platform.tasks.size(), 2u);
    EXPECT_EQ(platform.tasks[0].showName, "Notes");
    EXPECT_EQ(platform.tasks[0].program, "/usr/bin/q");
    EXPECT_EQ(platform.tasks[0].workPath, "/tmp");
    EXPECT_EQ(platform.tasks[0].param, "--notes");
    EXPECT_EQ(platform.tasks[0].icon, 2);
    EXPECT_EQ(platform.tasks[1].program, "");
    EXPECT_FALSE(SetJumpListTasks("{\"showname\":\"x\"}"));
    EXPECT_FALSE(SetJumpListTasks("[1,"));
}

TEST(NodeGeometry, CursorAndWindowPointsFollowTheWindow) {
    vqtest::EngineHarness harness(cocos2d::CCSize(800, 600));
    vqtest::RecordingPlatform platform;
    platform.cursor = CCPoint(30, 100);
    platform.SetViewOrigin(CCPoint(5, 7));
    vqtest::ScopedService<CPlatformInterface> registered(&platform);
    CCPoint cursor;
    EXPECT_TRUE(GetCursorGLPosition(&cursor));
    EXPECT_EQ(cursor, CCPoint(30, 500));

    cocos2d::CCNode node;
    node.setPosition(CCPoint(100, 50));
    CCPoint window;
    NodeToWindowPoint(&window, &node, CCPoint(1, 2));
    EXPECT_EQ(window, CCPoint(96, 45));
}

TEST(JumpList, FailsWithoutAPlatform) {
    EXPECT_FALSE(SetJumpListTasks("[]"));
}

}  // namespace

namespace {

class EmoteTableTest : public vqtest::TempHomeTest {
protected:
    void SetUp() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(home.root().string() + "/");
    }
    void TearDown() override { vqtest::EngineHarness::purgeFileUtils(); }
};

TEST_F(EmoteTableTest, LoadsTheTableOrNothing) {
    EXPECT_EQ(LoadEmoteTable(), nullptr) << "missing";
    home.writeFile("emote/normal.json", "");
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_EQ(LoadEmoteTable(), nullptr) << "empty";
    home.writeFile("emote/normal.json", "[{\"name\":\"smile\"");
    EXPECT_EQ(LoadEmoteTable(), nullptr) << "not JSON";
    home.writeFile("emote/normal.json", R"([{"name":"smile","file":"emote/1.png"}])");
    auto table = LoadEmoteTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsArray());
    EXPECT_STREQ((*table)[0]["name"].GetString(), "smile");
}

}  // namespace
