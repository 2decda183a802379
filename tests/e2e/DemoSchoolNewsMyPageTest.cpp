#include "app/public/vqAppEntry.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Queue = vqNewsVqzoMyScene::vqAuditingScene;

class DemoSchoolNewsMyPage : public vqtest::DemoNoticesShell {
protected:
    // The text of a count label of the my page's personal panel.
    static std::string count(vqNewsVqzoMyScene* page, const char* button, const char* label = "Label_38") {
        auto* panel = CLCBase::AsControl(page->FindControl("ScrollView_10"));
        auto* text = FindChildAs<CLCText>(FindChildAs<CLCBase>(panel, button), label);
        return text ? text->text : "<none>";
    }
    // The titles of my news, in their order.
    std::vector<std::string> titles(vqNewsVqzoMyNewsScene* list) {
        std::vector<std::string> shown;
        auto* view = dynamic_cast<CLCListView*>(list->FindControl("ListView_43"));
        for (CLCBase* row : rows(view->listView))
            if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
                shown.push_back(title->text);
        return shown;
    }
    CLCBase* rowTitled(vqNewsVqzoMyNewsScene* list, const std::string& title) {
        auto* view = dynamic_cast<CLCListView*>(list->FindControl("ListView_43"));
        for (CLCBase* row : rows(view->listView))
            if (auto* label = FindChildAs<CLCText>(row, "Label_34"); label && label->text == title)
                return row;
        return nullptr;
    }
    vqNewsVqzoMyNewsScene* openList(vqNewsVqzoMyScene* page, const char* button, size_t items) {
        tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10")), button));
        vqNewsVqzoMyNewsScene* list = running<vqNewsVqzoMyNewsScene>();
        if (list && !harness.stepUntil([&] { return titles(list).size() == items && !dialogs.waitingShown; }))
            return nullptr;
        return list;
    }

