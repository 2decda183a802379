/*
 * Checks where the evaluation feature starts for each role, how the item names are kept in the
 * user's settings, and how the two kinds of comment list are built from server replies. The entry
 * test replaces the screen factories with recorders, so it sees which one is called and with what
 * arguments. The list tests push the real scene, wait until its request is answered and the
 * waiting box is gone, and then compare the rows by name and text. Row names are compared in
 * order, separators included.
 */
#include "features/evaluation/first/comments/vqEvaluationCommentListScene.h"
#include "features/evaluation/first/common/vqEvaluationItems.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/vqEvaluationEntry.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EvaluationEntry : public vqtest::EvaluationFixture {
protected:
    // The factories installed by a test capture its local variables by reference. Putting default
    // ones back keeps later tests from calling into a stack frame that is gone.
    ~EvaluationEntry() override { vqEvaluationScreens::Get() = vqEvaluationScreens(); }
    void storeItems(const std::string& reply) {
        vqJson json;
        ASSERT_TRUE(json.parse(reply.c_str()));
        vqEvaluationItems::StoreEvaluationItems(&json);
    }
    // Writes each loaded item as "id:name". A missing name leaves the part after the colon empty,
    // and a missing id reads as 0.
    std::vector<std::string> itemNames() {
        std::vector<stEvaluationItem> items;
        vqEvaluationItems::LoadEvaluationItems(&items);
        std::vector<std::string> names;
        for (const stEvaluationItem& item : items)
            names.push_back(std::to_string(item.id) + ":" + item.name);
        return names;
    }
};

// Role 1 gets the pupil's home, 2 and 4 the children list, 3, 11 and 14 the statistics; the
// remaining roles of the table get no scene and call no factory.
TEST_F(EvaluationEntry, TheFirstScreenFollowsTheRoleAndOtherRolesOpenNothing) {
    std::vector<std::string> opened;
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    screens.childrenList = [&] {
        opened.push_back("children");
        return cocos2d::CCScene::create();
    };
    screens.statistics = [&](int kind, int mode, int school, int grade, int zone, const std::string& text) {
        // The school, grade and zone are added up to keep the record short, and the text follows
        // without a space. "statistics 1 3 0" thus means kind 1, mode 3, a sum of 0 and an empty
        // text.
        opened.push_back("statistics " + std::to_string(kind) + " " + std::to_string(mode) + " " +
                         std::to_string(school + grade + zone) + text);
        return cocos2d::CCScene::create();
    };
    struct Case {
        int role;
        std::string opened;
        bool pupilHome;
    } cases[] = {
        {1, "", true},          {2, "children", false},       {4, "children", false},
        {3, "statistics 1 0 0", false}, {11, "statistics 1 3 0", false}, {14, "statistics 1 3 0", false},
        {0, "", false},         {5, "", false},               {15, "", false},
    };
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    ASSERT_NE(nullptr, user);
    for (const Case& c : cases) {
        opened.clear();
        user->m_nUserRole = c.role;
        cocos2d::CCScene* scene = CreateEvaluationHomeScene();
        // An empty expectation means no call at all, so it becomes an empty vector and not a
        // vector with one empty string.
        EXPECT_EQ(c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened}, opened) << c.role;
        EXPECT_EQ(c.pupilHome || !c.opened.empty(), scene != nullptr) << c.role;
        EXPECT_EQ(c.pupilHome, scene && dynamic_cast<vqEvaluationPersonalScene*>(scene->getUserObject())) << c.role;
    }
    // A pupil without a user id gets no home either. The id is put back right after the check.
    user->m_nUserRole = 1;
    user->m_nUserID = 0;
    EXPECT_EQ(nullptr, CreateEvaluationHomeScene());
    user->m_nUserID = vqtest::kEvalPupil;
    // Creating the scenes asks the server for nothing; requests start when a scene is entered.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(EvaluationEntry, StoredItemsGoWithTheLoginAndBadTextsYieldNone) {
    // The number 7 is not an object and is skipped, while objects with a missing field are kept:
    // four entries give three items.
    storeItems(R"({"result":0,"data":[{"id":1,"name":"Character"},{"id":2},7,{"name":"x"}]})");
    EXPECT_EQ((std::vector<std::string>{"1:Character", "2:", "0:x"}), itemNames());
    // A reply without items keeps the stored ones.
    storeItems(R"({"result":0})");
    EXPECT_EQ(3u, itemNames().size());
    // A text past the bound is not stored.
    storeItems(R"({"result":0,"data":[{"id":1,"name":")" + std::string(70000, 'n') + R"("}]})");
    // The over-long reply is dropped as a whole, so the three items stored before are still
    // loaded.
    EXPECT_EQ(3u, itemNames().size());
    // The stored text is the signed-in user's, not the computer's.
    vqJson* shared = GetSettingsDocumentServices().GetSettingsDocument();
    EXPECT_TRUE(!shared || std::string(shared->getString("EvaluationType", "")).empty());
    for (const char* text : {"not json", "{\"id\":1}", "[1,2]", ""}) {
        // Writes past StoreEvaluationItems straight into the settings, so that loading itself has
        // to cope with text that is no list of items.
        GetSettingsDocumentServices().GetUserSettingsDocument()->setString("EvaluationType", text);
        EXPECT_TRUE(itemNames().empty()) << text;
    }
}

