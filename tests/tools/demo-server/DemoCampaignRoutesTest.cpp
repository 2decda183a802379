#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The campaign app's work routes over HTTP, signed in as the seeded users: campaign 7 of class 601 by
// teacher.wang in group mode with works 31 (pupil01) and 32 (pupil02); campaign 8 of class 602 by teacher.li.
class DemoCampaignRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    int result(const std::string& login, const char* path, const httplib::Params& form) {
        vqJson reply;
        as(login).post(path, form, &reply);
        return reply.getInt("result", -1);
    }
    std::string work(int id, const char* column) {
        const std::string sql = std::string("SELECT ") + column + " FROM campaign_works WHERE id = ?";
        return platform.db().selectOne(sql.c_str(), {static_cast<int64_t>(id)});
    }
    // The remote call's "c".
    int giveFlower(const std::string& login, int campaign, int workId, int author, int num = 1) {
        vqJson gift;
        gift.setInt("gift_id", 1);
        gift.setInt("gift_type", 1);
        gift.setInt("dest_user", author);
        gift.setInt("gift_num", num);
        gift.setString("reason", "Well done");
        gift.setInt("subid", 1036);
        gift.setStdString("subkey", "vqshell://huodong?id=" + std::to_string(campaign) +
                                        "&worksid=" + std::to_string(workId));
        vqJson args;
        args.setString("m", "give_gift");
        args.setObject("v", gift.clone(), true);
        std::string text;
        args.toString(&text);
        vqJson reply;
        as(login).post("/gift/gift.ashx", {{"args", text}}, &reply);
        return reply.getInt("c", 0);
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoCampaignRoutesTest, AWorkIsRemovedByItsAuthorTheCreatorOrAManager) {
    const struct {
        const char* login;
        int work;
        const char* campaign;
        bool removed;
    } cases[] = {
        {"pupil02", 31, "7", false},       // another pupil's work
        {"teacher.sun", 31, "7", false},   // a teacher of another school
        {"teacher.wang", 31, "8", false},  // the work is not of that campaign
        {"pupil01", 31, "7", true},        // its author
        {"teacher.wang", 32, "7", true},   // the campaign's creator
        {"teacher.zhao", 34, "8", true},   // a teacher of the campaign's class
        {"teacher.li", 31, "7", true},     // an administrator of the campaign's school
    };
    for (const auto& c : cases) {
        const int answer = result(c.login, "/rest/activity/removewk.ashx",
                                  {{"active", c.campaign}, {"ua", std::to_string(c.work)}});
        EXPECT_EQ(answer == 0, c.removed) << c.login << " " << c.work;
        EXPECT_EQ(work(c.work, "del"), c.removed ? "1" : "0") << c.login << " " << c.work;
        platform.db().run("UPDATE campaign_works SET del = 0 WHERE id = ?", {static_cast<int64_t>(c.work)});
    }
}

TEST_F(DemoCampaignRoutesTest, WorksArePinnedInGroupModeByTheCreatorOrAManager) {
    const struct {
        const char* login;
        int work;
        const char* act;
        const char* pinned;
    } cases[] = {
        {"pupil01", 31, "1", "0"},
        {"teacher.li", 34, "1", "0"},  // its creator, but the campaign is not in group mode
        {"teacher.wang", 31, "2", "0"},
        {"teacher.wang", 31, "1", "1"},
        {"teacher.zhao", 31, "0", "0"},  // a teacher of the class takes the pin away
    };
    for (const auto& c : cases) {
        result(c.login, "/rest/activity/recommend.ashx", {{"ua", std::to_string(c.work)}, {"act", c.act}});
        EXPECT_EQ(work(c.work, "is_recommend"), c.pinned) << c.login << " " << c.work << " " << c.act;
    }
}

TEST_F(DemoCampaignRoutesTest, ARedFlowerGoesOncePerGiverToAnothersWork) {
    auto flowers = [&] { return platform.db().selectOne("SELECT COUNT(*) FROM campaign_work_flowers", {}); };
    EXPECT_EQ(giveFlower("pupil02", 7, 31, 2001), 600) << "a pupil gives none";
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2002), 600) << "the author must be the work's";
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001, 3), 600) << "one flower at a time";
    EXPECT_EQ(giveFlower("teacher.wang", 8, 31, 2001), 600) << "the work is not of that campaign";
    EXPECT_EQ(flowers(), "0");
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001), 200);
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001), 200);
    EXPECT_EQ(flowers(), "1") << "once per giver and work";
    EXPECT_EQ(giveFlower("teacher.zhao", 7, 31, 2001), 200);
    EXPECT_EQ(flowers(), "2");
}

TEST_F(DemoCampaignRoutesTest, TheActionLogTakesTheAskersOwnShortReports) {
    auto logged = [&] { return platform.db().selectOne("SELECT COUNT(*) FROM campaign_action_log", {}); };
    const struct {
        httplib::Params form;
        bool taken;
    } cases[] = {
        {{{"appid", "1036"},
          {"subid", "0"},
          {"resid", ""},
          {"action", "5"},
          {"onlinetime", "5"},
          {"userid", "2001"}},
         true},
        {{{"appid", "1036"}, {"subid", "1"}, {"resid", "7"}, {"action", "6"}, {"userid", "2001"}}, true},
        {{{"appid", "1036"}, {"subid", "0"}, {"action", "5"}, {"onlinetime", "5"}, {"userid", "2002"}},
         false},
        {{{"appid", "1050"}, {"subid", "0"}, {"action", "5"}, {"onlinetime", "5"}, {"userid", "2001"}},
         false},
        {{{"appid", "1036"},
          {"subid", "0"},
          {"resid", std::string(65, '7')},
          {"action", "6"},
          {"userid", "2001"}},
         false},
        {{{"appid", "1036"}, {"subid", "0"}, {"action", "5"}, {"onlinetime", "99999999"}, {"userid", "2001"}},
         false},
    };
    int expected = 0;
    for (const auto& c : cases) {
        as("pupil01").post("/ad/adart/behavior/user/actionlog", c.form);
        expected += c.taken ? 1 : 0;
        EXPECT_EQ(logged(), std::to_string(expected));
    }
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT action || ' ' || online_time FROM campaign_action_log ORDER BY id", {}),
              "5 5");
}

}  // namespace
