/*
 * Checks that a school's department tree is built from a JSON definition, merged or replaced on a
 * rebuild, and loaded once for many callers. The first tests hand parsed definitions straight to
 * BuildDepartments. The later ones go through LoadDepartmentTree with a scripted server, where
 * Screen objects collect the results in a shared list: 0 for a loaded tree and 1 for a failure or
 * a logout. Answers from the server arrive only while the harness steps, so whatever is heard
 * before a step was delivered inside the call itself.
 */
#include "app/departments/vqDepartmentTree.h"

#include "app/departments/COrganizationDepartmentInfo.h"
#include "base/vqJson.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The title key "x" is no number, which gives that title id 0. Department 13 sits two levels below
// the root, so finding it takes a search through the whole tree.
constexpr const char* kDefinition = R"({"titles":{"3":{"name":"Head","sys":1},"x":{"name":"Odd"}},"num":40,
    "root":{"id":500,"name":"School","subs":[{"id":12,"name":"Maths","subs":[{"id":13,"name":"Algebra"}]},
    {"id":14,"name":"Arts"}]}})";

// The definition travels as a string inside the reply, JSON within JSON. Building the reply with
// vqJson leaves the escaping of the inner quotes to toString.
std::string replyOf(const std::string& definition) {
    vqJson reply;
    reply.setInt("result", 0);
    reply.getObject("data", true)->setString("organ_define", definition.c_str());
    std::string text;
    reply.toString(&text);
    return text;
}

// A screen that counts the answers it hears.
class Screen : public cocos2d::CCObject {
public:
    // The list belongs to the test and must outlive the screen. Several screens may share one, so
    // it shows the order of all answers.
    explicit Screen(std::vector<int>* heard) : heard_(heard) {}
    void onTree(int result, int) { heard_->push_back(result); }

private:
    std::vector<int>* heard_;
};

class DepartmentTreeTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        tree = new vqDepartmentTree(sharedHost, [] { return 77; });
    }
    void TearDown() override {
        tree->release();
        ZoneTestFixture::TearDown();
    }
    void answer(int status, const std::string& body) {
        replyAt("GET", "/platform/school/getorgandefine", status, body);
    }
    // The cast drops the Screen type from the method pointer, so the compiler no longer checks the
    // signature: onTree must keep taking two ints.
    void load(Screen* screen) { tree->LoadDepartmentTree(screen, (SEL_vqCallBack)(&Screen::onTree), 0); }

    vqDepartmentTree* tree = nullptr;
};

TEST_F(DepartmentTreeTest, BuildsTitlesAndDepartmentsAndRebuildsInPlace) {
    vqJson definition;
    ASSERT_TRUE(definition.parse(kDefinition));
    ASSERT_TRUE(tree->BuildDepartments(&definition, false));
    ASSERT_EQ(tree->Titles().size(), 2u);
    EXPECT_EQ(tree->Titles()[0].id, 3);
    EXPECT_EQ(tree->Titles()[1].id, 0);
    EXPECT_EQ(tree->GetTitleName(3), "Head");
    EXPECT_EQ(tree->GetTitleName(9), "");
    // Ids 0 and 1 both stand for the root, although its own id is 500.
    EXPECT_EQ(tree->FindDepartment(1), tree->Root());
    EXPECT_EQ(tree->FindDepartment(0), tree->Root());
    EXPECT_EQ(tree->FindDepartment(13)->m_strName, "Algebra");

    vqJson renamed;
    ASSERT_TRUE(renamed.parse(
        R"({"root":{"id":500,"subs":[{"id":12,"name":"Mathematics"},{"id":15,"name":"Music"}]}})"));
    // With false the new definition is merged into the old tree: 12 gets its new name and keeps
    // its child 13, 14 stays although it is not mentioned, and 15 is added. With true, further
    // down, whatever the definition lacks is gone.
    tree->BuildDepartments(&renamed, false);
    EXPECT_EQ(tree->FindDepartment(12)->m_strName, "Mathematics");
    EXPECT_EQ(tree->FindDepartment(12)->Children().size(), 1u);
    EXPECT_NE(tree->FindDepartment(14), nullptr);
    EXPECT_EQ(tree->FindDepartment(15)->m_strName, "Music");
    tree->BuildDepartments(&renamed, true);
    EXPECT_EQ(tree->FindDepartment(14), nullptr);
    EXPECT_EQ(tree->FindDepartment(13), nullptr);
}

