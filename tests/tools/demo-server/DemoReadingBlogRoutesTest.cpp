#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNotAllowed = 10301;
constexpr int kNotFound = 10404;

// The seeded reading blogs of book 301: 61 of pupil02 (recommended, collected by him), 62 of pupil03
// (tutor-recommended), 63 of pupil04, 64 private of pupil03; 65 of pupil02 is about book 302. All are of
// class 601 in school 501.
class DemoReadingBlogRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The ids of a list reply, or the refusal's result negated.
    std::vector<int> list(const std::string& login, httplib::Params form) {
        if (form.find("page_size") == form.end())
            form.emplace("page_size", "20");
        if (form.find("page_index") == form.end())
            form.emplace("page_index", "1");
        vqJson reply;
        const int result = users.as(login).post("/reader/react/gettalent.ashx", form, &reply);
        if (result != 0)
            return {-result};
        std::vector<int> ids;
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getInt("talent_id", 0));
        return ids;
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoReadingBlogRoutesTest, ListsShowWhatTheUserMayReadByBookAndChannel) {
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        std::vector<int> ids;
    } const cases[] = {
        {"one book's newest", "pupil01", {{"type", "301"}, {"tag", "1"}}, {63, 62, 61}},
        {"one book's recommended", "pupil01", {{"type", "301"}, {"tag", "8"}}, {61}},
        {"one book's tutor-recommended", "pupil01", {{"type", "301"}, {"tag", "256"}}, {62}},
        {"the own reading blogs, private too", "pupil03", {{"user_id", "2003"}}, {64, 62}},
        {"another's, public only", "pupil01", {{"user_id", "2003"}}, {62}},
        {"the favourites", "pupil02", {{"collect", "1"}}, {61}},
        {"another's favourites are none of his", "pupil01", {{"collect", "1"}}, {}},
        {"a class", "pupil01", {{"class_id", "[601]"}, {"tag", "1"}}, {65, 63, 62, 61}},
        {"one reading blog", "pupil01", {{"talent_id", "62"}}, {62}},
        {"another's private one by id", "pupil01", {{"talent_id", "64"}}, {}},
        {"a second page", "pupil01", {{"type", "301"}, {"page_index", "2"}, {"page_size", "2"}}, {61}},
        {"a page out of range", "pupil01", {{"page_index", "0"}}, {-1}},
        {"a book that is no number", "pupil01", {{"type", "301 OR 1=1"}}, {-kNotAllowed}},
        {"classes that are no list", "pupil01", {{"class_id", "601 OR 1=1"}}, {-kNotAllowed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list(c.login, c.form), c.ids);
    }
}

TEST_F(DemoReadingBlogRoutesTest, ListedItemsCarryTheBookAndTheUsersCollection) {
    vqJson reply;
    ASSERT_EQ(users.as("pupil02").post("/reader/react/gettalent.ashx",
                                       {{"talent_id", "61"}, {"page_index", "1"}, {"page_size", "20"}}, &reply),
              0);
    vqJson* item = reply.getArray("data")->at(0)->getObject();
    EXPECT_EQ(item->getInt("type", 0), 301);
    EXPECT_EQ(item->getInt("is_collect", 0), 1);
    EXPECT_EQ(item->getInt("cnt_collect", 0), 1);
    vqJson title;
    ASSERT_TRUE(title.parse(item->getString("title", "")));
    EXPECT_EQ(std::string(title.getString("book", "")), "Charlotte's Web");
    EXPECT_EQ(std::string(title.getString("title", "")), "A pig and a spider");
}

TEST_F(DemoReadingBlogRoutesTest, BodiesAndViewsOnlyOfReadableReadingBlogsAndOnlyWithASession) {
    vqJson body;
    ASSERT_EQ(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=63", &body), 0);
    EXPECT_NE(std::string(body.getString("msg", "")).find("Templeton"), std::string::npos);
    EXPECT_EQ(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=64"), kNotFound);
    EXPECT_EQ(users.as("pupil03").get("/reader/react/cont.ashx?talent_id=64"), 0);
    EXPECT_NE(users.as("pupil01").get("/reader/react/cont.ashx?talent_id=abc"), 0);
    ASSERT_EQ(users.as("pupil01").get("/reader/react/view.ashx?talent_id=63"), 0);
    vqJson reply;
    ASSERT_EQ(users.as("pupil01").post("/reader/react/gettalent.ashx",
                                       {{"talent_id", "63"}, {"page_index", "1"}, {"page_size", "20"}}, &reply),
              0);
    EXPECT_EQ(reply.getArray("data")->at(0)->getObject()->getInt("cnt_view", 0), 1);
    EXPECT_EQ(users.as("pupil01").get("/reader/react/view.ashx?talent_id=64"), kNotFound);
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(stranger.get("/reader/react/cont.ashx?talent_id=63"), 0);
    EXPECT_NE(stranger.post("/reader/react/gettalent.ashx", {{"page_index", "1"}, {"page_size", "20"}}), 0);
}

}  // namespace
