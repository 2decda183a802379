/*
 * Walks through the pages behind the home's my and audit buttons as teacher.li: counts,
 * collection, own comments, the audit lists and the author's own articles. The audit and the my
 * page are the same scene class and differ in the panel that holds their buttons, so the helpers
 * take the panel's name along with the button's. Data arrives after a screen opens, so the tests
 * wait for a count, a row number or a title before they tap on. Changes are then checked twice, on
 * the screen and in the platform's tables. Going back needs one step of the harness before the
 * running scene is compared.
 */
#include "features/news_channels/vqNewsAuditingScene.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsCollectionScene.h"
#include "features/news_channels/vqNewsCommentScene.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsMyNewsScene.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "runtime/vqEventIds.h"
#include "testing/ListRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoNewsMyPage : public vqtest::DemoNoticesShell {
protected:
    // A label that is not found and one that is invisible both give "<hidden>", so a wait for a
    // number goes on until the number is really shown.
    std::string Count(vqNewsMyScene* page, const char* panel, const char* button, const char* label) {
        auto* text = FindChildAs<CLCText>(Button(page, panel, button), label);
        return text && text->isVisible() ? text->text : "<hidden>";
    }
    CLCBase* Button(vqNewsMyScene* page, const char* panel, const char* button) {
        return FindChildAs<CLCBase>(CLCBase::AsControl(page->FindControl(panel)), button);
    }
    // Gives null when the control is missing or is no list view.
    static CListView* List(CEasyScene* screen, const char* name) {
        auto* list = dynamic_cast<CLCListView*>(screen->FindControl(name));
        return list ? list->listView : nullptr;
    }
    using Strings = std::vector<std::string>;
    // Rows without a title label are skipped, so the result can be shorter than the list.
    static Strings Titles(CEasyScene* screen) {
        Strings titles;
        for (CLCBase* row : vqtest::ListRows(List(screen, "ListView_43")))
            if (auto* title = FindChildAs<CLCText>(row, "Label_34"))
                titles.push_back(title->text);
        return titles;
    }
    // teacher.li, the school channel's manager, on the audit page once its pending count came.
    void OpenAuditPage(vqNewsHomeScene** home, vqNewsMyScene** audit) {
        // The ASSERT macros can be used in void functions only, so the pages are handed back
        // through pointers. A failure here ends just this helper, and the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
        *home = running<vqNewsHomeScene>();
        ASSERT_NE(*home, nullptr);
        // The audit button belongs to the manager's role, so the role has to be known before the
        // tap.
        ASSERT_TRUE(
            harness.stepUntil([&] { return (*home)->Channels().size() == 2 && (*home)->IsManager(); }));
        tapNode((*home)->FindControl("Button_22_0_1_0"));
        *audit = running<vqNewsMyScene>();
        ASSERT_NE(*audit, nullptr);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return Count(*audit, "ScrollView_10_0", "Button_61", "Label_38") == "1"; }));
    }
    void Back(vqNewsMyScene* page) {
        tapNode(page->FindControl("Button_back"));
        // Lets the scene change take effect, so that running() then finds the page below.
        harness.step();
    }

    vqNewsChannelsRegistration channels;
};

