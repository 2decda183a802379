/*
 * Exercises the campaign app's routes over HTTP for works, pins, flowers, awards, listings, tasks
 * and statistics, each against a demo platform started for that test. The base fixture signs users
 * in, posts forms and reads columns back, and the derived fixtures reuse it for works pages and
 * counts. Listings are flattened into short strings, so that one comparison covers content, order
 * and refusal. Several tests change seeded rows as they go, which makes the order of their steps
 * part of the test.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The campaign app's work routes over HTTP, signed in as the seeded users: campaign 7 of class 601 by
// teacher.wang in group mode with works 31 (pupil01) and 32 (pupil02); campaign 8 of class 602 by teacher.li.
class DemoCampaignRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    // A reply without a result reads as -1, so it counts as a refusal and cannot be mistaken for
    // success, which is 0.
    int result(const std::string& login, const char* path, const httplib::Params& form) {
        vqJson reply;
        as(login).post(path, form, &reply);
        return reply.getInt("result", -1);
    }
    // The column name is joined into the SQL because a bound parameter can only stand for a value;
    // the id is bound.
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
        // The gift is a local variable, so args is handed a clone instead of a pointer to it.
        args.setObject("v", gift.clone(), true);
        std::string text;
        args.toString(&text);
        vqJson reply;
        as(login).post("/gift/gift.ashx", {{"args", text}}, &reply);
        // Success is 200 here, unlike the 0 of the other routes; a reply without "c" gives 0 and
        // matches neither 200 nor 600.
        return reply.getInt("c", 0);
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoCampaignRoutesTest, AWorkIsRemovedByItsAuthorTheCreatorOrAManager) {
    // Each row expects its work to be present at the start. Work 31 is removed by its author in
    // the fourth row and again by the administrator in the last, which works because the loop
    // restores it in between.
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
        // The flag is checked next to the reply, so a refusal that still deletes, or a success
        // that does not, is noticed.
        EXPECT_EQ(work(c.work, "del"), c.removed ? "1" : "0") << c.login << " " << c.work;
        // Undoes the removal for the next row that names the same work.
        platform.db().run("UPDATE campaign_works SET del = 0 WHERE id = ?", {static_cast<int64_t>(c.work)});
    }
}

TEST_F(DemoCampaignRoutesTest, WorksArePinnedInGroupModeByTheCreatorOrAManager) {
    // The rows build on one another: the fourth pins work 31, and only because of that does the
    // "0" after the fifth show that the pin was taken away. An act of "2" leaves the work as it
    // was.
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
        // The reply is not looked at; the stored pin decides.
        result(c.login, "/rest/activity/recommend.ashx", {{"ua", std::to_string(c.work)}, {"act", c.act}});
        EXPECT_EQ(work(c.work, "is_recommend"), c.pinned) << c.login << " " << c.work << " " << c.act;
    }
}

TEST_F(DemoCampaignRoutesTest, ARedFlowerGoesOncePerGiverToAnothersWork) {
    // A lambda and not a value, so that the rows are counted afresh at each check.
    auto flowers = [&] { return platform.db().selectOne("SELECT COUNT(*) FROM campaign_work_flowers", {}); };
    EXPECT_EQ(giveFlower("pupil02", 7, 31, 2001), 600) << "a pupil gives none";
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2002), 600) << "the author must be the work's";
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001, 3), 600) << "one flower at a time";
    EXPECT_EQ(giveFlower("teacher.wang", 8, 31, 2001), 600) << "the work is not of that campaign";
    // Each refused call above differs from the accepted one below in one respect: giver, author,
    // number or campaign. None of them may have left a row.
    EXPECT_EQ(flowers(), "0");
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001), 200);
    // A repeat is answered with 200 as well, so the code alone does not show whether a flower was
    // added; the count staying at 1 does.
    EXPECT_EQ(giveFlower("teacher.wang", 7, 31, 2001), 200);
    EXPECT_EQ(flowers(), "1") << "once per giver and work";
    EXPECT_EQ(giveFlower("teacher.zhao", 7, 31, 2001), 200);
    EXPECT_EQ(flowers(), "2");
}

TEST_F(DemoCampaignRoutesTest, TheActionLogTakesTheAskersOwnShortReports) {
    auto logged = [&] { return platform.db().selectOne("SELECT COUNT(*) FROM campaign_action_log", {}); };
    // The refused rows each break one rule: a userid that is not the signed-in pupil's 2001,
    // another appid, a resid of 65 characters, and an onlinetime of 99999999. An empty or absent
    // resid is accepted or left to the other fields, as the first row shows.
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
    // Running total of accepted reports: 1 after the first row, 2 after the second, and 2 for the
    // rest. Comparing it after each post shows which row was wrongly stored or dropped.
    int expected = 0;
    for (const auto& c : cases) {
        as("pupil01").post("/ad/adart/behavior/user/actionlog", c.form);
        expected += c.taken ? 1 : 0;
        EXPECT_EQ(logged(), std::to_string(expected));
    }
    // The ascending order puts the first accepted report in front, with action 5 and online time
    // 5.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT action || ' ' || online_time FROM campaign_action_log ORDER BY id", {}),
              "5 5");
}

// The ids of the campaigns a listing answers, in order; "refused" when the reply is no page.
std::string Listed(vqJson& reply) {
    // An absent data object or activity array gives "refused", while an empty array gives an empty
    // string; the cases rely on that difference between no access to the page and nothing to show.
    vqJson* data = reply.getObject("data", false);
    std::vector<vqJsonNode*>* list = data ? data->getArray("activity") : nullptr;
    if (!list)
        return "refused";
    std::string ids;
    for (vqJsonNode* node : *list) {
        vqJson* campaign = node ? node->getObject() : nullptr;
        // A campaign without an id shows up as 0, so it breaks the comparison instead of vanishing
        // from it.
        ids += (ids.empty() ? "" : ",") + std::to_string(campaign ? campaign->getInt("active_id", 0) : 0);
    }
    return ids;
}

// Seeded: 7 of class 601 and 9 of school 501 by teacher.wang, 8 of class 602 by teacher.li, 10 of the
// Tianhe area (school 501's county) by teacher.wang, ended.
TEST_F(DemoCampaignRoutesTest, CampaignsAreListedOnlyToThoseInTheirScope) {
    // Ids come in descending order. With two per page, 10 and 9 fill the first page and 7 is left
    // for the second. A campaign or class outside the asker's scope gives an empty page and no
    // error, whereas page 0 or a size that is not a number is refused.
    const struct {
        const char* login;
        httplib::Params form;
        const char* listed;
    } cases[] = {
        {"pupil01", {{"p", "1"}, {"size", "10"}}, "10,9,7"},
        {"parent01", {{"p", "1"}, {"size", "10"}}, "10,9,7"},
        {"teacher.li", {{"p", "1"}, {"size", "10"}}, "10,9,8,7"},  // the school's administrator
        {"teacher.sun", {{"p", "1"}, {"size", "10"}}, ""},         // another school in another county
        {"pupil01", {{"p", "1"}, {"size", "10"}, {"zone_id", "601"}}, "7"},
        {"pupil01", {{"p", "1"}, {"size", "10"}, {"zone_id", "602"}}, ""},
        {"pupil01", {{"p", "1"}, {"size", "10"}, {"property", "-2"}, {"county", "440106"}}, "10"},
        {"pupil01", {{"p", "1"}, {"size", "10"}, {"is_join", "1"}, {"uid", "2001"}}, "7"},
        {"pupil01", {{"p", "2"}, {"size", "2"}}, "7"},
        {"pupil01", {{"p", "1"}, {"size", "10"}, {"active", "8"}}, ""},  // by id, out of scope
        {"pupil01", {{"p", "0"}, {"size", "10"}}, "refused"},
        {"pupil01", {{"p", "1"}, {"size", "x"}}, "refused"},
    };
    for (const auto& c : cases) {
        vqJson reply;
        as(c.login).post("/rest/activity/getactivity.ashx", c.form, &reply);
        EXPECT_EQ(Listed(reply), c.listed) << c.login << " " << c.form.size();
    }
    vqJson published;
    // Asks for the campaigns published by user 1001, teacher.wang, so campaign 8 of teacher.li is
    // missing.
    as("pupil01").post("/rest/activity/selfactivity.ashx", {{"p", "1"}, {"size", "10"}, {"uid", "1001"}}, &published);
    EXPECT_EQ(Listed(published), "10,9,7");
    vqJson recommended;
    as("pupil01").post("/rest/activity/activityrecomment.ashx", {{"p", "1"}, {"size", "10"}}, &recommended);
    EXPECT_EQ(Listed(recommended), "9");
}

TEST_F(DemoCampaignRoutesTest, ACampaignIsDeletedByItsCreatorOrAManagerOnly) {
    // The refusals on campaign 9 come before its creator deletes it, and the last row repeats that
    // deletion to show that a second one fails. Moving the rows would change what they prove.
    const struct {
        const char* login;
        int campaign;
        bool deleted;
    } cases[] = {
        {"pupil01", 7, false},
        {"teacher.sun", 9, false},
        {"teacher.zhao", 9, false},  // a teacher of the school, not of the campaign's class
        {"teacher.li", 7, true},     // the school's administrator
        {"teacher.wang", 9, true},   // its creator
        {"teacher.wang", 9, false},  // already deleted
    };
    for (const auto& c : cases) {
        vqJson reply;
        as(c.login).get("/rest/activity/cancel.ashx?active_id=" + std::to_string(c.campaign), &reply);
        EXPECT_EQ(reply.getInt("result", -1) == 0, c.deleted) << c.login << " " << c.campaign;
    }
    // Both deletions are kept as marked rows, and no other campaign was marked.
    EXPECT_EQ(platform.db().selectOne("SELECT group_concat(id) FROM campaigns WHERE deleted = 1", {}), "7,9");
    vqJson byId;
    // A deleted campaign can still be fetched by its id and then carries active_status 1, while
    // the plain listing further down leaves it out.
    as("pupil01").post("/rest/activity/getactivity.ashx", {{"p", "1"}, {"size", "1"}, {"active", "7"}}, &byId);
    ASSERT_EQ(Listed(byId), "7");
    EXPECT_EQ(byId.getObject("data", false)->getArray("activity")->at(0)->getObject()->getInt("active_status", 0), 1);
    vqJson list;
    as("pupil01").post("/rest/activity/getactivity.ashx", {{"p", "1"}, {"size", "10"}}, &list);
    EXPECT_EQ(Listed(list), "10") << "deleted campaigns leave the lists";
}

// The participation details are a task: ready at the third call, for the creator and the scope's managers.
TEST_F(DemoCampaignRoutesTest, TheDetailsTaskIsReadyAtItsThirdCallForThoseWhoRunTheCampaign) {
    const char* path = "/rest/activity/statictics2.ashx";
    // None of these three may start a task; both pupils have works in the campaign, so taking part
    // is not enough.
    for (const char* login : {"pupil01", "pupil02", "teacher.sun"}) {
        vqJson refused;
        as(login).post(path, {{"active", "7"}}, &refused);
        // The default is 0, the success value, so a reply without a result fails this check. The
        // checks for success use -1 for the same reason.
        EXPECT_NE(refused.getInt("result", 0), 0) << login;
    }
    for (const char* login : {"teacher.wang", "teacher.li"}) {
        SCOPED_TRACE(login);
        // A call without a task_id starts a task. Its reply already counts as the first call, with
        // status 100 and no list yet.
        vqJson first;
        as(login).post(path, {{"active", "7"}}, &first);
        ASSERT_EQ(first.getInt("result", -1), 0);
        vqJson* data = first.getObject("data", false);
        // Later calls must send this id back to reach the same task.
        const std::string task = std::to_string(data->getInt("task_id", 0));
        EXPECT_EQ(data->getInt("status", 0), 100);
        EXPECT_EQ(data->getArray("list"), nullptr);
        // The asker here is someone entitled to start a task of their own, so the refusal is about
        // who owns this one.
        vqJson stolen;
        // teacher.zhao teaches the class too, yet reads only the tasks she started.
        as(std::string(login) == "teacher.wang" ? "teacher.zhao" : "teacher.wang")
            .post(path, {{"active", "7"}, {"task_id", task}}, &stolen);
        EXPECT_NE(stolen.getInt("result", 0), 0) << "a task is read only by who started it";
        // Still 100, which also shows that the refused call in between did not count; otherwise
        // this would be the third call and already read 200.
        vqJson second;
        as(login).post(path, {{"active", "7"}, {"task_id", task}}, &second);
        EXPECT_EQ(second.getObject("data", false)->getInt("status", 0), 100);
        vqJson third;
        as(login).post(path, {{"active", "7"}, {"task_id", task}}, &third);
        vqJson* done = third.getObject("data", false);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->getInt("status", 0), 200);
        // The defaults differ, so two missing counters do not pass as equal.
        EXPECT_EQ(done->getInt("cnt_current", 0), done->getInt("cnt_count", -1));
        std::vector<vqJsonNode*>* rows = done->getArray("list");
        // Checked fatally because the lines below dereference the pointer and its first element.
        ASSERT_NE(rows, nullptr);
        ASSERT_GE(rows->size(), 2u);
        vqJson* row = rows->at(0)->getObject();
        EXPECT_EQ(row->getInt("ua_id", 0), 31);
        EXPECT_EQ(row->getString("title", ""), std::string("My favourite book"));
        EXPECT_NE(std::string(row->getString("sch_name", "")), "");
        // The task is finished and its owner is asking, so the campaign number 8 is the only thing
        // that does not fit.
        vqJson other;
        as(login).post(path, {{"active", "8"}, {"task_id", task}}, &other);
        EXPECT_NE(other.getInt("result", 0), 0) << "a task belongs to its campaign";
    }
}

}  // namespace

namespace {

// The ids of a works page, in order; "refused" for a reply that is not a page.
std::string ListedWorks(vqJson& reply) {
    // Checks the result before it looks for the array, so a reply with an error code is "refused"
    // even if it carried data. A page without works gives an empty string instead.
    vqJson* data = reply.getInt("result", -1) == 0 ? reply.getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* works = data ? data->getArray("activity") : nullptr;
    if (!works)
        return "refused";
    std::string ids;
    for (vqJsonNode* work : *works)
        ids += (ids.empty() ? "" : ",") + std::to_string(work->getObject()->getInt("ua_id", 0));
    return ids;
}

// Inherits the platform and the sign-in helpers. GoogleTest does not run the base fixture's tests
// again for a derived one.
class DemoCampaignWorksRoutesTest : public DemoCampaignRoutesTest {
protected:
    std::string listed(const std::string& login, const char* path, httplib::Params form) {
        vqJson reply;
        as(login).post(path, form, &reply);
        return ListedWorks(reply);
    }
};

// Seeded: works 31 (pupil01, 2 praises) and 32 (pupil02) of campaign 7, 33 withdrawn; 35 (pinned, with
// pictures) and 36 of campaign 10 from class 603.
TEST_F(DemoCampaignWorksRoutesTest, WorksAreListedToThoseWhoSeeTheCampaignAndTheirOwnOnlyWhereNotOpen) {
    const httplib::Params page = {{"p", "1"}, {"size", "20"}, {"active", "7"}};
    // httplib::Params is a multimap, so insert adds a field beside an existing one of the same
    // name and does not replace it. Use this for new fields only; the call with page 0 below
    // writes its form out in full for that reason.
    auto with = [&](httplib::Params extra) {
        httplib::Params form = page;
        form.insert(extra.begin(), extra.end());
        return form;
    };
    // Newest first, without the withdrawn work 33. The rank route returns the same works with 31
    // in front, as it has the two praises.
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", page), "32,31");
    EXPECT_EQ(listed("pupil01", "/rest/activity/rank.ashx", page), "31,32");
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", with({{"user_id", "2002"}})), "32");
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", with({{"ua_id", "31"}})), "31");
    EXPECT_EQ(listed("pupil16", "/rest/activity/wklist.ashx", page), "refused") << "another class's pupil";
    // Of works 35 and 36 only the pinned one is listed by this route.
    EXPECT_EQ(listed("teacher.wang", "/rest/activity/rerank.ashx", {{"p", "1"}, {"size", "20"}, {"active", "10"}}),
              "35");
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", {{"p", "0"}, {"size", "20"}, {"active", "7"}}),
              "refused") << "pages count from 1";
    // With is_open set to 1 pupils see less, not more: pupil01 is left with the own work 31, while
    // the creator still gets both. The calls above need the seeded value, so this has to come
    // after them.
    platform.db().run("UPDATE campaigns SET is_open = 1 WHERE id = 7");
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", page), "31") << "the own work only";
    // Asking for another pupil's works now gives an empty page and no refusal.
    EXPECT_EQ(listed("pupil01", "/rest/activity/wklist.ashx", with({{"user_id", "2002"}})), "")
        << "whatever user_id says";
    EXPECT_EQ(listed("teacher.wang", "/rest/activity/wklist.ashx", page), "32,31") << "the creator sees all";
}

// The export reads pages of 50 and the works of one award level: any of the asked bits.
TEST_F(DemoCampaignWorksRoutesTest, TheWorksOfAnAwardLevelComeInPagesOfUpToFifty) {
    // Gives work 36 a level of its own beside work 35, which answers to 256. A query for 768,
    // which is 256 + 512, then finds both, 256 finds only 35, and 1024 finds none.
    platform.db().run("UPDATE campaign_works SET award_type = 512 WHERE id = 36");
    // Sixty works with the ids 100 to 159 are more than one page holds, so the limit of 50 becomes
    // visible.
    for (int id = 100; id < 160; ++id) {
        platform.db().run("INSERT INTO campaign_works (id, campaign_id, campaign_name, class_id, user_id, content, "
                          "submit_time) VALUES (?, 8, 'Science fair', 602, 2016, '{}', '2026-12-01 10:00:00')",
                          {static_cast<int64_t>(id)});
    }
    // Counts the commas and adds one; the empty list needs its own branch, or it would count as
    // one work.
    auto count = [](const std::string& ids) {
        return ids.empty() ? 0 : 1 + static_cast<int>(std::count(ids.begin(), ids.end(), ','));
    };
    // An award_type of 0 does not filter. A size of 80 is not refused but cut to 50 works.
    const struct {
        const char* campaign;
        const char* awards;
        const char* size;
        const char* listed;  // or the number of works listed
    } cases[] = {
        {"10", "0", "50", "36,35"}, {"10", "256", "50", "35"}, {"10", "768", "50", "36,35"},
        {"10", "1024", "50", ""},   {"8", "0", "50", "50"},    {"8", "0", "80", "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.campaign) + ": " + c.awards + " in " + c.size);
        // Campaign 8 is teacher.li's, with 60 works more; its cases count the listed works.
        const bool counted = std::string(c.campaign) == "8";
        const std::string ids = listed(counted ? "teacher.li" : "teacher.wang", "/rest/activity/wklist.ashx",
                                       {{"p", "1"}, {"size", c.size}, {"active", c.campaign}, {"award_type", c.awards}});
        EXPECT_EQ(counted ? std::to_string(count(ids)) : ids, c.listed);
    }
}

TEST_F(DemoCampaignWorksRoutesTest, AWorkIsHandedInByItsAuthorOrTheAuthorsParentAndNamesOnlyStoreObjects) {
    const std::string text = R"({"name": "Rain", "main": {"type": 10, "text": "It rains."}})";
    const std::string local = R"({"main": {"type": 20, "rsc": "/home/ada/rain.png"}})";
    // Only zero or not zero matters in result, so -1 stands for any refusal. The accepted rows
    // make a work of 2001 the newest one; after a refusal that must still be so, for instance when
    // pupil02 sends a local path or text that is not JSON.
    const struct {
        const char* login;
        httplib::Params extra;
        std::string content;
        int result;
        const char* author;  // of the newest work after the call
    } cases[] = {
        {"pupil01", {}, text, 0, "2001"},
        {"parent01", {{"user_id", "2001"}, {"proxy_user_id", "3001"}}, text, 0, "2001"},
        {"parent01", {{"user_id", "2002"}, {"proxy_user_id", "3001"}}, text, -1, "2001"},
        {"pupil02", {{"user_id", "2001"}, {"proxy_user_id", "2002"}}, text, -1, "2001"},
        {"pupil02", {}, local, -1, "2001"},
        {"pupil02", {}, "not json", -1, "2001"},
    };
    for (const auto& c : cases) {
        httplib::Params form = {{"type", "1"}, {"active", "7"}, {"content", c.content}};
        // The extra fields have names the form does not use yet, so inserting them repeats none.
        form.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(result(c.login, "/rest/activity/works.ashx", form) == 0, c.result == 0) << c.login << c.content;
        EXPECT_EQ(platform.db().selectOne("SELECT user_id FROM campaign_works ORDER BY id DESC LIMIT 1", {}),
                  c.author)
            << c.login;
    }
}

TEST_F(DemoCampaignWorksRoutesTest, TheAwardFollowsTheGiftOncePerGiver) {
    vqJson reply;
    // Tried before any flower was given, so the same request that succeeds below must fail here.
    EXPECT_NE(as("teacher.wang").get("/rest/activity/setaward.ashx?ua_id=32&act=1&type=1", &reply), 0);
    EXPECT_NE(reply.getInt("result", -1), 0) << "no gift yet";
    // This flower is what the award depends on; the same setaward request goes through right after
    // it.
    EXPECT_EQ(giveFlower("teacher.wang", 7, 32, 2002), 200);
    vqJson awarded;
    as("teacher.wang").get("/rest/activity/setaward.ashx?ua_id=32&act=1&type=1", &awarded);
    EXPECT_EQ(awarded.getInt("result", -1), 0);
    // A repeated flower is expected to give 600 once the award is set, while the flower test
    // above, which sets no award, expects 200 for a repeat.
    EXPECT_EQ(giveFlower("teacher.wang", 7, 32, 2002), 600) << "one flower per giver and work";
    vqJson again;
    as("teacher.wang").get("/rest/activity/setaward.ashx?ua_id=32&act=1&type=1", &again);
    // The award cannot be given a second time by the same teacher.
    EXPECT_NE(again.getInt("result", -1), 0);
    vqJson page;
    as("pupil01").post("/rest/activity/wklist.ashx", {{"p", "1"}, {"size", "20"}, {"active", "7"}}, &page);
    // Work 33 is withdrawn, so the total covers only 31 and 32.
    EXPECT_EQ(page.getObject("data", false)->getInt("total", 0), 2);
}

}  // namespace

namespace demo_statistics_test {

// A counts page as "id:works/members/classes/schools" per row; "refused" for a reply that is no page.
std::string Counts(vqJson& reply) {
    // In this reply data is the array of rows itself, not an object holding one. A failed result
    // or a missing array gives "refused", and an empty array gives an empty string.
    std::vector<vqJsonNode*>* rows = reply.getInt("result", -1) == 0 ? reply.getArray("data") : nullptr;
    if (!rows)
        return "refused";
    std::string text;
    for (vqJsonNode* node : *rows) {
        vqJson* row = node->getObject();
        // For class 601 with two works by two pupils this gives "601:2/2/1/1". A missing number
        // appears as -1 and so cannot match an expected count.
        text += (text.empty() ? "" : ",") + std::to_string(row->getInt("obj_id", -1)) + ":" +
                std::to_string(row->getInt("amount", -1)) + "/" + std::to_string(row->getInt("members", -1)) + "/" +
                std::to_string(row->getInt("cnt_class", -1)) + "/" + std::to_string(row->getInt("cnt_school", -1));
    }
    return text;
}

// Adds nothing to the base; it gives the statistics tests a suite name of their own.
class DemoCampaignStatisticsRoutesTest : public DemoCampaignRoutesTest {};

// Seeded: campaign 7 of teacher.wang with works 31 and 32 of class 601 (school 501, county 440106), 33
// withdrawn; campaign 10 of teacher.wang with works 35 and 36 of class 603 (school 502, county 440103);
// teacher.li administers school 501.
TEST_F(DemoCampaignStatisticsRoutesTest, CountsAreGroupedByTheAskedLevelForThoseWhoMaySeeIt) {
    // The level and parent choose the part to count, and group is the finer level to split it by.
    // Campaign 10 has its works in county 440103, so asking for 440106 is allowed but empty. For
    // teacher.li the own school 501 is empty too, while the foreign county is refused. A group
    // that is unknown, or coarser than the level, is refused as well.
    const struct {
        const char* login;
        const char* campaign;
        const char* level;
        const char* parent;
        const char* group;
        const char* size;
        const char* counts;
    } cases[] = {
        {"teacher.wang", "7", "", "0", "province", "100", "440000:2/2/1/1"},
        {"teacher.wang", "7", "school_id", "501", "class_id", "100", "601:2/2/1/1"},
        {"teacher.wang", "10", "city", "440100", "county", "100", "440103:2/2/1/1"},
        {"teacher.wang", "10", "county", "440106", "school_id", "100", ""},
        {"teacher.li", "10", "school_id", "501", "class_id", "100", ""},
        {"teacher.li", "10", "county", "440103", "school_id", "100", "refused"},
        {"pupil01", "7", "school_id", "501", "class_id", "100", "refused"},
        {"teacher.wang", "7", "", "0", "users", "100", "refused"},
        {"teacher.wang", "7", "class_id", "601", "school_id", "100", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.campaign + " " + c.level + " " + c.group);
        vqJson reply;
        as(c.login).post("/rest/activity/statictics.ashx",
                         {{"active", c.campaign}, {"p", "1"}, {"size", c.size}, {"parent_id", c.parent},
                          {"level", c.level}, {"group", c.group}},
                         &reply);
        // One comparison covers the ids, all four counts and the refusals.
        EXPECT_EQ(Counts(reply), c.counts);
    }
}

TEST_F(DemoCampaignStatisticsRoutesTest, AClassesPupilsAreSplitByWhetherTheyHandedInForItsTeachersOnly) {
    vqJson reply;
    as("teacher.wang").get("/rest/activity/api/classes/join?active=7&cls=601", &reply);
    ASSERT_EQ(reply.getInt("result", -1), 0);
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    // "y" holds the ids of the pupils who handed in a work, "n" those who did not.
    std::vector<vqJsonNode*>* submitted = data->getArray("y");
    std::vector<vqJsonNode*>* missing = data->getArray("n");
    // Stops the test on a null pointer before either list is read.
    ASSERT_TRUE(submitted && missing);
    ASSERT_EQ(submitted->size(), 2u);
    // The entries are bare numbers, not objects, and are expected in ascending order of user id.
    EXPECT_EQ((*submitted)[0]->getNumberAsInt64(), 2001);
    EXPECT_EQ((*submitted)[1]->getNumberAsInt64(), 2002);
    // With the two above this makes 15 pupils in the class. A withdrawn work does not count as
    // handed in, so pupil03 is among the 13.
    EXPECT_EQ(missing->size(), 13u) << "pupil03's work was withdrawn";
    vqJson refused;
    as("pupil01").get("/rest/activity/api/classes/join?active=7&cls=601", &refused);
    // The same request from a pupil of that class must fail; a reply without a result reads as 0
    // and would not pass.
    EXPECT_NE(refused.getInt("result", 0), 0);
}

}  // namespace demo_statistics_test
