/*
 * Checks that page calls to the DepartmentInfo module stay unanswered while the session's
 * department tree has not arrived, and what they are answered afterwards. The fixture fills a
 * recording session with a small tree and a role list. The tests send calls through the bridge,
 * trigger DepartmentsArrived and read the answers by callback id.
 */
#include "tests/browser/BridgePageFixture.h"
#include "testing/RecordingSessionInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DepartmentInfoModule : public vqtest::BridgePageFixture {
protected:
    DepartmentInfoModule() {
        // Built before root, whose child list is made from it.
        vqSessionDepartment office{12, "Office", 1, 5, 4242, 1, 0, {}};
        vqSessionDepartment root{1, "School", 0, 30, 4242, 0, 0, {office}};
        session.departments[1] = root;
        session.departments[12] = office;
        session.roles = {{3, 1, "Head"}, {8, 0, "Clerk"}};
    }
    vqtest::RecordingSessionInfo session;
};

TEST_F(DepartmentInfoModule, LookUpsAnswerOnceTheTreeIsLoaded) {
    EXPECT_EQ(call("DepartmentInfo", "getDepartmentInfo", R"({"id":1})", "d1"), "");
    EXPECT_EQ(call("DepartmentInfo", "getDepartRoleList", "{}", "d2"), "");
    EXPECT_EQ(call("DepartmentInfo", "getDepartmentInfo", R"({"id":99})", "d3"), "");
    EXPECT_TRUE(texts().empty());
    session.DepartmentsArrived();
    EXPECT_EQ(answersTo("d1"),
              std::vector<std::string>{
                  R"({"code":0,"msg":"success","info":{"id":1,"name":"School","level":0,"userCount":30,"adminuserid":4242,"group":0,"branch":0,"childs":[{"id":12,"name":"Office","level":1,"userCount":5,"adminuserid":4242,"group":1,"branch":0}]}})"});
    EXPECT_EQ(answersTo("d2"),
              std::vector<std::string>{
                  R"({"code":0,"msg":"success","list":[{"id":3,"status":1,"name":"Head"},{"id":8,"status":0,"name":"Clerk"}]})"});
    // Id 99 is not in the tree, yet the answer is a success that merely lacks "info".
    EXPECT_EQ(answersTo("d3"), std::vector<std::string>{R"({"code":0,"msg":"success"})"});

    // A loaded tree answers in the call's own frame; the role list never carries "info".
    EXPECT_EQ(call("DepartmentInfo", "getDepartRoleList", R"({"id":12})", "d4").find("info"), std::string::npos);
    // The text "12x" is not read as 12: department 12 exists, but no "info" comes back.
    EXPECT_EQ(call("DepartmentInfo", "getDepartmentInfo", R"({"id":"12x"})", "d5"), R"({"code":0,"msg":"success"})");
}

TEST_F(DepartmentInfoModule, ATreeThatArrivesAfterThePageClosedAnswersNobody) {
    call("DepartmentInfo", "getDepartmentInfo", R"({"id":1})", "d1");
    // Kept because the last check finds the closed page's texts by this id.
    const int64_t id = context->GetBrowserId();
    manager.CloseWebView(id);
    nextFrame();
    session.DepartmentsArrived();
    EXPECT_TRUE(windows.windows[id].pageTexts.empty());
}

}  // namespace
