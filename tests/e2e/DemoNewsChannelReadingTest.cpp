/*
 * Reads channel news as a teacher in three ways: from the home down to an article and back, as the
 * manager auditing a waiting article, and through a link that opens one article without the home.
 * The fixture installs the one text the header needs and finds rows by the text of a named label.
 * Returning is checked by comparing screen pointers, so a test can tell an uncovered screen from a
 * newly built one.
 */
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/CURI.h"
#include "testing/ListRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoNewsChannelReading : public vqtest::DemoNoticesShell {
protected:
    // Supplies the format behind the source line: "Source: %s" with the article's source gives the
    // "Source: Canteen office" expected below.
    DemoNewsChannelReading() { installTextTables(R"({"RscStrings":{"news_source":"Source: %s"}})"); }
    std::vector<CLCBase*> Rows(CEasyScene* screen, const char* list) {
        auto* view = dynamic_cast<CLCListView*>(screen->FindControl(list));
        return vqtest::ListRowControls(view);
    }
    // A null row, a missing label and a control of another type all read as empty text, so callers
    // need no checks of their own. Searching for an empty text would therefore also match rows
    // without the label.
    static std::string TextOf(CLCBase* row, const char* name) {
        auto* text = dynamic_cast<CLCText*>(row ? row->FindByName(name) : nullptr);
        return text ? text->text : "";
    }
    // Returns the first row whose label equals the text in full, or null while there is none,
    // which makes it usable inside stepUntil.
    CLCBase* RowNamed(CEasyScene* screen, const char* list, const char* label, const std::string& text) {
        for (CLCBase* row : Rows(screen, list))
            if (TextOf(row, label) == text)
                return row;
        return nullptr;
    }
    // Null when the id is not listed. The tests ask again for each check and keep no pointer, as
    // the home's list may change while other screens are open.
    const vqNewsChannelInfo* Channel(vqNewsHomeScene* home, int id) {
        for (const vqNewsChannelInfo& channel : home->Channels())
            if (channel.channelId == id)
                return &channel;
        return nullptr;
    }

    vqNewsChannelsRegistration channels;
};

// The school's channel opens on its first column, an article opens with its header and body, and coming back
// to the home hides the channel's new mark.
TEST_F(DemoNewsChannelReading, AChannelOpensItsArticlesAndTheHomeForgetsItsMark) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(home, "ListView_43", "Label_34", "Quillan Demo School") != nullptr; }));
    // The mark has to be set at the start, or its absence at the end would prove nothing.
    ASSERT_TRUE(Channel(home, 7)->hasNew);
    tapNode(RowNamed(home, "ListView_43", "Label_34", "Quillan Demo School"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() != nullptr; }));
    auto* columns = running<vqNewsColumnHomeScene>();
    // One loaded page means that the first column's articles are in, so the titles can be read.
    ASSERT_TRUE(harness.stepUntil([&] { return columns->GetPagesLoaded() == 1; }));
    EXPECT_EQ(columns->TabColumns(), (std::vector<int>{71, 72, 73}));
    // Titles are gathered in row order, so the comparison fails on a wrong order as well as on a
    // missing or extra article.
    std::vector<std::string> titles;
    for (CLCBase* row : Rows(columns, "ListView_43"))
        titles.push_back(TextOf(row, "Label_34"));
    EXPECT_EQ(titles, (std::vector<std::string>{"New lunch menu", "Spring sports day"}));

    tapNode(RowNamed(columns, "ListView_43", "Label_34", "New lunch menu"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsDetailsScene>() != nullptr; }));
    auto* detail = running<vqNewsDetailsScene>();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(detail, "ListView_38", "Label_85", "Quillan Demo School-Campus life"); }));
    EXPECT_NE(RowNamed(detail, "ListView_38", "Label_93", "Source: Canteen office"), nullptr);
    // Asked of the home while the article is still open: reading is noted there at once and not on
    // the way back.
    EXPECT_TRUE(home->isNewsRead("cn-106"));
    // App 1065's comment options come with the platform's comment configuration.
    vqJson* comments = GetSessionDataServices().GetCommentConfig(vqNewsHomeScene::kAppId);
    ASSERT_NE(comments, nullptr);
    EXPECT_NE(comments->getObject("config", false), nullptr);
    EXPECT_EQ(detail->GetNews().readCount, 31);

    tapNode(detail->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() == columns; }));
    tapNode(columns->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
    // Checked only after the home is on top again, since coming back is what clears the mark.
    EXPECT_FALSE(Channel(home, 7)->hasNew);
}

// The channel's manager passes an article waiting for audit from its audit bar.
TEST_F(DemoNewsChannelReading, TheManagerPassesAWaitingArticle) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    // The article is pushed by hand below, so the test itself has to wait until the home knows
    // that this teacher manages channel 7.
    ASSERT_TRUE(
        harness.stepUntil([&] { return home->GetManagedChannelId() == 7 && home->Channels().size() == 2; }));
    // Only the ids and the title are filled in. The screen is opened directly in audit mode,
    // without going through a list of waiting articles.
    vqNewsItemInfo waiting;
    waiting.newsId = "cn-102";
    waiting.channelId = 7;
    waiting.columnId = 71;
    waiting.title = "Science fair entries";
    harness.director().pushScene(vqNewsChannelScreens::details(waiting, vqNewsDetailsScene::kAudit));
    harness.step();
    auto* detail = running<vqNewsDetailsScene>();
    ASSERT_NE(detail, nullptr);
    CLCBase* bar = nullptr;
    cocos2d::CCArray* children = detail->getChildren();
    // Looks through the direct children. AsControl can give null for a child that is not a
    // control, so that is tested before the name is read.
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (CLCBase* child = CLCBase::AsControl(children->objectAtIndex(i));
            child && child->name == "audit_bar")
            bar = child;
    ASSERT_NE(bar, nullptr);
    tapNode(bar->FindByName("Button_19"));
    // The article lay directly on the home, so passing it must close the screen and uncover that
    // same home.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
    // Read from the platform's row, which shows that the decision was stored and not merely
    // displayed.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT news_status FROM news_channel_articles WHERE news_id = 'cn-102'", {}, ""),
              "1");
}

// A link naming an article opens it alone; its back leaves the app.
TEST_F(DemoNewsChannelReading, AnArticleLinkOpensTheArticleAloneAndBackLeaves) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Kept to recognise the scene below the app: reaching it again is the proof that back has left
    // the app.
    cocos2d::CCScene* root = harness.director().getRunningScene();
    // The entry stores the address of this object, so it has to live until sceneFromApp has been
    // called.
    CURI params("vqapp://x?newsid=cn-106&title=Lunch");
    vqAppEntry entry;
    entry.appId = vqNewsHomeScene::kAppId;
    entry.params = &params;
    // Called directly, because the entry must carry the link's parameters, which the openApp calls
    // in the other tests do not pass.
    cocos2d::CCScene* scene = vqNewsHomeScene::sceneFromApp(entry);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* detail = running<vqNewsDetailsScene>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(detail, "ListView_38", "Label_85", "Quillan Demo School-Campus life"); }));
    // No home is registered, so the article really stands alone and its back button has no home to
    // return to.
    EXPECT_EQ(vqNewsHomeScene::Registered(), nullptr);
    tapNode(detail->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == root; }));
}

}  // namespace
