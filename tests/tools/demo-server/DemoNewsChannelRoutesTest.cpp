/*
 * Signs demo users in to a running platform, posts forms to its /edunews routes and compares the
 * result codes and the JSON replies with what each user's rights allow. GoogleTest builds a new
 * fixture for each test, and a request goes through a DemoPlatformUser made from that fixture's
 * base URL. Most tests walk a table of cases, with a new sign-in per case or a few sessions kept
 * open. Cases of one test share the platform, so what one case saves or deletes is there for the
 * next. Where articles are written, some tests also read the stored row through platform.db().
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The channel news over HTTP: the manager role and the waiting articles of the own channel, the channels with
// what the asking user follows, and the channels still being built for the user's school.
class DemoNewsChannelRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test sends requests to a
    // platform that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Each call signs in with a user of its own, so two calls in one test share no session. The
    // checks are EXPECTs because a failed sign-in should still be reported with its login while
    // the caller goes on to examine the reply.
    void Ask(const std::string& login, const std::string& password, const std::string& path, vqJson* reply) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, password)) << login;
        EXPECT_EQ(user.post(path, {}, reply), 0) << path;
    }
    // "id:followed:new" of every channel of a relation reply.
    static std::vector<std::string> Relations(vqJson& reply) {
        // A field that the reply lacks turns into -1, so it shows up in the compared string
        // instead of passing for 0: channel 7, followed and with news, gives "7:1:1", and without
        // its hasnew field "7:1:-1". A reply without the data array gives an empty vector.
        std::vector<std::string> channels;
        if (std::vector<vqJsonNode*>* data = reply.getArray("data"))
            for (vqJsonNode* node : *data)
                if (vqJson* channel = node->getObject())
                    channels.push_back(std::to_string(channel->getInt("channel_id", -1)) + ":" +
                                       std::to_string(channel->getInt("attention", -1)) + ":" +
                                       std::to_string(channel->getInt("hasnew", -1)));
        return channels;
    }

    // Built before SetUp runs and destroyed after the test body, so it outlives the users that the
    // tests create as locals from its base URL.
    vqtest::DemoPlatform platform;
};

TEST_F(DemoNewsChannelRoutesTest, OnlyAChannelsManagerIsToldOfArticlesWaitingForAudit) {
    vqJson manager;
    Ask("teacher.li", "teach123", "/edunews/getNewsLogin.ashx", &manager);
    // The object must be there before its fields are read, hence the ASSERT below. The -1 defaults
    // differ from each expected number, so a field left out of the reply cannot pass for a right
    // answer.
    vqJson* data = manager.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("hasmanager_role", -1), 1);
    EXPECT_EQ(data->getInt("manager_channel_id", -1), 7);
    // The deleted article waits for nobody.
    EXPECT_EQ(data->getInt("audit_news_cnt", -1), 1);

    vqJson pupil;
    Ask("pupil01", "pupil123", "/edunews/getNewsLogin.ashx", &pupil);
    data = pupil.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("hasmanager_role", -1), 0);
    // For a user who manages nothing the count has to be absent from the reply; a count of 0 would
    // fail here.
    EXPECT_EQ(data->findNode("audit_news_cnt", false), nullptr);
}

// The same request gives each user a different answer: the pupil follows both channels and has
// news in 7 only, while the parent follows just 12. The vectors are compared element by element,
// so the order of the channels in the reply counts too.
TEST_F(DemoNewsChannelRoutesTest, EachUserSeesWhatTheyFollow) {
    struct Case {
        const char* login;
        const char* password;
        std::vector<std::string> channels;
    } const cases[] = {
        {"pupil01", "pupil123", {"7:1:1", "12:1:0"}},
        {"parent01", "parent123", {"7:0:0", "12:1:0"}},
    };
    for (const Case& c : cases) {
        vqJson reply;
        Ask(c.login, c.password, "/edunews/getUserChannelRelation.ashx", &reply);
        EXPECT_EQ(Relations(reply), c.channels) << c.login;
    }
    // Only the number of entries is checked for this list, not which channels they are.
    vqJson plans;
    Ask("pupil01", "pupil123", "/edunews/getRecChannelListByUser.ashx", &plans);
    std::vector<vqJsonNode*>* data = plans.getArray("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->size(), 2u);
}

TEST_F(DemoNewsChannelRoutesTest, WithoutASessionNothingIsAnswered) {
    // This user never calls signIn, so the posts below carry no session. Any result other than 0
    // counts as a refusal, whatever its code.
    vqtest::DemoPlatformUser nobody(platform.baseUrl());
    for (const char* path : {"/edunews/getNewsLogin.ashx", "/edunews/getUserChannelRelation.ashx",
                             "/edunews/getRecChannelListByUser.ashx"})
        EXPECT_NE(nobody.post(path, {}), 0) << path;
}

}  // namespace

namespace {

// Who may save an article where: a column that takes contributions for everybody, a closed column only for
// the channel's manager, a home-page column or a column of another channel for nobody; changing an article
// is for its author and the channel's manager.
TEST_F(DemoNewsChannelRoutesTest, ArticlesAreSavedOnlyWhereTheWriterMay) {
    // Result 0 means saved and 2 means refused. Column 71 takes the pupil's article, 72 refuses
    // the pupil but takes the manager's, and 73 refuses even the manager. Column 71 sent with
    // channel 12 is refused because the column belongs to channel 7.
    struct Case {
        const char* login;
        const char* password;
        const char* channel;
        const char* column;
        int result;
    } cases[] = {
        {"pupil01", "pupil123", "7", "71", 0},     {"pupil01", "pupil123", "7", "72", 2},
        {"teacher.li", "teach123", "7", "72", 0},  {"teacher.li", "teach123", "7", "73", 2},
        {"teacher.li", "teach123", "12", "71", 2}, {"teacher.wang", "teach123", "12", "121", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.column);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        // A failed sign-in ends the whole test here, since the result of the post below would then
        // say nothing about the writer's rights.
        ASSERT_TRUE(user.signIn(c.login, c.password));
        vqJson reply;
        EXPECT_EQ(
            user.post("/edunews/addNewInfo.ashx",
                      {{"chaid", c.channel}, {"colid", c.column}, {"range", "63"}, {"title", "T"}}, &reply),
            c.result);
    }

    // The second half needs an article with a known author, so pupil02 adds one to the open column
    // and pupil03 then tries to change it.
    vqtest::DemoPlatformUser author(platform.baseUrl());
    ASSERT_TRUE(author.signIn("pupil02", "pupil123"));
    vqJson added;
    ASSERT_EQ(author.post("/edunews/addNewInfo.ashx",
                          {{"chaid", "7"}, {"colid", "71"}, {"range", "1"}, {"title", "A"}}, &added),
              0);
    // A successful save returns the new article's id in "msg". With an empty id, the updates and
    // the SELECT below would say nothing about this article, so the test stops.
    const std::string id = added.getString("msg", "");
    ASSERT_FALSE(id.empty());
    // Both users send this one form. The author's success after the other pupil's refusal shows
    // that the form itself was acceptable and that the sender made the difference.
    const httplib::Params change{
        {"chaid", "7"}, {"colid", "71"}, {"newsid", id}, {"range", "1"}, {"title", "B"}};
    vqtest::DemoPlatformUser other(platform.baseUrl());
    ASSERT_TRUE(other.signIn("pupil03", "pupil123"));
    EXPECT_EQ(other.post("/edunews/updateNewsInfo.ashx", change), 2);
    EXPECT_EQ(author.post("/edunews/updateNewsInfo.ashx", change), 0);
    // The title is read from the table, because a result of 0 alone would not show that the change
    // was stored.
    EXPECT_EQ(platform.db().selectOne("SELECT title FROM news_channel_articles WHERE news_id = ?", {id}),
              "B");
    // A title beyond its bound is refused.
    EXPECT_EQ(
        author.post("/edunews/addNewInfo.ashx",
                    {{"chaid", "7"}, {"colid", "71"}, {"range", "1"}, {"title", std::string(201, 'x')}}),
        1);
}

}  // namespace

// A release by the channel's manager goes out at once, a contributor's waits for the audit ("msg" 1); only
// the manager releases in another user's name or edits a released or waiting article of his channel.
TEST_F(DemoNewsChannelRoutesTest, ReleasesGoOutOrWaitByWhoSendsThem) {
    // Both sessions stay open for the whole test: the table below points to them, and the steps
    // after it switch between the two users on one article.
    vqtest::DemoPlatformUser manager(platform.baseUrl());
    ASSERT_TRUE(manager.signIn("teacher.li", "teach123"));
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    const httplib::Params article{{"chaid", "7"}, {"colid", "71"}, {"range", "7"}, {"title", "Fair"}};
    // Joins the status and the creator into one string, so "1:2001" is an article that is out and
    // belongs to user 2001. Articles are looked up by title, so each case needs a title of its
    // own. The last argument is the answer when no row matches, which is what a refused release
    // has to leave.
    auto stateOf = [&](const std::string& title) {
        return platform.db().selectOne(
            "SELECT news_status || ':' || creator_id FROM news_channel_articles WHERE title = ?", {title},
            "");
    };
    // A null creator means that no creatorid field is sent and the article belongs to the sender.
    // The manager may name user 2001, which stores "1:2001". The pupil naming 1002 gets 2, and an
    // id of no user gets 1 even for the manager.
    struct Case {
        vqtest::DemoPlatformUser* user;
        const char* title;
        const char* creator;
        int result;
        const char* msg;
        const char* stored;
    } cases[] = {
        {&manager, "By the manager", nullptr, 0, "0", "1:1002"},
        {&pupil, "By a pupil", nullptr, 0, "1", "0:2001"},
        {&manager, "For a pupil", "2001", 0, "0", "1:2001"},
        {&pupil, "In another's name", "1002", 2, "", ""},
        {&manager, "For nobody", "999999", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // httplib::Params is a multimap, so emplacing a title beside the one copied from the
        // article would send two. The old one has to be erased first.
        httplib::Params form = article;
        form.erase("title");
        form.emplace("title", c.title);
        // Without a creator the field stays out of the form altogether; a null pointer could not
        // be turned into a string.
        if (c.creator)
            form.emplace("creatorid", c.creator);
        vqJson reply;
        EXPECT_EQ(c.user->post("/edunews/addNewInfoRelease.ashx", form, &reply), c.result);
        // "msg" tells whether the article went out or waits, which has a meaning only for an
        // accepted release; the empty msg of the refused rows is not compared.
        if (c.result == 0) {
            EXPECT_STREQ(reply.getString("msg", ""), c.msg);
        }
        // Checked for refused cases as well, where the empty string shows that no article with
        // that title was stored.
        EXPECT_EQ(stateOf(c.title), c.stored);
    }

    // Takes up the article that the "By a pupil" case above left waiting with status 0, so the
    // steps below depend on that loop having run.
    const std::string waiting = platform.db().selectOne(
        "SELECT news_id FROM news_channel_articles WHERE title = 'By a pupil'", {}, "");
    httplib::Params change{{"chaid", "7"}, {"colid", "71"},      {"newsid", waiting},
                           {"range", "7"}, {"title", "Audited"}, {"mchaid", "7"}};
    // The order of these steps matters, since each rests on the status the article has by then. At
    // status 0 the pupil may not release it, and updateNewsInfoStatus2 refuses even the manager.
    // The manager's updateNewsInfoStatus1 then moves it to 1.
    EXPECT_EQ(pupil.post("/edunews/updateNewsInfoStatus1.ashx", change), 2);
    EXPECT_EQ(manager.post("/edunews/updateNewsInfoStatus2.ashx", change), 2) << "it is not out yet";
    EXPECT_EQ(manager.post("/edunews/updateNewsInfoStatus1.ashx", change), 0);
    // The manager's edit changes title and status but not the owner: the creator is still 2001.
    EXPECT_EQ(stateOf("Audited"), "1:2001");
    change.erase("title");
    change.emplace("title", "Changed");
    // With status 1 the author can no longer change the article through the release route, while
    // updateNewsInfoStatus2, refused before, now works for the manager.
    EXPECT_EQ(pupil.post("/edunews/updateNewsInfoRelease.ashx", change), 2) << "it is out already";
    EXPECT_EQ(manager.post("/edunews/updateNewsInfoStatus2.ashx", change), 0);
    EXPECT_EQ(stateOf("Changed"), "1:2001");
}

// The audit counts of a channel go to its manager only; the own counts are the asking user's.
TEST_F(DemoNewsChannelRoutesTest, CountsAreToldOnlyToWhomTheyBelong) {
    // Asking about a channel one does not manage is no error: the request still gives 0, with the
    // role and the three counts at 0. teacher.li gets 1 pending, 2 passed and 1 failed for channel
    // 7, but only zeros for 12.
    struct Case {
        const char* login;
        const char* password;
        const char* channel;
        int role, pending, passed, failed;
    } cases[] = {{"teacher.li", "teach123", "7", 1, 1, 2, 1},
                 {"teacher.li", "teach123", "12", 0, 0, 0, 0},
                 {"teacher.wang", "teach123", "7", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.channel);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, c.password));
        vqJson reply;
        ASSERT_EQ(user.post("/edunews/getAuditNewsStatistics.ashx", {{"mchaid", c.channel}}, &reply), 0);
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        // The zeros must really be sent: a field left out would read as -1 and fail.
        EXPECT_EQ(data->getInt("manager_role", -1), c.role);
        EXPECT_EQ(data->getInt("pending_approval_cnt", -1), c.pending);
        EXPECT_EQ(data->getInt("pass_cnt", -1), c.passed);
        EXPECT_EQ(data->getInt("fail_cnt", -1), c.failed);
    }
    // This request names no user or channel, so the counts can only follow from the session. A
    // user without articles or collected ones gets zeros.
    struct Own {
        const char* login;
        int created, collected;
    } owners[] = {{"teacher.li", 2, 2}, {"teacher.wang", 3, 1}, {"pupil01", 0, 0}};
    for (const Own& o : owners) {
        SCOPED_TRACE(o.login);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        // The first letter of the login chooses the password: "pupil01" begins with 'p' and takes
        // pupil123, the teachers take teach123. A login of another kind added to the table would
        // need this line changed.
        ASSERT_TRUE(user.signIn(o.login, o.login[0] == 'p' ? "pupil123" : "teach123"));
        vqJson reply;
        ASSERT_EQ(user.post("/edunews/getMyNewStatistics.ashx", {}, &reply), 0);
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getInt("create_cnt", -1), o.created);
        EXPECT_EQ(data->getInt("collect_cnt", -1), o.collected);
    }
}

// An author's unpublished articles are the author's alone: another user can neither read nor delete them.
TEST_F(DemoNewsChannelRoutesTest, OwnArticlesAnswerOnlyTheirAuthor) {
    // Reading another's article is refused with 4 and deleting it with 2. The author's own delete
    // of cn-105 stands last because the author's successful read of it needs the article to be
    // still there. cn-101, read through getNewsDetailByID, is open to teacher.zhao too.
    struct Case {
        const char* login;
        const char* path;
        const char* newsId;
        int result;
    } cases[] = {
        {"teacher.wang", "/edunews/getOutlineNewsDetailByID.ashx", "cn-105", 4},
        {"teacher.wang", "/edunews/delDraftByCreaterId.ashx", "cn-105", 2},
        {"teacher.wang", "/edunews/delNewsInfByCreaterId.ashx", "cn-107", 2},
        {"teacher.li", "/edunews/getOutlineNewsDetailByID.ashx", "cn-105", 0},
        {"teacher.li", "/edunews/getReviewNewsDetailByID.ashx", "cn-102", 0},
        {"teacher.zhao", "/edunews/getReviewNewsDetailByID.ashx", "cn-102", 4},
        {"teacher.zhao", "/edunews/getNewsDetailByID.ashx", "cn-101", 0},
        {"teacher.li", "/edunews/delDraftByCreaterId.ashx", "cn-105", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.path);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, "teach123"));
        vqJson reply;
        // The code is taken from the reply itself, with -1 for a reply that has no result, so an
        // answer that could not be read fails each row.
        user.post(c.path, {{"newsid", c.newsId}}, &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
    }
    vqtest::DemoPlatformUser author(platform.baseUrl());
    ASSERT_TRUE(author.signIn("teacher.wang", "teach123"));
    // The list routes take a state in action, a page number and a page size; total is read from
    // the data object.
    vqJson page;
    ASSERT_EQ(author.post("/edunews/getMyNewsInfList.ashx",
                          {{"action", "unpassed"}, {"pidx", "1"}, {"psize", "10"}}, &page),
              0);
    vqJson* data = page.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("total", -1), 1);
    vqJson unknown;
    author.post("/edunews/getMyNewsInfList.ashx", {{"action", "all"}, {"pidx", "1"}, {"psize", "10"}},
                &unknown);
    // Here the default is 0, not -1 as above, so that a reply without a result counts as success
    // and fails the check. An action that names no list must be refused explicitly.
    EXPECT_NE(unknown.getInt("result", 0), 0) << "a state of no list";
}

// The audit lists of a channel answer its manager only, by state and, when asked, by column; the manager
// also reads a refused article of the channel in its review view.
TEST_F(DemoNewsChannelRoutesTest, AuditListsAnswerOnlyTheChannelsManager) {
    // A total of -1 stands for a reply without a total, as expected of refusals. An allowed list
    // with nothing in it is different: column 72 gives result 0 and total 0. The state "outline"
    // is refused with 1 even for the manager, and a channel the user does not manage with 2.
    struct Case {
        const char* login;
        const char* path;
        std::vector<std::pair<std::string, std::string>> form;
        int result, total;
    } cases[] = {
        {"teacher.li", "/edunews/getAuditNewsInfoList.ashx", {{"mchaid", "7"}}, 0, 1},
        {"teacher.li", "/edunews/getMyAuditNewsInfList.ashx", {{"mchaid", "7"}, {"action", "passed"}}, 0, 2},
        {"teacher.li",
         "/edunews/getMyAuditNewsInfList.ashx",
         {{"mchaid", "7"}, {"action", "unpassed"}},
         0,
         1},
        {"teacher.li", "/edunews/getAuditNewsInfoList.ashx", {{"mchaid", "7"}, {"colid", "72"}}, 0, 0},
        {"teacher.li",
         "/edunews/getMyAuditNewsInfList.ashx",
         {{"mchaid", "7"}, {"action", "outline"}},
         1,
         -1},
        {"teacher.li", "/edunews/getAuditNewsInfoList.ashx", {{"mchaid", "12"}}, 2, -1},
        {"teacher.wang", "/edunews/getAuditNewsInfoList.ashx", {{"mchaid", "7"}}, 2, -1},
    };
    for (const Case& c : cases) {
        // Uses the last form field to tell apart rows with the same user and route, such as
        // "passed" and "unpassed". Each row therefore needs at least one field, since back() on an
        // empty vector is undefined.
        SCOPED_TRACE(std::string(c.login) + " " + c.path + " " + c.form.back().second);
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, "teach123"));
        httplib::Params form(c.form.begin(), c.form.end());
        // Paging is the same for all rows and is added here; no row brings its own pidx or psize,
        // which the multimap would keep as a second value.
        form.insert({{"pidx", "1"}, {"psize", "10"}});
        vqJson reply;
        user.post(c.path, form, &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        vqJson* data = reply.getObject("data", false);
        // A reply without data and one whose data lacks a total both come out as -1, so refused
        // rows need no branch of their own.
        EXPECT_EQ(data ? data->getInt("total", -1) : -1, c.total);
    }
    struct Reader {
        const char* login;
        int result;
    } readers[] = {{"teacher.li", 0}, {"teacher.zhao", 4}};
    // The form names only the article and no channel, yet the manager gets it and another teacher
    // is answered with 4.
    for (const Reader& r : readers) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(r.login, "teach123"));
        vqJson reply;
        user.post("/edunews/getReviewNewsDetailByID.ashx", {{"newsid", "cn-104"}}, &reply);
        EXPECT_EQ(reply.getInt("result", -1), r.result) << r.login;
    }
}
