#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The key-value store over HTTP: every client holds its sign, so writes are checked by who writes.
class DemoKeyValueRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int put(const std::string& login, const std::string& key, const std::string& value, int appId = 11) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, login.rfind("teacher.", 0) == 0 ? "teach123" : "pupil123")) << login;
        return user.post(
            "/ssp/kv/pset.ashx?app_id=" + std::to_string(appId) + "&sign=demo-kv-sign&key=" + key,
            {{"value", value}});
    }
    std::string value(const std::string& key, int appId = 11) {
        return platform.db().selectOne("SELECT value FROM kv WHERE app_id = ? AND key = ?", {appId, key},
                                       "(none)");
    }

    vqtest::DemoPlatform platform;
};

// The platform's keys take a write only from its administrators (pupil29 edits the platform's lists), a
// key naming a user only from that user, a channel's home page only from its manager, another key only from
// its first writer; rewriting the value a key
// holds changes nothing and is allowed.
TEST_F(DemoKeyValueRoutesTest, UsersWriteOnlyTheirOwnKeysAndAdministratorsThePlatforms) {
    const std::string version = value("vqshell_2_2_ver_info");
    struct Case {
        const char* login;
        const char* key;
        const char* value;
        int result;
    } const cases[] = {
        {"pupil01", "vqshell_2_2_ver_info", R"({"MinVersion":99999})", 10301},
        {"teacher.li", "vqshell_2_2_ver_info", R"({"MinVersion":99999})", 10301},
        {"pupil01", "SysImg_List", R"({"list":[]})", 10301},
        {"pupil02", "LobbyLogo_2001_0", "mine now", 10301},
        {"pupil01", "LobbyLogo_2001_0", "my logo", 0},
        {"pupil01", "LobbyLogo_2001_1", "my other logo", 0},
        {"pupil01", "pupil01-link", "https://example.org/a", 0},
        {"pupil02", "pupil01-link", "https://example.org/b", 10301},
        {"pupil02", "pupil01-link", "https://example.org/a", 0},
        {"pupil01", "pupil01-link", "https://example.org/c", 0},
        {"pupil29", "vqshell_2_2_ver_info", R"({"MinVersion":201})", 0},
        {"pupil29", "pupil01-link", "https://example.org/d", 0},
        // Channel 7 is teacher.li's: its home page is written by its manager alone.
        {"pupil01", "newshomepage_7", R"({"modeltype":2048})", 10301},
        {"teacher.li", "newshomepage_12", R"({"modeltype":2048})", 10301},
        {"teacher.li", "newshomepage_7", R"({"modeltype":3072})", 0},
        {"pupil01", "newshomepage_x", R"({"modeltype":2048})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(put(c.login, c.key, c.value), c.result) << c.login << " " << c.key << " " << c.value;
    EXPECT_EQ(value("LobbyLogo_2001_0"), "my logo");
    EXPECT_EQ(value("vqshell_2_2_ver_info"), R"({"MinVersion":201})");
    EXPECT_EQ(value("pupil01-link"), "https://example.org/d");
    EXPECT_EQ(value("newshomepage_7"), R"({"modeltype":3072})");
    EXPECT_EQ(value("newshomepage_12"), "(none)");
    EXPECT_NE(version, R"({"MinVersion":99999})");
}

// The demo showcase's seeded page is the platform's, written by holders of app 1132 over the whole platform
// (teacher.zhao) and the platform's administrators, and by nobody else whatever the app id they send.
TEST_F(DemoKeyValueRoutesTest, TheShowcasePageIsWrittenByHoldersOfTheShowcaseOverThePlatform) {
    const std::string seeded = value("Demo_DemoList", 1132);
    struct Case {
        const char* login;
        int appId;
        const char* value;
        int result;
    } const cases[] = {
        {"teacher.li", 1132, R"({"list":[]})", 10301},
        {"pupil01", 1132, R"({"list":[]})", 10301},
        {"teacher.zhao", 1132, R"({"list":[{"type":20}]})", 0},
        {"pupil29", 1132, R"({"list":[{"type":21}]})", 0},
        // The same key of another app is an ordinary key, first written by teacher.li.
        {"teacher.li", 11, R"({"list":[]})", 0},
        {"teacher.zhao", 11, R"({"list":[{"type":22}]})", 10301},
    };
    for (const Case& c : cases)
        EXPECT_EQ(put(c.login, "Demo_DemoList", c.value, c.appId), c.result) << c.login << " " << c.appId;
    EXPECT_NE(seeded, "(none)");
    EXPECT_EQ(value("Demo_DemoList", 1132), R"({"list":[{"type":21}]})");
    EXPECT_EQ(value("Demo_DemoList", 11), R"({"list":[]})");
}

// A student's answer keypad is bound by the teachers of the student's class, whoever bound it before.
TEST_F(DemoKeyValueRoutesTest, KeypadsAreBoundByTheTeachersOfTheStudentsClass) {
    struct Case {
        const char* login;
        const char* key;
        const char* value;
        int result;
    } const cases[] = {
        {"teacher.li", "UKEYPADID2016", "3101", 0},    // seeded, class 602 which teacher.li teaches
        {"teacher.zhao", "UKEYPADID2016", "3102", 0},  // another teacher of the class
        {"teacher.li", "UKEYPADID2018", "3103", 0},
        {"teacher.li", "UKEYPADID2001", "3104", 10301},  // a pupil of class 601
        {"pupil16", "UKEYPADID2016", "3105", 10301},     // the pupil alone does not
        {"teacher.li", "UKEYPADID2016", "", 0},          // unbinding is a write like any other
    };
    for (const Case& c : cases)
        EXPECT_EQ(put(c.login, c.key, c.value, 1171), c.result) << c.login << " " << c.key << " " << c.value;
    EXPECT_EQ(value("UKEYPADID2016", 1171), "");
    EXPECT_EQ(value("UKEYPADID2018", 1171), "3103");
    EXPECT_EQ(value("UKEYPADID2001", 1171), "(none)");
}

}  // namespace

namespace {

// The phone-number shield is each user's own: two users keep different values under the same key, a reader
// without a session reads none, and a value longer than a switch's is refused.
TEST(DemoKeyValueShield, EachUserKeepsTheirOwnShield) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    const std::string path = "/ssp/kv/p%s.ashx?app_id=1011&sign=demo-kv-sign&key=my-shield-value";
    auto at = [&](const char* verb) {
        std::string url = path;
        url.replace(url.find("%s"), 2, verb);
        return url;
    };
    vqtest::DemoPlatformUser pupil(platform.baseUrl()), teacher(platform.baseUrl()), nobody(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil02", "pupil123"));
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));
    EXPECT_EQ(0, pupil.post(at("set"), {{"value", "1"}}));
    EXPECT_EQ(0, teacher.post(at("set"), {{"value", "0"}}));
    EXPECT_NE(0, teacher.post(at("set"), {{"value", std::string(65, '1')}}));
    struct Case {
        vqtest::DemoPlatformUser* reader;
        const char* value;
    } cases[] = {{&pupil, "1"}, {&teacher, "0"}, {&nobody, ""}};
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(0, c.reader->get(at("get"), &reply));
        EXPECT_STREQ(c.value, reply.getString("value", "?"));
    }
}

}  // namespace
