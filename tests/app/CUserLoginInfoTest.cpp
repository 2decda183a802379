#include "app/public/CUserLoginInfo.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

const char* kReply =
    R"({"uid":42,"username":"alice","user_type":2,"user_role":1,"uname":"Alice","logintoken":"tok",
  "status":3,"exper":7,"rank":4,"birth":-5,"showphoneno":true,"asset":{"jb":10,"lb":20},
  "ver":{"area":1,"ge":2,"course":3,"app":4},
  "thirdparty_state":{"weixin":{"binding":true,"subscription":["a","b"]}},"sign":"hi",
  "app_members":[{"id":1}]})";

TEST(UserLoginInfo, ReadsTheLoginReplyAndWritesItsSavedForm) {
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(parse(kReply).get()));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->m_nUserID, 42);
    EXPECT_EQ(user->m_nGender, 1) << "an absent gender reads as 1";
    EXPECT_EQ(user->m_nBirth, -5);
    EXPECT_TRUE(user->m_bShowPhoneNo);
    EXPECT_EQ(user->m_nGoldCoins, 10);
    EXPECT_EQ(user->m_nCoins, 20);
    EXPECT_EQ(user->m_nCourseVersion, 3);
    EXPECT_TRUE(user->m_bMessengerBinding);
    EXPECT_EQ(user->m_strMessengerSubscriptions, "a,b");
    EXPECT_EQ(user->m_strAppMembers, R"([{"id":1}])");

    vqJson saved;
    ASSERT_TRUE(user->SaveToJsonGenerate(&saved));
    EXPECT_EQ(saved.getInt("g_money", 0), 10);
    EXPECT_EQ(saved.getInt("vex_money", 0), 20);
    EXPECT_EQ(saved.getInt("showphoneno", 0), 1);
    CUserLoginInfo again;
    ASSERT_TRUE(again.InitFromJson(&saved));
    EXPECT_EQ(again.m_strLoginToken, "tok");
    EXPECT_EQ(again.m_strMessengerSubscriptions, "a,b");
    EXPECT_EQ(again.m_strAppMembers, R"([{"id":1}])");
    EXPECT_EQ(again.m_nBirth, -5);
}

TEST(UserLoginInfo, RecordsWithoutIdRoleOrTokenAreRefused) {
    const char* refused[] = {
        R"({"user_role":1,"logintoken":"t"})",
        R"({"uid":1,"logintoken":"t"})",
        R"({"uid":1,"user_role":1,"logintoken":""})",
        R"({"uid":"1","user_role":1,"logintoken":"t"})",
        R"({"uid":1,"user_role":1,"logintoken":7,"asset":"x","ver":[1],"thirdparty_state":3})",
    };
    for (const char* text : refused)
        EXPECT_EQ(CUserLoginInfo::CreateFromJson(parse(text).get()), nullptr) << text;
    EXPECT_EQ(CUserLoginInfo::CreateFromJson(nullptr), nullptr);
}

TEST(UserLoginInfo, UpdateReportsRealChangesButNotARankChangeAlone) {
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(parse(kReply).get()));
    ASSERT_TRUE(user);
    const std::string same = R"("uid":42,"user_type":2,"user_role":1,"auth_type":3,"exper":7,"birth":-5,)"
                             R"("showphoneno":1,"g_money":10,"vex_money":20,"sign":"HI",)";
    struct Case {
        std::string info;
        bool accepted;
        bool changed;
        int rank;
    } cases[] = {
        {"{" + same + R"("uname":"ALICE","rank":9})", true, false, 9},
        {"{" + same + R"("uname":"Alicia","rank":9})", true, true, 9},
        {R"({"uid":43,"user_role":1,"uname":"Alice"})", false, false, 9},
        {R"({"uid":42,"user_role":0,"uname":"Alice"})", false, false, 9},
        {R"({"uid":42,"user_role":1,"uname":""})", false, false, 9},
    };
    for (const Case& c : cases) {
        bool changed = true;
        EXPECT_EQ(user->UpdateFromJson(parse(c.info).get(), &changed), c.accepted) << c.info;
        EXPECT_EQ(changed, c.changed) << c.info;
        EXPECT_EQ(user->m_nRank, c.rank) << c.info;
    }
    EXPECT_EQ(user->m_strUserName, "Alicia");
}

// A user without a signature gets the table's default text, never the key's name.
TEST(UserLoginInfo, AnEmptySignatureTakesTheDefaultText) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"RscStrings":{"default_sign":"No signature yet"},"MsgStrings":{}})");
    vqSetTextTables(std::move(tables));
    std::unique_ptr<CUserLoginInfo> user(CUserLoginInfo::CreateFromJson(
        parse(R"({"uid":42,"user_role":1,"uname":"A","logintoken":"t"})").get()));
    vqSetTextTables(nullptr);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->m_strSign, "No signature yet");
}

}  // namespace
