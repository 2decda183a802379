#include "app/policies/vqPolicies.h"

#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Module 7 ("survey") with permission 70 ("publish") of values 1, 2 and 3.
constexpr const char* kMeta =
    R"({"result":0,"data":[{"mod_id":7,"mod_name":"问卷","mod_en_name":"survey","spi":[
    {"perm_id":70,"perm_name":"发布","perm_en_name":"publish","perm_vals":{"val":[{"id":1},{"id":2},{"id":3},{"id":0}]}},
    {"perm_id":71,"perm_name":"","perm_vals":{"val":[{"id":1}]}}]},
    {"mod_id":8,"mod_name":"","spi":[]}],
  "data_edu":[{"mod_id":9,"mod_name":"教务","mod_en_name":"edu","spi":[
    {"perm_id":90,"perm_name":"排课","perm_en_name":"plan","perm_vals":{"val":[{"id":4}]}}]}]})";

std::string policy(const std::string& grants, const std::string& courses = "[5,7]") {
    return R"({"result":0,"area":{"version":12},"course":)" + courses + R"(,"data":)" + grants +
           R"(,"data_edu":[{"mod_id":9,"perm_id":90,"perm_policy":1,"perm_val":4}]})";
}

class PoliciesTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        userRole = 3;
        policies = new vqPolicies(sharedHost);
    }
    void TearDown() override {
        policies->release();
        ZoneTestFixture::TearDown();
    }
    std::string fileOf(const char* name) {
        return "quillan/share/user/" + std::to_string(userId) + "/" + name;
    }
    bool exists(const char* name) { return std::filesystem::exists(home.root() / fileOf(name)); }
    void load(const std::string& policyText) {
        home.writeFile(fileOf("metapolicy.json"), kMeta);
        home.writeFile(fileOf("policy.json"), policyText);
        ASSERT_TRUE(policies->LoadMetaPolicy());
        ASSERT_TRUE(policies->LoadPolicy());
    }
    static std::vector<int> valuesOf(const std::vector<vqPolicies::HeldValue>& held) {
        std::vector<int> values;
        for (const vqPolicies::HeldValue& value : held)
            values.push_back(value.valueId);
        return values;
    }

    vqPolicies* policies = nullptr;
};

TEST_F(PoliciesTest, GrantsSelectValuesByTheirPolicy) {
    struct Case {
        std::string grant;
        std::vector<int> held;
    } cases[] = {
        {R"({"mod_id":7,"perm_id":70,"perm_policy":1,"perm_val":2})", {2}},
        {R"({"mod_id":7,"perm_id":70,"perm_policy":2,"perm_val":3})", {1, 2}},
        {R"({"mod_id":7,"perm_id":70,"perm_policy":3,"perm_val":3})", {}},
        {R"({"mod_id":7,"perm_id":71,"perm_policy":1,"perm_val":1})", {}},
        {R"({"mod_id":8,"perm_id":70,"perm_policy":1,"perm_val":1})", {}},
        {R"({"mod_id":6,"perm_id":70,"perm_policy":1,"perm_val":1})", {}},
    };
    for (const Case& c : cases) {
        load(policy("[" + c.grant + "]"));
        EXPECT_EQ(valuesOf(policies->HeldValues()), c.held) << c.grant;
        EXPECT_EQ(valuesOf(policies->HeldEduValues()), std::vector<int>{4});
        EXPECT_EQ(policies->GetAreaVersion(), 12);
    }
    load(policy(R"([{"mod_id":7,"perm_id":70,"perm_policy":1,"perm_val":2}])"));
    EXPECT_EQ(policies->GetPermissionValue("survey", "publish"), 2);
    EXPECT_EQ(policies->GetPermissionValue("问卷", "publish"), 0);
    EXPECT_EQ(policies->GetPermissionValue("Survey", "publish"), 0);
}

TEST_F(PoliciesTest, TheCourseListGrantsAllSomeOrNone) {
    struct Case {
        const char* courses;
        bool hasCourses;
        bool course5;
        bool course9;
    } cases[] = {
        {"[0]", true, true, true},    {"[-1]", false, false, false},   {"[]", false, false, false},
        {"[5,7]", true, true, false}, {"[-1,5]", false, false, false},
    };
    for (const Case& c : cases) {
        load(policy("[]", c.courses));
        EXPECT_EQ(policies->HasPolicyCourses(), c.hasCourses) << c.courses;
        EXPECT_EQ(policies->IsPolicyCourse(5), c.course5) << c.courses;
        EXPECT_EQ(policies->IsPolicyCourse(9), c.course9) << c.courses;
    }
}

TEST_F(PoliciesTest, TheObjectsAreBuiltOnceBothDocumentsArrived) {
    replyAt("GET", "/rest/policy/metapolicy.ashx", 200, kMeta);
    replyAt("GET", "/rest/policy/getuserpolicy.ashx", 200,
            policy(R"([{"mod_id":7,"perm_id":70,"perm_policy":1,"perm_val":3}])"));
    ASSERT_TRUE(policies->RequestUserPolicy());
    ASSERT_TRUE(harness.stepUntil([&] { return exists("policy.json"); }));
    EXPECT_TRUE(policies->HeldValues().empty());
    ASSERT_TRUE(policies->RequestMetaPolicy());
    ASSERT_TRUE(harness.stepUntil([&] { return !policies->HeldValues().empty(); }));
    EXPECT_EQ(policies->GetPermissionValue("survey", "publish"), 3);
    EXPECT_EQ(server.requests().at(0).queryValue("uid"), "1001");
}

TEST_F(PoliciesTest, PupilsAndParentsHoldNothingAndAskForNothing) {
    for (int role : {1, 2}) {
        userRole = role;
        EXPECT_TRUE(policies->RequestMetaPolicy());
        EXPECT_TRUE(policies->RequestUserPolicy());
        EXPECT_TRUE(policies->LoadMetaPolicy());
        EXPECT_TRUE(policies->LoadPolicy());
    }
    harness.steps(3);
    EXPECT_TRUE(server.requests().empty());
}

// The next user never answers with the previous user's permissions or courses.
TEST_F(PoliciesTest, ALogoutEmptiesThePoliciesAndALateReplyIsNotStoredForTheNextUser) {
    load(policy(R"([{"mod_id":7,"perm_id":70,"perm_policy":1,"perm_val":2}])", "[0]"));
    policies->EndSession();
    EXPECT_EQ(policies->GetPermissionValue("survey", "publish"), 0);
    EXPECT_FALSE(policies->IsPolicyCourse(5));
    EXPECT_EQ(policies->GetAreaVersion(), 0);

    replyAt("GET", "/rest/policy/metapolicy.ashx", 200, kMeta);
    ASSERT_TRUE(policies->RequestMetaPolicy());
    userId = 2002;
    waitForEarlierReplies();
    EXPECT_FALSE(exists("metapolicy.json"));
    EXPECT_FALSE(policies->LoadMetaPolicy());
}

}  // namespace