// The school channel's manager reads the audit counts of the channel from the home's audit button, then
// the own counts from the my button: the articles written, collected and commented on the platform, and
// takes a deleted article out of the collection, and reads the own comment with its article's card.
TEST_F(DemoNewsMyPage, TheManagerReadsAuditAndOwnCounts) {
    vqNewsHomeScene* home = nullptr;
    vqNewsMyScene* audit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAuditPage(&home, &audit));
    // This is the count of passed articles; it rises to 3 in the next test once the waiting one is
    // passed.
    EXPECT_EQ(Count(audit, "ScrollView_10_0", "Button_61_0", "Label_38"), "2");
    EXPECT_EQ(Count(audit, "ScrollView_10_0", "Button_61_0_1", "Label_38"), "1");
    EXPECT_TRUE(Button(audit, "ScrollView_10_0", "Button_61")->FindByName("Image_92")->isVisible());
    Back(audit);
    ASSERT_EQ(running<vqNewsHomeScene>(), home);
    EXPECT_TRUE(home->IsAuditPending());

    tapNode(home->FindControl("Button_22"));
    auto* own = running<vqNewsMyScene>();
    ASSERT_NE(own, nullptr);
    // Both counts are awaited together, because one of them being there does not prove that the
    // other has come.
    ASSERT_TRUE(harness.stepUntil([&] {
        return Count(own, "ScrollView_10", "Button_66", "Label_38") == "1" &&
               Count(own, "ScrollView_10", "Button_62", "Label_26") == "2";
    }));
    EXPECT_EQ(Count(own, "ScrollView_10", "Button_65", "Label_35"), "2");

    // The collection: the deleted article's strip takes it out on the platform.
    tapNode(Button(own, "ScrollView_10", "Button_65"));
    auto* collection = running<vqNewsMyScene::vqCollectionScene>();
    ASSERT_NE(collection, nullptr);
    // The five rows belong to two collected articles and the deleted one's strip, so row numbers
    // are not article numbers.
    ASSERT_TRUE(harness.stepUntil([&] { return collection->Rows().size() == 5 && !dialogs.waitingShown; }));
    CLCBase* strip = nullptr;
    for (const auto& row : collection->Rows())
        if (row.kind == vqNewsMyScene::vqCollectionScene::RowKind::Strip)
            strip = row.node;
    // Without this check a collection lacking the strip would crash the test at the next line
    // instead of failing it.
    ASSERT_NE(strip, nullptr);
    tapNode(strip->FindByName("Button_19"));
    ASSERT_TRUE(harness.stepUntil([&] { return collection->Rows().size() == 2 && !dialogs.waitingShown; }));
    // The own page counted 2 collected articles; with one taken out, the platform keeps 1 for this
    // user.
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM news_channel_collections WHERE user_id = 1002", {}, ""),
        "1");
    // The home is still on the stack below and holds its own list, which has to follow the change
    // made two screens above it.
    EXPECT_EQ(home->collectList.size(), 1u);

    // The own comment, followed by the card of its article.
    tapNode(collection->FindControl("Button_back"));
    harness.step();
    ASSERT_EQ(running<vqNewsMyScene>(), own);
    tapNode(Button(own, "ScrollView_10", "Button_66"));
    auto* comments = running<vqNewsCommentScene>();
    ASSERT_NE(comments, nullptr);
    // The comment's row and its article are separate data, so the wait asks for the article by id
    // and for its title too.
    ASSERT_TRUE(harness.stepUntil([&] {
        const vqNewsItemInfo* article = comments->findArticle("cn-106");
        return comments->Rows().size() == 2 && article && article->title == "New lunch menu";
    }));
    EXPECT_EQ(comments->Comments().at(0).text, "The soup is back!");
}