// A sub-department is looked for below its department only: one carrying its department's own id is a
// new department, never a rewrite of the department being read.
TEST_F(DepartmentTreeTest, ASubDepartmentWithItsParentsIdIsAddedBelowIt) {
    vqJson definition;
    ASSERT_TRUE(definition.parse(R"({"root":{"id":500,"name":"School","subs":[{"id":500,"name":"Office"},
        {"id":12,"name":"Maths","subs":[{"id":12,"name":"Algebra"}]}]}})"));
    tree->BuildDepartments(&definition, false);
    COrganizationDepartmentInfo* root = tree->Root();
    EXPECT_EQ(root->m_strName, "School");
    ASSERT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(root->Children()[0]->m_strName, "Office");
    COrganizationDepartmentInfo* maths = root->Children()[1];
    EXPECT_EQ(maths->m_strName, "Maths");
    ASSERT_EQ(maths->Children().size(), 1u);
    EXPECT_EQ(maths->Children()[0]->m_strName, "Algebra");
}

// A school with a very wide department is read and read again in one pass over its departments, not one
// search of the tree per department.
TEST_F(DepartmentTreeTest, AWideDefinitionIsBuiltAndRebuiltWithoutASearchPerDepartment) {
    // Ids run from 1000 to 100999. One search per department would mean about 100000 * 100000 / 2,
    // or five billion, comparisons.
    constexpr int kDepartments = 100000;
    std::string text = R"({"root":{"id":500,"subs":[)";
    for (int id = 1000; id < 1000 + kDepartments; ++id)
        text += (id > 1000 ? ",{\"id\":" : "{\"id\":") + std::to_string(id) + ",\"name\":\"D\"}";
    text += "]}}";
    vqJson definition;
    ASSERT_TRUE(definition.parse(text.c_str()));
    // The clock starts after parsing, so only the two builds are measured. The second must match
    // each department by id, or the child count would double.
    const auto start = std::chrono::steady_clock::now();
    tree->BuildDepartments(&definition, false);
    tree->BuildDepartments(&definition, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(tree->Root()->Children().size(), static_cast<size_t>(kDepartments));
    EXPECT_EQ(tree->FindDepartment(1000 + kDepartments - 1)->m_strName, "D");
    // A search per department takes minutes here; one pass takes well under a second.
    EXPECT_LT(seconds, 5.0);
}

TEST_F(DepartmentTreeTest, CallersArrivingWhileTheTreeLoadsHearWhenItEnds) {
    answer(200, replyOf(kDefinition));
    std::vector<int> heard;
    Screen first(&heard), second(&heard);
    load(&first);
    load(&second);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(harness.stepUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<int>{0, 0}));
    // The tree is there by now, so this caller is answered inside the call, without a step and
    // without a second request.
    load(&first);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].queryValue("school_id"), "77");
    EXPECT_EQ(tree->FindDepartment(14)->m_strName, "Arts");
}

TEST_F(DepartmentTreeTest, AFailedFirstLoadIsForgottenSoTheNextOneAsksAgain) {
    std::vector<int> heard;
    Screen screen(&heard);
    // Three ways to fail: an HTTP error, a result other than 0, and a good result without a
    // definition. Each must leave no root behind, or the next Load would answer from it and the
    // request count would stay below 3.
    for (auto [status, body] : std::vector<std::pair<int, std::string>>{
             {500, "{}"}, {200, R"({"result":3})"}, {200, R"({"result":0})"}}) {
        answer(status, body);
        heard.clear();
        load(&screen);
        ASSERT_TRUE(harness.stepUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, std::vector<int>{1}) << body;
        EXPECT_EQ(tree->Root(), nullptr);
    }
    EXPECT_EQ(server.requests().size(), 3u);
}

// A screen closed while the tree loads is never called.
TEST_F(DepartmentTreeTest, AClosedScreenIsNotCalledAndALogoutAnswersTheWaiting) {
    answer(200, replyOf(kDefinition));
    std::vector<int> heard;
    // Created with new so that release destroys it while the request is still running. A single 0
    // in the list then comes from the open screen.
    auto* closed = new Screen(&heard);
    load(closed);
    closed->release();
    Screen open(&heard);
    load(&open);
    ASSERT_TRUE(harness.stepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<int>{0});

    tree->ClearDepartmentTree();
    heard.clear();
    // The tree was just cleared, so this starts a new request. Clearing again before any step must
    // answer the waiting screen with 1 at once.
    load(&open);
    tree->ClearDepartmentTree();
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(tree->Root(), nullptr);
    EXPECT_EQ(tree->GetTitleName(3), "");
}

}  // namespace
