#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "runtime/vqEventIds.h"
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

    vqNewsDetailsScreens screens;
    vqtest::ScopedService<vqNewsScreenServices> screensRegistered{screens};
    vqAppEntryRegistration portal{vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp};
};

// A teacher opens his my page from the portal: his counts by state and his comment count; the rejected
// list gives the reason; the passed list offers to remove the article a manager deleted, which the
// platform then takes off his list while the page asks its counts again.
TEST_F(DemoSchoolNewsMyPage, ATeacherSeesHisCountsReadsARejectionAndRemovesADeletedArticle) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(vqNewsVqzoHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsVqzoHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !home->GetColumns().empty() && !dialogs.waitingShown; }));
    tapNode(home->FindControl("Button_22_0"));
    auto* page = running<vqNewsVqzoMyScene>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return count(page, "Button_61_0_1_0") == "1" && count(page, "Button_66") == "1"; }));
    EXPECT_EQ(count(page, "Button_61"), "1");      // news-31 waits for audit
    EXPECT_EQ(count(page, "Button_61_0"), "1");    // news-01
    EXPECT_EQ(count(page, "Button_61_0_1"), "1");  // news-42
    EXPECT_EQ(count(page, "Button_61_0_0"), "1");  // news-01 is recommended
    EXPECT_EQ(count(page, "Button_65", "Label_35"), "2");  // news-02 and news-44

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
    harness.director().popToRootScene();
    EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
}

}  // namespace
