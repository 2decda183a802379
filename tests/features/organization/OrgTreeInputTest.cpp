#include "app/public/vqSchoolMgrContext.h"
#include "tests/features/organization/OrgFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A definition whose root holds the subs text.
std::string definitionWith(const std::string& subs) {
    return R"({"titles":{},"num":1,"root":{"id":501,"name":"Demo School","subs":[)" + subs + "]}}";
}

// A chain of depth departments, each below the one before.
std::string chain(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"id":)" + std::to_string(1000 + i) + R"(,"name":"d","subs":[)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

class OrgTreeInput : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        start();
        ASSERT_TRUE(GetSessionInfoServices().LoadOrganDefine(tree, false));
    }
    bool has(int id) {
        vqSessionDepartment department;
        return GetSessionInfoServices().FindDepartment(id, &department);
    }
};

TEST_F(OrgTreeInput, ADefinitionTheTreeCannotTakeKeepsThePreviousTree) {
    const std::string refused[] = {"", "not json", "[1,2]", R"({"titles":{}})", R"("root")", chain(1000)};
    for (const std::string& text : refused) {
        EXPECT_FALSE(GetSessionInfoServices().LoadOrganDefine(text, true)) << text.substr(0, 40);
        EXPECT_TRUE(has(11) && has(12) && has(13)) << text.substr(0, 40);
    }
}

TEST_F(OrgTreeInput, WideDeepAndRepeatedTreesAreTaken) {
    std::string wide;
    for (int i = 0; i < 10000; ++i)
        wide += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(20000 + i) + R"(,"name":"x"})";
    ASSERT_TRUE(GetSessionInfoServices().LoadOrganDefine(definitionWith(wide), true));
    EXPECT_TRUE(has(29999));
    EXPECT_FALSE(has(11)) << "replace mode drops the old departments";
    vqSessionDepartment parent;
    ASSERT_TRUE(GetSessionInfoServices().FindParentDepartment(29999, &parent));
    EXPECT_EQ(parent.name, "Demo School");

    ASSERT_TRUE(GetSessionInfoServices().LoadOrganDefine(definitionWith(chain(200)), true));
    ASSERT_TRUE(GetSessionInfoServices().FindParentDepartment(1199, &parent));
    EXPECT_EQ(parent.id, 1198);

    const std::string huge(1 << 20, 'n');
    ASSERT_TRUE(GetSessionInfoServices().LoadOrganDefine(
        definitionWith(R"({"id":7,"name":")" + huge +
                       R"("},{"id":7,"name":"twice"},{"id":8,"subs":[{"id":7}]})"),
        true));
    vqSessionDepartment repeated;
    ASSERT_TRUE(GetSessionInfoServices().FindDepartment(7, &repeated));
    EXPECT_EQ(repeated.name, "twice") << "a repeated id updates the department first read";
}

TEST_F(OrgTreeInput, ALevelComputedForAnotherUserNeverGrantsEditing) {
    rights.level = vqSchoolMgrRightsServices::kFullManagement;
    vqSchoolMgrContext::getInstance().setup(2);
    ASSERT_TRUE(vqSchoolMgrContext::getInstance().IsFullManagement());
    signIn(app, vqtest::SessionUser::teacher(1003));
    EXPECT_FALSE(vqSchoolMgrContext::getInstance().IsFullManagement());
    rights.level = vqSchoolMgrRightsServices::kNoManagement;
    vqSchoolMgrContext::getInstance().setup(2);
    signIn(app, vqtest::SessionUser::teacher(kMe));
    EXPECT_FALSE(vqSchoolMgrContext::getInstance().IsFullManagement())
        << "the first user's level is gone too";
}

}  // namespace