    // The shown control of that name below the node (the details keep hidden templates of the same names).
    static CLCBase* shownControl(cocos2d::CCNode* root, const char* name) {
        if (!root || !root->isVisible())
            return nullptr;
        CLCBase* control = CLCBase::AsControl(root);
        if (control && control->name == name)
            return control;
        cocos2d::CCArray* children = root->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CLCBase* found =
                    shownControl(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }

    vqNewsDetailsScreens screens;
    vqtest::ScopedService<vqNewsScreenServices> screensRegistered{screens};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A teacher opens his my page from the portal: his counts by state and his comment count; the rejected
// list gives the reason; the passed list offers to remove the article a manager deleted, which the
// platform then takes off his list. As an auditor he opens the pending queue, passes its article in the
// details, and comes back to a queue without it.
TEST_F(DemoSchoolNewsMyPage, ATeacherWorksThroughHisNewsAndAuditsAWaitingArticle) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The portal offers the audit queue to the auditor it knows of when it opens.
    stores.LoadAppPrivileges();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.HoldsAppPower(vqNewsVqzoHomeScene::kAppId); }));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetColumns().empty() && !dialogs.waitingShown; }));
    tapNode(home->FindControl("Button_22_0"));
    auto* page = running<vqNewsVqzoMyScene>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return count(page, "Button_61_0_1_0") == "1" && count(page, "Button_66") == "3"; }));
    EXPECT_EQ(count(page, "Button_61"), "1");      // news-31 waits for audit
    EXPECT_EQ(count(page, "Button_61_0"), "1");    // news-01
    EXPECT_EQ(count(page, "Button_61_0_1"), "1");  // news-42
    EXPECT_EQ(count(page, "Button_61_0_0"), "1");  // news-01 is recommended
    EXPECT_EQ(count(page, "Button_65", "Label_35"), "2");  // news-02 and news-44

    // His comments, newest first, each with the card of its article.
    tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl("ScrollView_10")), "Button_66"));
    auto* comments = running<vqNewsVqzoCommentScene>();
    ASSERT_NE(comments, nullptr);
    const auto commentRows = [&] {
        std::vector<std::string> shown;
        auto* view = dynamic_cast<CLCListView*>(comments->FindControl("ListView_43"));
        for (CLCBase* shownRow : rows(view->listView)) {
            auto* text = FindChildAs<CLCText>(shownRow, "Label_64");
            auto* title = FindChildAs<CLCText>(shownRow, "Label_34");
            shown.push_back(text ? text->text : title ? title->text : "?");
        }
        return shown;
    };
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> shown = commentRows();
        return shown.size() == 6 && shown.back() == "Spring sports day results" && !dialogs.waitingShown;
    }));
    EXPECT_EQ(commentRows(),
              (std::vector<std::string>{
                  "See you all at the next one.", "Spring sports day results",
                  "The volcano was the best project of the fair: well done to the whole "
                  "class, and thanks to the parents who helped build it.",
                  "Science fair projects on show", "Proud of every runner.", "Spring sports day results"}));
    tapNode(comments->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);

    vqNewsVqzoMyNewsScene* rejected = openList(page, "Button_61_0_1", 1);
    ASSERT_NE(rejected, nullptr);
    CLCBase* row = rowTitled(rejected, "Lost and found corner");
    ASSERT_NE(row, nullptr);
    auto* reason = FindChildAs<CLCText>(row, "Label_99");
    ASSERT_NE(reason, nullptr);
    EXPECT_NE(reason->text.find("Please add a photo of the corner."), std::string::npos) << reason->text;
    tapNode(rejected->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);

    vqNewsVqzoMyNewsScene* passed = openList(page, "Button_61_0", 2);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(titles(passed), (std::vector<std::string>{"Spring sports day results", "Old timetable"}));
    CLCBase* deleted = rowTitled(passed, "Old timetable");
    ASSERT_NE(deleted, nullptr);
    tapNode(FindChildAs<CLCBase>(deleted, "Button_19_0"));
    ASSERT_FALSE(dialogs.boxes.empty());
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_is_delete_news");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return titles(passed).size() == 1 && !dialogs.waitingShown; }));
    EXPECT_EQ(
        platform.db().selectOne("SELECT deleted FROM news_articles WHERE information_id = 'news-44'", {}),
        "2");
    tapNode(passed->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoMyScene>(), page);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));

    // As an auditor: the pending queue holds news-31; passing it in the details leaves the queue empty
    // without asking the platform again.
    tapNode(page->FindControl("Button_back"));
    ASSERT_EQ(running<vqNewsVqzoHomeScene>(), home);
    RemoveGlobalParam(Queue::kAuditedName);
    tapNode(home->FindControl("Button_22"));
    auto* audit = running<vqNewsVqzoMyScene>();
    ASSERT_NE(audit, nullptr);
    auto* pending = FindChildAs<CLCText>(
        FindChildAs<CLCBase>(CLCBase::AsControl(audit->FindControl("ScrollView_10_0")), "Button_61"),
        "Label_38");
    ASSERT_NE(pending, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return pending->text == "1" && !dialogs.waitingShown; }));
    tapNode(FindChildAs<CLCBase>(CLCBase::AsControl(audit->FindControl("ScrollView_10_0")), "Button_61"));
    auto* queue = running<Queue>();
    ASSERT_NE(queue, nullptr);
    auto* queueList = dynamic_cast<CLCListView*>(queue->FindControl("ListView_43"));
    CLCBase* waiting = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        waiting = nullptr;
        for (CLCBase* row : rows(queueList->listView))
            if (auto* title = FindChildAs<CLCText>(row, "Label_34");
                title && title->text == "Garden club plants the school orchard")
                waiting = row;
        return waiting && !dialogs.waitingShown;
    }));
    tapNode(FindChildAs<CLCBase>(waiting, "Label_34"));
    vqNewsVqzoDetailsScene* details = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        details = running<vqNewsVqzoDetailsScene>();
        return details && details->GetRequestsOut() == 0 && !dialogs.waitingShown;
    }));
    CLCBase* pass = shownControl(details, "Button_19");
    ASSERT_NE(pass, nullptr);
    dialogs.boxes.clear();
    pass->event.Fire(vqEvents::kClicked, pass, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetRequestsOut() == 0 && !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts().back(), "@msg_news_audit_pass");
    dialogs.press(vqAnswers::kOk);
    harness.steps(2);
    ASSERT_EQ(running<Queue>(), queue);
    EXPECT_TRUE(harness.stepUntil([&] { return rows(queueList->listView).empty(); }));
    EXPECT_EQ(
        platform.db().selectOne("SELECT audit_state FROM news_articles WHERE information_id = 'news-31'", {}),
        "4");
    harness.director().popToRootScene();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

}  // namespace