// The channel's manager opens the pending audit list from the audit page, passes the waiting article in its
// audit view, and comes back to a list reloaded without it; the passed list then shows it.
TEST_F(DemoNewsMyPage, TheManagerPassesAWaitingArticleFromTheAuditList) {
    vqNewsHomeScene* home = nullptr;
    vqNewsMyScene* audit = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAuditPage(&home, &audit));

    tapNode(Button(audit, "ScrollView_10_0", "Button_61"));
    auto* pending = running<vqNewsMyScene::vqAuditingScene>();
    ASSERT_NE(pending, nullptr);
    // The whole list is compared, so a second waiting article would fail this as well.
    ASSERT_TRUE(harness.stepUntil([&] { return Titles(pending) == Strings{"Science fair entries"}; }));
    ASSERT_FALSE(pending->Columns().empty());
    EXPECT_EQ(pending->Columns().at(0).name, "Campus life");

    tapNode(vqtest::ListRows(List(pending, "ListView_43")).at(0));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsDetailsScene>() && !dialogs.waitingShown; }));
    auto* detail = running<vqNewsDetailsScene>();
    tapNode(detail->FindControl("Button_19"));
    // Three things have to hold before the check: the same list is back on screen, its articles
    // were reloaded and no request is running.
    ASSERT_TRUE(harness.stepUntil([&] {
        return running<vqNewsMyScene::vqAuditingScene>() == pending && pending->Articles().empty() &&
               !dialogs.waitingShown;
    }));
    // Status 1 is what a released article has; a waiting one has 0.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT news_status FROM news_channel_articles WHERE news_id = 'cn-102'", {}, ""),
              "1");
    // Articles() is the loaded data and Titles() reads the rows on screen, so this shows that the
    // rows went too.
    EXPECT_TRUE(Titles(pending).empty());

    tapNode(pending->FindControl("Button_back"));
    harness.step();
    ASSERT_EQ(running<vqNewsMyScene>(), audit);
    // The count was 2 before, so 3 also proves that the audit page refreshed on return.
    ASSERT_TRUE(
        harness.stepUntil([&] { return Count(audit, "ScrollView_10_0", "Button_61_0", "Label_38") == "3"; }));
    tapNode(Button(audit, "ScrollView_10_0", "Button_61_0"));
    auto* passed = running<vqNewsMyScene::vqAuditingScene>();
    ASSERT_NE(passed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return passed->Articles().size() == 3; }));
    // The article passed just now stands at the top.
    EXPECT_EQ(Titles(passed).at(0), "Science fair entries");
}

// The author's own articles from the my page: a removed one is taken off the list, a draft deleted, both on
// the platform.
TEST_F(DemoNewsMyPage, AnAuthorTidiesTheOwnArticles) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    // Tidying one's own articles does not depend on the manager's role, so the channels are all
    // this waits for.
    ASSERT_TRUE(harness.stepUntil([&] { return home->Channels().size() == 2; }));
    tapNode(home->FindControl("Button_22"));
    auto* page = running<vqNewsMyScene>();
    ASSERT_NE(page, nullptr);
    tapNode(Button(page, "ScrollView_10", "Button_62"));
    auto* mine = running<vqNewsMyNewsScene>();
    ASSERT_NE(mine, nullptr);
    auto* list = dynamic_cast<CLCListView*>(mine->FindControl("ListView_43"));
    ASSERT_TRUE(
        harness.stepUntil([&] { return mine->Records().size() == 2 && !mine->IsLoadingFirstPage(); }));
    std::vector<std::string> ids;
    for (const vqNewsItemInfo& record : mine->Records())
        ids.push_back(record.newsId);
    // The order matters, since the next step takes the first row to be cn-107.
    EXPECT_EQ(ids, (std::vector<std::string>{"cn-107", "cn-101"}));

    // The removed article's row is the first; its button takes it off.
    CLCBase* removed = vqtest::ListRows(list->listView).at(0);
    tapNode(removed->FindByName("Button_19_0"));
    // The rows on screen are counted here, not the records.
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ListRows(list->listView).size() == 1; }));
    // Taking a removed article off the list marks its row with 2 and keeps it in the table, unlike
    // the draft below, whose row is gone.
    EXPECT_EQ(platform.db().selectOne("SELECT del_status FROM news_channel_articles WHERE news_id = 'cn-107'",
                                      {}, ""),
              "2");

    tapNode(mine->FindControl("CheckBox_cg"));
    // The list being left also has one row, so the record count alone could match too early; state
    // 3, the drafts, tells the two lists apart.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return mine->GetState() == 3 && !mine->IsLoadingFirstPage() && mine->Records().size() == 1; }));
    // The list view stays the same, but its rows are new after the switch and have to be fetched
    // again.
    CLCBase* draft = vqtest::ListRows(list->listView).at(0);
    tapNode(draft->FindByName("Button_54"));
    // Deleting a draft asks first, and nothing is removed until the box is answered.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return mine->Records().empty() && !mine->IsLoadingFirstPage(); }));
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM news_channel_articles WHERE news_id = 'cn-105'",
                                      {}, ""),
              "0");
}

}  // namespace