// The pupil's own remark, from evaluator 2001, appears without a Panel_time row; that of 3001 has
// one. A missing "data" yields a notice row, while an empty list or a failed reply leaves just the
// head.
TEST_F(EvaluationEntry, RemarksListShowsEachRemarkAndNamesOnlyOthersThanThePupil) {
    struct Case {
        std::string reply;
        std::vector<std::string> rows;
    } cases[] = {
        {R"({"result":0,"data":[{"valuatorid":2001,"remark":"Mine"},{"valuatorid":3001,"remark":"Kind"},5]})",
         {"Panel_evaluate", "Panel_fengge", "Panel_content:Mine", "Panel_fengge", "Panel_time", "Panel_content:Kind"}},
        {R"({"result":0,"data":[]})", {"Panel_evaluate"}},
        {R"({"result":0})",
         {"Panel_evaluate", "Panel_fengge", "Panel_content:" + vqtest::Rsc("evaluation_parent_havnt_comment")}},
        {R"({"result":1,"msg":"no"})", {"Panel_evaluate"}},
    };
    for (const Case& c : cases) {
        serve("GET", "/evaluation/evaluate/remark", c.reply);
        cocos2d::CCScene* scene = vqEvaluationCommentListScene::scene(false, 2, vqtest::kEvalPupil, 0);
        ASSERT_NE(nullptr, scene);
        auto* list = dynamic_cast<vqEvaluationCommentListScene*>(scene->getUserObject());
        // The server's record grows from case to case, so the wait below is for one request more
        // than there were before this push.
        const size_t asked = server.requestsTo("/evaluation/evaluate/remark").size();
        harness.director().pushScene(scene);
        harness.step();
        ASSERT_TRUE(waitForRequestsTo("/evaluation/evaluate/remark", asked + 1));
        EXPECT_EQ("2", server.requestsTo("/evaluation/evaluate/remark").back().queryValue("role"));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetList()->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetList()->GetItemAt(i));
            std::string text = row->name;
            if (auto* label = row->name == "Panel_content" ? FindChildAs<CLCText>(row, "Label_192") : nullptr)
                text += ":" + label->GetDisplayText();
            rows.push_back(text);
        }
        EXPECT_EQ(c.rows, rows) << c.reply;
        harness.director().popScene();
        harness.step();
    }
    // No comment list is made for a pupil id of 0.
    EXPECT_EQ(nullptr, vqEvaluationCommentListScene::scene(false, 1, 0, 0));
}

// Evaluator 3001 was asked for, so the comment of 3002 must not show and the count is 2. The
// months keep the order of the reply, November before October.
TEST_F(EvaluationEntry, CommentsOfOneEvaluatorOnlyWithTheirCountAndDates) {
    serve("GET", "/evaluation/student/evaluate-parents",
          R"({"result":0,"data":[{"id":3002,"comments":[{"year":2026,"month":9,"content":"Other"}]},)"
          R"({"id":3001,"comments":[{"year":2026,"month":11,"content":"Good"},{"year":2026,"month":10,"content":")" +
              std::string(5000, 'w') + R"("}]}]})");
    cocos2d::CCScene* scene = vqEvaluationCommentListScene::scene(true, 2, vqtest::kEvalPupil, 3001);
    auto* list = dynamic_cast<vqEvaluationCommentListScene*>(scene->getUserObject());
    harness.director().pushScene(scene);
    harness.step();
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/evaluate-parents"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && list->GetList()->GetCellCount() > 0; }));
    harness.steps(2);
    std::vector<std::string> rows;
    float shortRow = 0;
    float longRow = 0;
    for (int i = 0; i < list->GetList()->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetList()->GetItemAt(i));
        std::string text = row->name;
        // The label to read depends on the row: the date in Panel_time, otherwise Label_58, which
        // holds the count. Rows without the label are recorded by name alone.
        if (auto* label = FindChildAs<CLCText>(row, row->name == "Panel_time" ? "Label_188" : "Label_58"))
            text += ":" + label->GetDisplayText();
        if (row->name == "Panel_content")
            (shortRow == 0 ? shortRow : longRow) = row->getContentSize().height;
        rows.push_back(text);
    }
    std::string november;
    FormatRscString(&november, "@mysetup_year_month", 2026, 11);
    std::string october;
    FormatRscString(&october, "@mysetup_year_month", 2026, 10);
    EXPECT_EQ((std::vector<std::string>{"Panel_remark", "Panel_share:2", "Panel_fengge", "Panel_time:" + november,
                                        "Panel_content", "Panel_fengge", "Panel_time:" + october, "Panel_content"}),
              rows);
    // The comment of 5000 letters has to wrap, so its row must be taller than the row of "Good".
    EXPECT_GT(longRow, shortRow);
}

}  // namespace
