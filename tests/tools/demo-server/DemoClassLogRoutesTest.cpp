/*
 * Reads and removes class-log entries over HTTP and checks which seeded users may do so. Reads go
 * through page(), which signs in anew on each call and folds the reply into one vector, so a table
 * can state ids and refusals alike. gtest builds a new fixture, and with it a new platform object,
 * for each test.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kListPath = "/classtools/rest/blog/gettalent.ashx";

// The class log as its readers page through it, signed in as the seeded users.
class DemoClassLogRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running against a platform that did not
    // start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The talent ids of the page, or {-result} when it is refused.
    std::vector<int> page(const std::string& login, const std::string& password,
                          const httplib::Params& form) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, password)) << login;
        vqJson reply;
        user.post(kListPath, form, &reply);
        // A refusal with result 1 comes back as {-1}, while a granted but empty page comes back as
        // {}.
        if (reply.getInt("result", -1) != 0)
            return {-reply.getInt("result", -1)};
        std::vector<int> ids;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (size_t i = 0; data && i < data->size(); ++i)
            ids.push_back((*data)[i]->value.object->getInt("talent_id", 0));
        return ids;
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoClassLogRoutesTest, OnlyTheClassesTeachersPupilsAndParentsReadItsLog) {
    struct Case {
        const char* login;
        const char* password;
        httplib::Params form;
        std::vector<int> ids;
    };
    // The class has logs 3, 2 and 1, so page 2 of size 2 holds just log 1, and tag 40 leaves out
    // log 2. Readers from outside the class get an empty page rather than a refusal; the malformed
    // class_id is what gets refused.
    const Case cases[] = {
        {"teacher.wang",
         "teach123",
         {{"class_id", "[601]"}, {"page_index", "1"}, {"page_size", "20"}},
         {3, 2, 1}},
        {"pupil01", "pupil123", {{"page_index", "1"}, {"page_size", "20"}}, {3, 2, 1}},
        {"parent01", "parent123", {{"tag", "40"}, {"page_index", "1"}, {"page_size", "20"}}, {3, 1}},
        {"teacher.wang", "teach123", {{"page_index", "2"}, {"page_size", "2"}}, {1}},
        {"teacher.li", "teach123", {{"class_id", "[601]"}, {"page_index", "1"}}, {}},
        {"pupil16", "pupil123", {{"page_index", "1"}}, {}},
        {"teacher.wang", "teach123", {{"class_id", "601; DROP"}}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + std::to_string(c.form.size()));
        EXPECT_EQ(page(c.login, c.password, c.form), c.ids);
    }
}

TEST_F(DemoClassLogRoutesTest, OnlyItsAuthorTakesALogBack) {
    vqtest::DemoPlatformUser colleague(platform.baseUrl());
    ASSERT_TRUE(colleague.signIn("teacher.li", "teach123"));
    vqJson refused;
    // The colleague tries while log 3 still exists. The defaults differ on purpose of the check: a
    // reply without a result reads as 0 here and as -1 for the author, so it fails both
    // expectations.
    colleague.get("/classtools/rest/blog/removetalent.ashx?talent_id=3", &refused);
    EXPECT_NE(refused.getInt("result", 0), 0);
    vqtest::DemoPlatformUser author(platform.baseUrl());
    ASSERT_TRUE(author.signIn("teacher.wang", "teach123"));
    vqJson taken;
    author.get("/classtools/rest/blog/removetalent.ashx?talent_id=3", &taken);
    EXPECT_EQ(taken.getInt("result", -1), 0);
    EXPECT_EQ(page("teacher.wang", "teach123", {{"page_index", "1"}}), (std::vector<int>{2, 1}));
}

}  // namespace
