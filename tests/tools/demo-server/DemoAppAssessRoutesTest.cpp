/*
 * Exercises the routes for an app's assessments, introduction and name on a demo platform with
 * seeded data. Requests go through users.as(), which names the signed-in user, and a result of 0
 * means success. The fixture's helpers read the count and the titles back through the routes
 * themselves, so a test can show that an accepted assessment changed them and a refused one did
 * not.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An app's detail and assessments over HTTP, as the seeded users: the blogs (1093) have three assessments.
class DemoAppAssessRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() makes gtest skip the test body, so no test runs against a
    // platform that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    void summary(vqJson* reply) {
        EXPECT_EQ(0, users.as("pupil02").post("/rest/appassess/summary.ashx?app_id=1093", {}, reply));
    }
    // The fallback of -1 keeps a missing count apart from a real count of 0.
    int assessments() {
        vqJson reply;
        summary(&reply);
        return reply.getChildInt("data", "cnt_score", -1);
    }
    int assess(const std::string& login, httplib::Params form) {
        return users.as(login).post("/rest/appassess/assess.ashx", form);
    }
    // The query holds the paging part and starts with &, as it is appended to the app's id. A
    // title shown as ? was missing from the reply, while an empty one was sent empty.
    std::vector<std::string> titles(const std::string& query) {
        vqJson reply;
        EXPECT_EQ(0, users.as("pupil02").post("/rest/appassess/replylist.ashx?app_id=1093" + query, {}, &reply));
        std::vector<std::string> out;
        if (std::vector<vqJsonNode*>* data = reply.getArray("data"))
            for (vqJsonNode* node : *data)
                out.push_back(node->getObject()->getString("title", "?"));
        return out;
    }

    vqtest::DemoPlatform platform;
    // This is built from the platform's address, so the platform has to be declared before it.
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// The summary adds the scores up and counts the assessments by stars; the list pages them newest first.
TEST_F(DemoAppAssessRoutesTest, TheSummaryAndTheListFollowTheAssessments) {
    vqJson seeded;
    summary(&seeded);
    vqJson* data = seeded.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("score", -1), 10 + 8 + 6);
    EXPECT_EQ(data->getInt("cnt_score", -1), 3);
    // Two points make a star: the scores 10, 8 and 6 are five, four and three stars, so levels 3
    // to 5 hold one each and the first two none.
    const std::vector<int> levels = {data->getInt("level_1", -1), data->getInt("level_2", -1),
                                     data->getInt("level_3", -1), data->getInt("level_4", -1),
                                     data->getInt("level_5", -1)};
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 1, 1, 1}));
    // Three assessments at two a page fill the first page and leave one for the second. A page
    // past the end is a success with an empty list.
    EXPECT_EQ(titles("&p=1&size=2"), (std::vector<std::string>{"Great for book reports", ""}));
    EXPECT_EQ(titles("&p=2&size=2"), std::vector<std::string>{"Nice"});
    EXPECT_EQ(titles("&p=3&size=2"), std::vector<std::string>{});

    // An app without assessments still gets a summary with zeros; missing fields would show up as
    // -1.
    vqJson none;
    EXPECT_EQ(0, users.as("pupil02").post("/rest/appassess/summary.ashx?app_id=1122", {}, &none));
    EXPECT_EQ(none.getChildInt("data", "cnt_score", -1), 0);
    EXPECT_EQ(none.getChildInt("data", "score", -1), 0);
}

// One assessment per user and app: a second one replaces the first, and the user reads back his own.
TEST_F(DemoAppAssessRoutesTest, AnAssessmentIsTheUsersOneAndIsReadBack) {
    EXPECT_EQ(0, assess("pupil02", {{"app_id", "1093"}, {"app_version", "3"}, {"score", "4"}, {"title", "Slow"}}));
    // The second assessment replaces the first as a whole. It has no title, so the old title Slow
    // must be gone too and not be kept beside the new comment.
    EXPECT_EQ(0, assess("pupil02", {{"app_id", "1093"}, {"app_version", "3"}, {"score", "8"},
                                   {"comment", "Faster now, 100% better"}}));
    vqJson mine;
    ASSERT_EQ(0, users.as("pupil02").get("/rest/appassess/myreply.ashx?app_id=1093&app_version=3", &mine));
    EXPECT_EQ(mine.getChildInt("data", "score", -1), 8);
    EXPECT_STREQ(mine.getObject("data", false)->getString("title", "?"), "");
    EXPECT_STREQ(mine.getObject("data", false)->getString("comment", "?"), "Faster now, 100% better");
    // Three seeded assessments and one of this pupil's make four; five would mean that the second
    // post was added as a new one.
    EXPECT_EQ(assessments(), 4);
    EXPECT_EQ(titles("&p=1&size=20").front(), "") << "the changed one is the newest";

    // Having no assessment is not an error: the route succeeds and only the score is absent, which
    // gives the fallback of -1.
    vqJson nobody;
    ASSERT_EQ(0, users.as("pupil07").get("/rest/appassess/myreply.ashx?app_id=1093&app_version=3", &nobody));
    EXPECT_EQ(nobody.getChildInt("data", "score", -1), -1) << "no assessment of his own yet";
}

// What a route refuses: no such app, pages out of range, scores outside one to ten, no text at all, texts too
// long, a version the app never had, and anyone without a session.
TEST_F(DemoAppAssessRoutesTest, BadRequestsAreRefusedAndChangeNothing) {
    const std::string longTitle(61, 'x');
    // The second row begins with a valid id, so an id must be refused for the text after the
    // number and not be read as 1093. The fifth row has neither title nor comment, while the other
    // rows carry one of them. Version 4 is refused for an app that is at version 3.
    const std::vector<httplib::Params> refused = {
        {{"app_id", "99999"}, {"app_version", "1"}, {"score", "6"}, {"title", "t"}},
        {{"app_id", "1093 OR 1=1"}, {"app_version", "1"}, {"score", "6"}, {"title", "t"}},
        {{"app_id", "1093"}, {"app_version", "3"}, {"score", "0"}, {"title", "t"}},
        {{"app_id", "1093"}, {"app_version", "3"}, {"score", "11"}, {"title", "t"}},
        {{"app_id", "1093"}, {"app_version", "3"}, {"score", "6"}},
        {{"app_id", "1093"}, {"app_version", "4"}, {"score", "6"}, {"title", "t"}},
        {{"app_id", "1093"}, {"app_version", "3"}, {"score", "6"}, {"title", longTitle}},
        {{"app_id", "1093"}, {"app_version", "3"}, {"score", "6"}, {"comment", std::string(1001, 'c')}},
    };
    for (const httplib::Params& form : refused)
        EXPECT_NE(0, assess("pupil02", form)) << form.begin()->second;
    // Still the three seeded ones, so none of the refused forms was stored.
    EXPECT_EQ(assessments(), 3);
    // Page 0, a size of 51, a page that is not a number, and no page at all: the last shows that
    // the route assumes no first page by default.
    for (const char* page : {"&p=0&size=20", "&p=1&size=51", "&p=x&size=20", "&size=20"}) {
        vqJson reply;
        EXPECT_NE(0, users.as("pupil02").post(std::string("/rest/appassess/replylist.ashx?app_id=1093") + page, {},
                                              &reply))
            << page;
    }
    // This client never signs in, so both reading the summary and posting an otherwise valid
    // assessment must fail.
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(0, stranger.post("/rest/appassess/summary.ashx?app_id=1093", {}));
    EXPECT_NE(0, stranger.post("/rest/appassess/assess.ashx", {{"app_id", "1093"}, {"app_version", "3"},
                                                               {"score", "6"}, {"title", "t"}}));
    EXPECT_EQ(assessments(), 3);
}

// The introduction: the app's name and version with its texts and pictures on this server.
TEST_F(DemoAppAssessRoutesTest, TheIntroductionCarriesTheAppsTextsAndPictures) {
    vqJson reply;
    ASSERT_EQ(0, users.as("pupil02").post("/rest/userapp/app_intro.ashx?appid=1093", {}, &reply));
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->getString("app_name", ""), "Blogs");
    EXPECT_EQ(data->getInt("app_version", 0), 3);
    EXPECT_STREQ(data->getString("app_provider", ""), "Quillan school platform");
    std::vector<vqJsonNode*>* pictures = data->getArray("app_imagelist");
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->size(), 3u);
    // The picture is given as a full address on this platform, which the client can load without
    // adding a host.
    EXPECT_EQ(std::string((*pictures)[0]->getObject()->getString("rsc", "")),
              platform.baseUrl() + "/rest/dl/chat-board.png");

    // This app has no texts or pictures, and the reply still carries the fields. The fallback ?
    // would show that app_produce was left out.
    vqJson bare;
    ASSERT_EQ(0, users.as("pupil02").post("/rest/userapp/app_intro.ashx?appid=1122", {}, &bare));
    EXPECT_STREQ(bare.getObject("data", false)->getString("app_produce", "?"), "");
    EXPECT_NE(bare.getObject("data", false)->getArray("app_imagelist"), nullptr) << "an empty list, not none";
    EXPECT_NE(0, users.as("pupil02").post("/rest/userapp/app_intro.ashx?appid=0", {}));
}

}  // namespace

namespace {

// The partner sign-in asks an app's name; an app the platform does not list has no "app".
TEST(DemoAppInfoRoute, NamesTheAppsOfTheList) {
    // The platform is started before the users are created, since they need its address.
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
    vqJson reply;
    // Here the id travels in the form as app_id, while the introduction route takes it in the
    // query as appid.
    ASSERT_EQ(0, users.as("pupil02").post("/rest/userapp/appinfo.ashx", {{"app_id", "1093"}, {"deviceIdx", "2"}},
                                          &reply));
    EXPECT_STREQ(reply.getObject("app", false)->getString("app_name", ""), "Blogs");
    vqJson none;
    EXPECT_NE(0, users.as("pupil02").post("/rest/userapp/appinfo.ashx", {{"app_id", "4242"}}, &none));
    // Passing false makes getObject() return null for a missing object, so this tells an absent
    // app from an empty one.
    EXPECT_EQ(none.getObject("app", false), nullptr);
}

}  // namespace
