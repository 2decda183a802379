#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNotAllowed = 10301;
constexpr int kNotFound = 10404;

// The seeded blogs: 41 private of pupil01, 42 public of pupil02, 43 private of pupil03, 44 removed, 45
// recommended of teacher.wang, 46 public of pupil03, 47 public of pupil04; pupil02 follows teacher.wang and
// pupil03 collected 45.
class DemoBlogRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The ids of a list reply, or the refusal's result negated.
    std::vector<int> list(const std::string& login, httplib::Params form) {
        if (form.find("page_size") == form.end())
            form.emplace("page_size", "20");
        vqJson reply;
        const int result = users.as(login).post("/rest/blog/gettalent.ashx", form, &reply);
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

TEST_F(DemoBlogRoutesTest, ListsShowWhatTheUserMayReadByTheQuery) {
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        std::vector<int> ids;
    } const cases[] = {
        {"the public blogs", "pupil01", {{"tag", "1"}}, {47, 46, 45, 42}},
        {"the recommended ones", "pupil01", {{"tag", "8"}}, {45}},
        {"the own blogs, private too", "pupil01", {{"user_id", "2001"}, {"tag", "3"}}, {41}},
        {"another's blogs, public only", "pupil01", {{"user_id", "2003"}, {"tag", "3"}}, {46}},
        {"the followed writers", "pupil02", {{"follow", "1"}}, {45}},
        {"another user's followed writers", "pupil01", {{"user_id", "2002"}, {"follow", "1"}}, {-kNotAllowed}},
        {"the favourites", "pupil03", {{"collect", "1"}}, {45}},
        {"a class", "pupil01", {{"class_id", "[601]"}, {"tag", "1"}}, {47, 46, 42}},
        {"one blog", "pupil01", {{"talent_id", "46"}}, {46}},
        {"another's private blog by id", "pupil01", {{"talent_id", "43"}}, {}},
        {"a second page", "pupil01", {{"tag", "1"}, {"page_index", "2"}, {"page_size", "3"}}, {42}},
        {"a page out of range", "pupil01", {{"page_index", "0"}}, {-1}},
        {"classes that are no list", "pupil01", {{"class_id", "601 OR 1=1"}}, {-kNotAllowed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.login, c.form), c.ids) << c.name;
}

TEST_F(DemoBlogRoutesTest, TheBodyAndTheViewOfABlogAreForThoseWhoMayReadIt) {
    vqJson reply;
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/cont.ashx?talent_id=46", &reply), 0);
    EXPECT_NE(std::string(reply.getString("msg", "")).find("The rain taps"), std::string::npos);
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/cont.ashx?talent_id=43"), kNotFound);
    EXPECT_EQ(users.as("pupil03").get("/rest/blog/cont.ashx?talent_id=43"), 0) << "the writer reads it";
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/view.ashx?talent_id=46"), 0);
    EXPECT_EQ(users.as("pupil01").get("/rest/blog/view.ashx?talent_id=44"), kNotFound);
    EXPECT_EQ(platform.db().selectOne("SELECT cnt_view FROM blog WHERE id = 46", {}), "4");
}

TEST_F(DemoBlogRoutesTest, LabelsAnswerEveryWriterAskedAndRefuseAnythingButAListOfIds) {
    vqJson reply;
    EXPECT_EQ(users.as("pupil01").postBody("/Users/Labels?appId=1093", "[1001,2002,1001]", "application/json",
                                           &reply),
              0);
    ASSERT_NE(reply.getArray("data"), nullptr);
    EXPECT_EQ(reply.getArray("data")->size(), 3u);
    EXPECT_NE(users.as("pupil01").postBody("/Users/Labels?appId=1093", R"({"a":1})", "application/json"), 0);
}

}  // namespace
