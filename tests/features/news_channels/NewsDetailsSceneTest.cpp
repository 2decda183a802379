/*
 * Checks the article detail screen in its uses: reading, auditing, opening by id or link, and the
 * editor's preview that releases an article. The NewsDetails fixture hands an article to a new
 * scene, pushes it and waits until it settled; RecordingComments stands in for the comment block
 * and notes what the screen tells it. The tests of NewsRelease add an editor's content and an
 * upload service, since a preview posts what the editor holds. Most checks compare the recorded
 * requests, dialogs and scene stack with what a tap should cause, so counts are often taken before
 * an action and compared after it.
 */
#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "app/public/vqNewsChannelServices.h"
#include "features/news_channels/vqNewsChannelProvider.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsRefuseDialog.h"
#include "ui/widgets/content/CLCEdit.h"
#include "runtime/CURI.h"
#include "testing/ListRows.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedMediaPlayer.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsDetailsScene;

// The comment block as the detail asks for it, and the collect state it is told.
class RecordingComments : public vqCommentServices {
public:
    // Notes the settings and keeps target and handler, so that Press can act as a tapped button.
    // With several screens open, the ones of the latest block count.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject* target,
                                SEL_EventHandler handler) override {
        blocks.push_back(settings);
        m_target = target;
        m_handler = handler;
        // The detail puts the block into its list, so it gets an empty control and not null.
        return CLCEmpty::create();
    }
    void ShowCollected(CLCBase*, bool collected) override { collectStates.push_back(collected); }
    // Tells the caller that the sheet was opened and keeps the values as one text line, without
    // the second number.
    bool OpenShareSheetWithLinks(int appId, int, int kind, const std::string& link, const std::string& title,
                                 const std::string& summary, const std::string& picture,
                                 const std::string& programLink) override {
        shared.push_back(std::to_string(appId) + " " + std::to_string(kind) + " " + link + " " + title + " " +
                         summary + " " + picture + " " + programLink);
        return true;
    }
    // The block tells the screen of a tap on one of its buttons.
    void Press(int event) { (m_target->*m_handler)(event, nullptr, nullptr, nullptr); }
    std::vector<vqCommentBlockSettings> blocks;
    std::vector<bool> collectStates;
    std::vector<std::string> shared;

private:
    // Not retained, and null until a block was made: Press may be called only after that, while
    // the screen of the latest block still lives.
    cocos2d::CCObject* m_target = nullptr;
    SEL_EventHandler m_handler = nullptr;
};

// The 300 comes back as the block's maxLength in the reading test.
constexpr const char* kCommentConfig =
    R"({"config":{"comment":1,"v2":300},"method":[{"method":"GetComments","url":"http://c/x"}]})";

// An article of channel 7 "Seven", column 3 "Life", by user 88 of a school.
vqNewsItemInfo Article(const std::string& id = "n1") {
    // Defaults that many tests rely on: the author 88 is not the signed-in user, the source is set
    // and there is no cover. Tests that need the author's view set creatorId to kChannelNewsUser.
    vqNewsItemInfo news;
    news.newsId = id;
    news.title = "Spring fair";
    news.channelId = 7;
    news.channelName = "Seven";
    news.columnId = 3;
    news.columnName = "Life";
    news.creatorId = 88;
    news.creatorName = "Ann";
    news.creatorZoneId = 500;
    news.creatorZoneFullName = "First School";
    news.readCount = 12345;
    news.collectCount = 2;
    news.source = "Office";
    news.detail = R"({"list":[{"type":10,"content":"Hello","note":"A note","gap":40}]})";
    return news;
}

// `extra` goes in behind the last field of the record, so it has to be empty or start with a
// comma.
std::string DetailReply(const std::string& extra) {
    return R"({"result":0,"data":{"news_id":"n9","news_title":"Fetched","channel_id":12,"channel_name":"Twelve",)"
           R"("column_id":4,"column_name":"Sport","creator_userid":88,"creator_username":"Ann","read_cnt":4,)"
           R"("collect_pcnt":1,"news_source":"Desk")" +
           extra + "}}";
}

class NewsDetails : public NewsChannelFixture {
protected:
    void SetUp() override {
        NewsChannelFixture::SetUp();
        session.commentConfig = std::make_unique<vqJson>();
        ASSERT_TRUE(session.commentConfig->parse(kCommentConfig));
        // n1 is in the list, so the default article counts as collected once the list has arrived.
        // An id such as n5 does not.
        news.Reply("getMyCollectList", R"({"result":0,"data":[{"news_id":"n0"},{"news_id":"n1"}]})");
    }
    // A screen pushed over whatever is open, once its first entry settled.
    Screen* Push(cocos2d::CCScene* scene) {
        // The screen is the scene's user object and lives as long as the scene does. Null is
        // returned before anything is pushed, so a failed scene leaves the stack as it was.
        auto* screen = scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
        if (!screen)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // Requests made on entry show the waiting box, so a hidden box means that the first entry
        // is done.
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        return screen;
    }
    // The article is set before the push, because the screen builds its parts for article and mode
    // when it is entered.
    Screen* OpenArticle(const vqNewsItemInfo& article, int mode) {
        cocos2d::CCScene* scene = Screen::scene({});
        if (auto* screen = scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr)
            screen->setNews(article, mode, 0);
        return Push(scene);
    }
    // The list is looked up anew at each call, so after another push the rows of the new screen
    // are searched.
    CLCListView* Body() { return dynamic_cast<CLCListView*>(named("ListView_38")); }
    CLCBase* Row(const char* name) { return FindInListRows(Body(), name); }
    std::string Text(const char* name) {
        auto* text = dynamic_cast<CLCText*>(Row(name));
        return text ? text->text : "<none>";
    }
    bool Shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        return node && node->isVisible();
    }

    RecordingComments comments;
    // Declared after `comments`, so it is destroyed first and the registration does not outlast
    // the object it refers to.
    ScopedService<vqCommentServices> commentsRegistered{comments};
};

// What each mode shows, to a manager of the article's channel and to the author.
TEST_F(NewsDetails, EachModeShowsItsPartsAndButtons) {
    // One mode may differ by the viewer: in mode 1 the manager gets the menu and the auditor line,
    // the author gets the republish button. The comment block belongs to mode 1 alone, and the
    // audit bar to mode 2.
    struct Case {
        int mode;
        bool manager;
        bool bottomPanel, menu, republish, auditBar, header, comments, auditor;
    } cases[] = {
        {0, false, true, false, false, false, false, false, false},
        {4, true, true, false, false, false, false, false, false},
        {5, true, true, false, false, false, false, false, false},
        {6, false, true, false, false, false, false, false, false},
        {1, true, false, true, false, false, true, true, true},
        {1, false, false, false, true, false, true, true, false},
        {2, true, false, false, false, true, true, false, false},
        {3, false, false, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.manager ? " manager" : " author"));
        // Each round starts from the root scene with no recorded blocks; otherwise the screens and
        // blocks of the round before would be counted too.
        harness.director().popToRootScene();
        harness.steps(2);
        comments.blocks.clear();
        ASSERT_NO_FATAL_FAILURE(OpenHome(c.manager));
        vqNewsItemInfo article = Article();
        // Without manager rights the viewer is made the author, because some modes show their
        // parts only to one of these two.
        if (!c.manager)
            article.creatorId = kChannelNewsUser;
        ASSERT_NE(OpenArticle(article, c.mode), nullptr);
        // Panels and buttons are judged by visibility, body rows by whether they exist at all:
        // header, comments and auditor line are left out of the list, not hidden in it.
        EXPECT_EQ(Shown("Panel_65_0"), c.bottomPanel);
        EXPECT_EQ(Shown("Button_22_0_2"), c.menu);
        EXPECT_EQ(Shown("Button_21"), c.republish);
        EXPECT_EQ(Shown("audit_bar"), c.auditBar);
        EXPECT_EQ(Row("Label_85") != nullptr, c.header);
        EXPECT_EQ(comments.blocks.size(), c.comments ? 1u : 0u);
        EXPECT_EQ(Row("Label_97") != nullptr, c.auditor);
        EXPECT_EQ(Text("title"), "Spring fair");
        EXPECT_EQ(Text("Label_93") != "<none>", c.header) << "the source line";
        EXPECT_FALSE(Shown("Button_22_0_0_0"));
    }
}

// A reader's article: header texts, the read mark, the comment block's options and the collect state from
// a list fetched because the home had none.
TEST_F(NewsDetails, ReadingShowsTheHeaderMarksReadAndTakesTheCollectState) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    vqNewsItemInfo article = Article();
    // Both switches are set so that the block is asked for with its full set of features.
    article.voteOn = true;
    article.goodOn = true;
    ASSERT_NE(OpenArticle(article, Screen::kReading), nullptr);
    EXPECT_EQ(Text("Label_85"), "Seven-Life");
    EXPECT_EQ(Text("Label_88"), "Ann-First School");
    // 12345 is shown in units of ten thousand with one decimal.
    EXPECT_EQ(Text("Label_90"), "Read 1.2w");
    EXPECT_EQ(Text("Label_93"), "Source: Office");
    EXPECT_TRUE(vqNewsHomeScene::Registered()->isNewsRead("n1"));
    ASSERT_EQ(comments.blocks.size(), 1u);
    const vqCommentBlockSettings& block = comments.blocks[0];
    EXPECT_EQ(block.featureMask, 40 | 4 | 16);
    EXPECT_EQ(block.appId, 1065);
    EXPECT_EQ(block.contentId, "n1");
    EXPECT_EQ(block.authorId, 88);
    EXPECT_EQ(block.maxLength, 300);
    // Opened from the article itself, the block has no comment to start on.
    EXPECT_EQ(block.context.id, 0);
    // The collect state comes with a later reply, so the last state told to the block is waited
    // for.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !comments.collectStates.empty() && comments.collectStates.back(); }));
    EXPECT_EQ(server.requestsTo("/edunews/getMyCollectList.ashx").size(), 1u);
    // The fetched list is stored in the home screen, which is why the second article needs no
    // request.
    EXPECT_EQ(vqNewsHomeScene::Registered()->collectList.size(), 2u);

    // The next article takes its state from the home's list without asking again.
    ASSERT_NE(OpenArticle(Article("n5"), Screen::kReading), nullptr);
    harness.steps(2);
    // n5 is not among n0 and n1, so the block is told false, while the request count stays at one.
    EXPECT_FALSE(comments.collectStates.back());
    EXPECT_EQ(server.requestsTo("/edunews/getMyCollectList.ashx").size(), 1u);
}

// The collect button asks the news service and follows its answer; the home's list follows too.
TEST_F(NewsDetails, CollectingFollowsTheServiceAndTheHomesList) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    news.Reply("udpCollectNewsInf", R"({"result":0})");
    Screen* screen = OpenArticle(Article(), Screen::kReading);
    ASSERT_NE(screen, nullptr);
    // The steps below start from a collected article; a press before the list has arrived would
    // begin from the other state.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->IsCollected(); }));
    // Counted and not just searched, so that an article entered twice in the home's list would be
    // noticed.
    const auto inHome = [] {
        const std::vector<vqNewsItemInfo>& list = vqNewsHomeScene::Registered()->collectList;
        return std::count_if(list.begin(), list.end(),
                             [](const vqNewsItemInfo& i) { return i.newsId == "n1"; });
    };
    // The count starts at 2. Taking the article out sends ctype 0 and gives 1, putting it back
    // sends ctype 1 and gives 2 again.
    struct Step {
        const char* ctype;
        bool collected;
        long inHomeList;
        int collections;
    } steps[] = {{"0", false, 0, 1}, {"1", true, 1, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ctype);
        const size_t asked = server.requestsTo("/edunews/udpCollectNewsInf.ashx").size();
        // Event 1 is the collect button of the block.
        comments.Press(1);
        ASSERT_TRUE(harness.stepUntil([&] { return screen->IsCollected() == step.collected; }));
        // The index is the number of earlier requests, so this is the one caused by this press.
        const RecordedRequest request = server.requestsTo("/edunews/udpCollectNewsInf.ashx").at(asked);
        EXPECT_EQ(request.form, (NameValues{{"newsid", "n1"}, {"ctype", step.ctype}}));
        EXPECT_EQ(inHome(), step.inHomeList);
        EXPECT_EQ(screen->GetNews().collectCount, step.collections);
        EXPECT_EQ(comments.collectStates.back(), step.collected);
    }
    news.Reply("udpCollectNewsInf", R"({"result":3,"msg":"busy"})");
    comments.Press(1);
    // Two requests were made by the steps, so the refused one is the third. The message shows that
    // its reply was handled.
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/edunews/udpCollectNewsInf.ashx").size() == 3 && !dialogs.boxes.empty();
    }));
    harness.steps(2);
    EXPECT_TRUE(screen->IsCollected()) << "a refused change changes nothing";
}

// The manager's menu and the author's button open the editor on the article or on a copy for its author.
TEST_F(NewsDetails, TheMenuAndRepublishOpenTheEditor) {
    // The hook below refers to this local vector, so it is cleared at the end of the test.
    std::vector<std::string> edited;
    vqNewsChannelScreens::editArticle = [&](const vqNewsItemInfo& n, int mode, int creator) {
        edited.push_back("[" + n.newsId + "] " + n.title + " " + std::to_string(mode) + " " +
                         std::to_string(creator));
        return cocos2d::CCScene::create();
    };
    // Editing hands over the article with its id and no creator. A copy comes without an id and
    // names the author it is made for: 88 for the manager, the signed-in user 1301 for the author.
    struct Case {
        bool manager;
        const char* menuEntry;  // null: the author's own button
        const char* edited;
    } cases[] = {
        {true, "Button_469", "[n1] Spring fair 2 0"},
        {true, "Button_469_0", "[] Spring fair 4 88"},
        {false, nullptr, "[] Spring fair 4 1301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        harness.director().popToRootScene();
        harness.steps(2);
        // With the list emptied, the check below also shows that exactly one editor was opened in
        // this round.
        edited.clear();
        ASSERT_NO_FATAL_FAILURE(OpenHome(c.manager));
        vqNewsItemInfo article = Article();
        if (!c.manager)
            article.creatorId = kChannelNewsUser;
        Screen* screen = OpenArticle(article, Screen::kReading);
        ASSERT_NE(screen, nullptr);
        if (c.menuEntry) {
            click(CLCBase::AsControl(named("Button_22_0_2")));
            ASSERT_TRUE(screen->IsMenuOpen());
            // The entry is searched inside the menu, and choosing it has to close the menu.
            click(CLCBase::AsControl(named(c.menuEntry, named("article_menu"))));
            EXPECT_FALSE(screen->IsMenuOpen());
        } else {
            click(CLCBase::AsControl(named("Button_21")));
        }
        EXPECT_EQ(edited, std::vector<std::string>{c.edited});
    }
    vqNewsChannelScreens::editArticle = nullptr;
}

// The manager deletes the article after a question: the home forgets it and the screen closes.
TEST_F(NewsDetails, TheManagerDeletesTheArticleAfterAQuestion) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    news.Reply("delNewsInfByManagerId", R"({"result":0})");
    Screen* screen = OpenArticle(Article(), Screen::kReading);
    ASSERT_NE(screen, nullptr);
    // Waits until the home's list holds n1. Without this, the check that the article left the list
    // would pass on a list that was still empty.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->IsCollected(); }));
    // Kept to see later that the screen has closed; the pointer is only compared, as the scene may
    // be gone by then.
    cocos2d::CCNode* scene = screen->getParent();
    click(CLCBase::AsControl(named("Button_22_0_2")));
    click(CLCBase::AsControl(named("Button_469_1", named("article_menu"))));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_is_delete_news");
    dialogs.press(DialogAnswer::Ok);
    // A second box reports the success. The screen closes when that box is answered, not before.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_news_delete_success"; }));
    EXPECT_EQ(server.requestsTo("/edunews/delNewsInfByManagerId.ashx").at(0).form,
              (NameValues{{"newsid", "n1"}}));
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    // The home keeps the ids of deleted articles and drops n1 from its collected ones.
    EXPECT_EQ(home->deletedIds, std::vector<std::string>{"n1"});
    EXPECT_TRUE(std::none_of(home->collectList.begin(), home->collectList.end(),
                             [](const vqNewsItemInfo& i) { return i.newsId == "n1"; }));
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), scene);
}

// The audit bar passes the waiting article, opens it in the auditor's editor or deletes it after a question.
TEST_F(NewsDetails, TheAuditBarPassesEditsAndDeletes) {
    // Captured by the hook, which is therefore reset before the test ends.
    std::vector<std::string> edited;
    vqNewsChannelScreens::editArticle = [&](const vqNewsItemInfo& n, int mode, int creator) {
        edited.push_back(n.newsId + " " + std::to_string(mode) + " " + std::to_string(creator));
        return cocos2d::CCScene::create();
    };
    news.Reply("auditNewsInf", R"({"result":0})");
    news.Reply("delNewsInfByAuditId", R"({"result":0})");
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    // Looks the bar up at each call, so the same helper serves the second screen opened further
    // down.
    auto bar = [&](const char* name) { return CLCBase::AsControl(named(name, named("audit_bar"))); };

    Screen* screen = OpenArticle(Article(), Screen::kAudit);
    ASSERT_NE(screen, nullptr);
    cocos2d::CCNode* scene = screen->getParent();
    // The auditor's editor gets the article itself, in mode 3 and without a creator.
    click(bar("Button_19_1"));
    EXPECT_EQ(edited, std::vector<std::string>{"n1 3 0"});
    // Back to the detail, which is still waiting for a decision on the same article.
    harness.director().popScene();
    harness.steps(2);
    click(bar("Button_19"));
    // Passing asks no question and closes the screen by itself, so the change of the running scene
    // ends the wait.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }));
    EXPECT_EQ(server.requestsTo("/edunews/auditNewsInf.ashx").at(0).form,
              (NameValues{{"chaid", "7"}, {"colid", "3"}, {"newsid", "n1"}, {"stau", "2"}}));

    vqNewsItemInfo outside = Article("n2");
    // Column 0 means the article is in no column.
    outside.columnId = 0;
    ASSERT_NE(OpenArticle(outside, Screen::kAudit), nullptr);
    EXPECT_FALSE(bar("Button_19")->isVisible()) << "an article outside any column cannot pass";
    click(bar("Button_19_1_0"));
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_is_delete_news");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_news_delete_success"; }));
    // The auditor's delete names the channel next to the article; the manager's delete sends the
    // article alone.
    EXPECT_EQ(server.requestsTo("/edunews/delNewsInfByAuditId.ashx").at(0).form,
              (NameValues{{"newsid", "n2"}, {"chaid", "7"}}));
    vqNewsChannelScreens::editArticle = nullptr;
}

// Refusing asks for a reason: a listed one as its label, the own one as typed, or the "not filled" text.
TEST_F(NewsDetails, RefusingSendsTheChosenReason) {
    news.Reply("auditNewsInf", R"({"result":0})");
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    // `typed` is null for a listed reason, which is sent as its label. Typed text is trimmed, so "
    // Too short  " goes out as "Too short", and blanks alone give "Not answered".
    struct Case {
        const char* box;
        const char* typed;
        const char* cause;
    } cases[] = {
        {"CheckBox_17", nullptr, "It does not fit this column"},
        {"CheckBox_17_0", nullptr, "The text has mistakes"},
        {"CheckBox_17_3", "  Too short  ", "Too short"},
        {"CheckBox_17_3", "   ", "Not answered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // All rounds use the same request, so the one of this round is found by the number sent
        // before.
        const size_t asked = server.requestsTo("/edunews/auditNewsInf.ashx").size();
        Screen* screen = OpenArticle(Article(), Screen::kAudit);
        ASSERT_NE(screen, nullptr);
        cocos2d::CCNode* scene = screen->getParent();
        click(CLCBase::AsControl(named("Button_19_0", named("audit_bar"))));
        // The dialog is reached from an inner panel two levels below it; a missing panel gives
        // null and fails the assertion.
        auto* dialog = dynamic_cast<vqNewsRefuseDialog*>(
            named("Panel_51_0") ? named("Panel_51_0")->getParent()->getParent() : nullptr);
        ASSERT_NE(dialog, nullptr);
        click(CLCBase::AsControl(named(c.box, dialog)));
        // The text field shows only while the own reason is chosen.
        EXPECT_EQ(named("TextField_103_1", dialog)->isVisible(), c.typed != nullptr);
        if (c.typed)
            dynamic_cast<CLCEdit*>(named("TextField_103_1", dialog))->SetText(c.typed);
        click(CLCBase::AsControl(named("Button_19_0_0", dialog)));
        // Refusing closes the detail once the reply is handled.
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }));
        const RecordedRequest request = server.requestsTo("/edunews/auditNewsInf.ashx").at(asked);
        // 3 refuses the article, where passing it sends 2.
        EXPECT_EQ(request.formValue("stau"), "3");
        EXPECT_EQ(request.formValue("cause"), c.cause);
    }
}

// Sharing hands the share sheet the article's page, its first cover and the program's link.
TEST_F(NewsDetails, SharingGivesTheArticlePageAndItsFirstCover) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    vqNewsItemInfo article = Article();
    // There is no first picture here, so the cover has to be the first one present, name2.
    article.titleImage = R"({"name2":"http://p/2.png","name3":"http://p/3.png"})";
    ASSERT_NE(OpenArticle(article, Screen::kReading), nullptr);
    // Event 4 is the share button of the block.
    comments.Press(4);
    ASSERT_EQ(comments.shared.size(), 1u);
    const std::string& shared = comments.shared[0];
    // The line starts with the app id, the kind and the page's address. Only the start is
    // compared, as the host comes from the configuration.
    EXPECT_EQ(shared.rfind("1065 4 http://", 0), 0u) << shared;
    EXPECT_NE(
        shared.find(
            "/ShareActivity.aspx?newstype=newsinfo&worksid=0&id=n1 Channel news Spring fair http://p/2.png "
            "vqshell://campusinfo2?newsid=n1&title="),
        std::string::npos)
        << shared;
}

// The header's counts and the author line by the article's record.
TEST_F(NewsDetails, HeaderFollowsTheCountsAndTheAuthorZone) {
    // A count of -1, be it reads or collections, leaves the read line empty. 9999 is still written
    // in full, below the step to units of ten thousand.
    struct Case {
        int reads, collections, zone;
        std::string zoneName;
        const char* readLine;
        const char* author;
        // The two things are separate: an empty zone name only shortens the author line, while the
        // zone of the last case drops its name and opens no person page either.
        bool personPage;
        int64_t released;  // 0: not released yet, no date shown
    } cases[] = {
        {9999, 0, 500, "First School", "Read 9999", "Ann-First School", true, 1700000000},
        {-1, 3, 500, "", "", "Ann", true, 0},
        {12, -1, 316859, "Platform", "", "Ann", false, 1700000000},
    };
    // Records the person pages that a tap on the author asks for.
    RecordingPersonInfo people;
    ScopedService<vqPersonInfoServices> peopleRegistered{people};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.author);
        vqNewsItemInfo article = Article();
        article.readCount = c.reads;
        article.collectCount = c.collections;
        article.creatorZoneId = c.zone;
        article.creatorZoneFullName = c.zoneName;
        article.releaseDate = c.released;
        ASSERT_NE(OpenArticle(article, Screen::kReading), nullptr);
        EXPECT_EQ(Text("Label_86").empty(), c.released == 0);
        EXPECT_EQ(Text("Label_90"), c.readLine);
        EXPECT_EQ(Text("Label_88"), c.author);
        // Only a tap in this round may count.
        people.opened.clear();
        tap(Row("Label_88"));
        harness.step();
        EXPECT_EQ(!people.opened.empty(), c.personPage);
        harness.director().popScene();
        harness.steps(2);
    }
}

// The channel and column line opens the column home with the article's column preset.
TEST_F(NewsDetails, HeaderTapOpensTheColumnHomeOfTheArticle) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    ASSERT_NE(OpenArticle(Article(), Screen::kReading), nullptr);
    tap(Row("Label_85"));
    harness.step();
    // The opened home gets channel 7, column 3 and the channel's name.
    EXPECT_EQ(columnHomes.opened, (std::vector<std::string>{"7 1 3 Seven"}));
}

// An id alone is fetched; a missing or deleted article tells the user and closes the screen.
TEST_F(NewsDetails, AnArticleKnownByIdIsFetchedAndADeletedOneCloses) {
    // A null reply stands for the complete record, which is built further down. A success without
    // data and a record marked as deleted have to end the same way.
    struct Case {
        const char* reply;
        bool shown;
    } cases[] = {
        {R"({"result":0})", false},
        {R"({"result":0,"data":{"news_id":"n9","del_status":1}})", false},
        {nullptr, true},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "an article");
        news.Reply("getNewsDetailByID", c.reply ? c.reply : DetailReply(R"(,"del_status":0)"));
        // Requests and boxes pile up over the rounds, so both are counted before the screen is
        // opened.
        const size_t asked = server.requestsTo("/edunews/getNewsDetailByID.ashx").size();
        const size_t boxes = dialogs.boxes.size();
        // A complete record of an unknown channel counts as an id alone.
        vqNewsItemInfo record;
        record.newsId = "n9";
        Screen* screen = OpenArticle(record, Screen::kReading);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo("/edunews/getNewsDetailByID.ashx").size() == asked + 1; }));
        EXPECT_EQ(server.requestsTo("/edunews/getNewsDetailByID.ashx").back().formValue("newsid"), "n9");
        // The wait ends with the header row when an article is expected, and with a new message
        // otherwise.
        ASSERT_TRUE(harness.stepUntil([&] {
            return !dialogs.IsWaitingBoxShown() &&
                   (c.shown ? Row("Label_85") != nullptr : dialogs.boxes.size() > boxes);
        }));
        if (!c.shown) {
            EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_have_delete");
            // The message stays up over the screen; only its answer closes the scene.
            cocos2d::CCNode* scene = screen->getParent();
            dialogs.press(DialogAnswer::Ok);
            harness.step();
            EXPECT_NE(harness.director().getRunningScene(), scene);
            continue;
        }
        EXPECT_EQ(Text("Label_85"), "Twelve-Sport");
        EXPECT_EQ(Text("Label_93"), "Source: Desk");
        // The reply has 4 reads and the screen adds its own.
        EXPECT_EQ(screen->GetNews().readCount, 5) << "the fetch is a reading";
        EXPECT_TRUE(vqNewsHomeScene::Registered()->isNewsRead("n9"));
        EXPECT_FALSE(Shown("Button_22_0_2"));
        harness.director().popScene();
        harness.steps(2);
    }
}

// A link with "newsid" makes a scene of the article alone: fetched, without home it marks nothing and
// takes the link's title; its back leaves the app.
TEST_F(NewsDetails, ALinkOpensTheArticleAloneAndBackLeaves) {
    // Needed for the link to be known; it lives until the test ends.
    vqNewsChannelsRegistration registration;
    news.Reply("getNewsDetailByID", DetailReply(""));
    cocos2d::CCScene* root = harness.director().getRunningScene();
    // Open returns the home screen, so null here shows that the link led elsewhere.
    ASSERT_EQ(Open("vqapp://x?newsid=n9&title=Sports%20day"), nullptr) << "no home is made";
    ASSERT_TRUE(harness.stepUntil([&] { return Row("Label_85") != nullptr; }));
    EXPECT_EQ(vqNewsHomeScene::Registered(), nullptr);
    auto* title = dynamic_cast<CLCText*>(named("Label_6"));
    ASSERT_NE(title, nullptr);
    // The title comes from the link, with %20 turned back into a blank, and not from the fetched
    // record, which says "Fetched".
    EXPECT_EQ(title->text, "Sports day");
    EXPECT_EQ(comments.blocks.size(), 1u) << "the link's comments";
    // The collected articles are kept by the home; without one the screen does not ask for them.
    EXPECT_TRUE(server.requestsTo("/edunews/getMyCollectList.ashx").empty());
    tap("Button_back");
    harness.step();
    // The root is what was running before the link was opened.
    EXPECT_EQ(harness.director().getRunningScene(), root);
}

// A content reference of another feature opens the article with its comment block on the comment.
TEST_F(NewsDetails, AContentReferenceOpensTheCommentsOnItsContext) {
    news.Reply("getNewsDetailByID", DetailReply(""));
    vqNewsChannelProvider provider;
    ScopedService<vqNewsChannelServices> providerRegistered{provider};
    // The call goes through the registered service, as another feature would make it. The numbers
    // are the comment 41, its sub-comment 2 and the user 88, followed by the comment's text.
    ASSERT_NE(Push(GetNewsChannelServices().ArticleOnComment("n9", 41, 2, 88, "Nice")), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !comments.blocks.empty(); }));
    const vqCommentBlockSettings::Context& context = comments.blocks[0].context;
    EXPECT_EQ(context.id, 41);
    EXPECT_EQ(context.subId, 2);
    EXPECT_EQ(context.userId, 88);
    EXPECT_EQ(context.content, "Nice");
}

// Pictures of the content become the cover while the article has none: one or three, never two.
TEST_F(NewsDetails, CoverCandidatesComeFromTheBodyWhenTheTitleImageIsEmpty) {
    // A picture, a strip of two and a video with a preview image, each with its own size, to be
    // combined in the cases.
    const std::string picture = R"({"type":22,"image":"http://p/a.png","w":10,"h":20})";
    const std::string strip = R"({"type":21,"imagelist":[{"rsc":"http://p/b.png","w":1,"h":2},)"
                              R"({"rsc":"http://p/c.png","w":3,"h":4}]})";
    const std::string video = R"({"type":30,"preview":"http://p/v.png","pw":5,"ph":6})";
    // The candidates are taken in body order. All three items give four and the first three are
    // kept, the strip alone gives two and only its first is kept. A body of words gives none, and
    // a title image that is already set stays.
    struct Case {
        std::string list;
        std::string titleImage;
        std::vector<std::string> names;
    } cases[] = {
        {picture + "," + strip + "," + video, "", {"http://p/a.png", "http://p/b.png", "http://p/c.png"}},
        {strip, "", {"http://p/b.png"}},
        {video, "", {"http://p/v.png"}},
        {R"({"type":10,"content":"words"})", "", {}},
        {picture, "http://own/cover.png", {"http://own/cover.png"}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        vqNewsItemInfo article = Article();
        article.detail = R"({"list":[)" + c.list + "]}";
        article.titleImage = c.titleImage;
        Screen* screen = OpenArticle(article, Screen::kPreviewNew);
        ASSERT_NE(screen, nullptr);
        // The screen writes the chosen covers into the article's title image, and Read takes them
        // apart again.
        const vqNewsTitleImages covers = vqNewsTitleImages::Read(screen->GetNews().titleImage);
        std::vector<std::string> names;
        for (const vqNewsTitleImages::Picture& cover : covers.pictures)
            names.push_back(cover.address);
        EXPECT_EQ(names, c.names);
        // The third cover is c.png, whose width in the strip is 3: size and address travel
        // together.
        if (c.names.size() == 3) {
            EXPECT_EQ(covers.pictures[2].width, 3);
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

// The body: the background music first and playing, each item's note after it, content that does not
// parse shows no body.
TEST_F(NewsDetails, TheBodyPlaysItsMusicAndPutsNotesAfterTheirItems) {
    // Registered before the article is opened, so that the screen's music reaches this player.
    ScriptedMediaPlayer player;
    ScopedService<CPlatformInterface> playerRegistered{player};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    vqNewsItemInfo article = Article();
    // The "x" in the list is not an object. It has to be skipped without stopping the items behind
    // it.
    article.detail = R"({"bg":{"type":31,"rsc":"http://m/song.mp3","d":9000},"list":[)"
                     R"({"type":10,"content":"Hello","note":"A note"},"x",{"type":6,"content":"Head"}]})";
    Screen* screen = OpenArticle(article, Screen::kReading);
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> kinds;
    // Header rows share the list, so only those marked as body cells are taken. The music control
    // is asked for first, then plain texts, which are the notes; the rest are items.
    for (CLCBase* row : ListRowControls(Body()))
        if (row->layoutOrder == Screen::kBodyCell)
            kinds.push_back(dynamic_cast<CLCBGMusic*>(row) ? "music"
                            : dynamic_cast<CLCText*>(row)  ? "note"
                                                           : "item");
    // The note follows "Hello", which it belongs to, and stands before "Head". The music leads
    // although it is not part of the list.
    EXPECT_EQ(kinds, (std::vector<std::string>{"music", "item", "note", "item"}));
    ASSERT_NE(screen->GetMusic(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !player.played.empty(); }));
    EXPECT_EQ(player.played, (std::vector<std::string>{"http://m/song.mp3"}));

    // The screen still opens with content that does not parse; only the body cells are missing.
    article.detail = "{not json";
    ASSERT_NE(OpenArticle(article, Screen::kReading), nullptr);
    for (CLCBase* row : ListRowControls(Body()))
        EXPECT_NE(row->layoutOrder, Screen::kBodyCell);
}

// A long press on the title copies the article's link, its values encoded so that they stay one link.
TEST_F(NewsDetails, ALongPressOnTheTitleCopiesTheArticleLink) {
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // Id and title carry characters that would cut the link: # starts a fragment, & ends a value.
    vqNewsItemInfo article = Article("n#1");
    article.title = "A&B C";
    ASSERT_NE(OpenArticle(article, Screen::kReading), nullptr);
    CLCBase* title = Row("title");
    ASSERT_NE(title, nullptr);
    longPress(title);
    ASSERT_EQ(platform.clipboard,
              (std::vector<std::string>{"vqshell://campusinfo2?newsid=n%231&title=A%26B%20C"}));
    // Parsed again, the title is still one value. With a bare & it would end after "A". GetParam
    // gives it back in its encoded form.
    CURI link(platform.clipboard[0].c_str());
    EXPECT_STREQ(link.GetParam("title", ""), "A%26B%20C");
    // Letters beyond ASCII are left as they are.
    EXPECT_EQ(Screen::ArticleLink("n1", "春天"), "vqshell://campusinfo2?newsid=n1&title=春天");
    ASSERT_FALSE(dialogs.boxes.empty());
    // The user is told what was copied, with the link in the message.
    EXPECT_NE(dialogs.boxes.back().text.find(platform.clipboard[0]), std::string::npos);
}

// The editor's preview, releasing what the editor holds: a body of one text and the title image given.
class NewsRelease : public NewsDetails {
protected:
    // The editor's content needs a list to lay its items out in. The fixture retains it for the
    // length of the test.
    void SetUp() override {
        NewsDetails::SetUp();
        bodyList = CListView::create();
        bodyList->retain();
        bodyList->InitWithViewSize(cocos2d::CCSize(500, 500), CListView::kDirectionVertical, -1);
    }
    // The base fixture goes first, then the content, and last the list that the content was set up
    // with.
    void TearDown() override {
        NewsDetails::TearDown();
        CC_SAFE_RELEASE(content);
        bodyList->release();
    }
    // The fixture keeps one content at a time: a new call releases the one before. Callers get a
    // borrowed pointer that holds until the next call or TearDown.
    CMultiContentEdit* Content(const char* json) {
        CC_SAFE_RELEASE(content);
        content = CMultiContentEdit::create();
        content->retain();
        vqJson body;
        EXPECT_TRUE(body.parse(json));
        content->Init(vqNewsHomeScene::kAppId, bodyList, 1, &body, CMultiContentEdit::kAllKinds);
        return content;
    }
    // The scene gets the editor's content together with the article, and both have to be set
    // before the push. A body of "{}" gives an editor without items.
    Screen* OpenPreview(const vqNewsItemInfo& article, int mode, int creator,
                        const char* body = R"({"list":[{"type":10,"content":"Hello"}]})") {
        cocos2d::CCScene* scene = Screen::scene({Content(body), nullptr, nullptr});
        if (auto* screen = scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr)
            screen->setNews(article, mode, creator);
        return Push(scene);
    }
    // Gathers the release requests of all four paths, path by path and not by time. The tests use
    // only the size, which shows that nothing went out by another path either.
    std::vector<RecordedRequest> Releases() {
        std::vector<RecordedRequest> sent;
        for (const char* path :
             {"addNewInfoRelease", "updateNewsInfoRelease", "updateNewsInfoStatus1", "updateNewsInfoStatus2"})
            for (const RecordedRequest& request :
                 server.requestsTo("/edunews/" + std::string(path) + ".ashx"))
                sent.push_back(request);
        return sent;
    }
    // -9 is returned for a key that was not stored; no case uses it as a real value.
    int Stored(const char* key) {
        return GetSettingsDocumentServices().GetUserSettingsDocument()->getInt(key, -9);
    }

    CListView* bodyList = nullptr;
    CMultiContentEdit* content = nullptr;
    vqUploadBatchProvider uploads;
    // Comes after `uploads`, so that the registration ends before the provider does.
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// The mode and the article's id choose the request; the reply's "msg" says whether it waits for an audit;
// the preview leaves with the editor and, after an edit, the article it started from.
TEST_F(NewsRelease, EachModeReleasesThroughItsRequestAndClosesItsScreens) {
    struct Case {
        // Chooses the question, the request and the number of screens to close. A new article asks
        // with another text than a copy or the manager's and auditor's changes.
        int mode;
        // In the mode for new articles an empty id adds the article, while an id updates it and is
        // sent as "newsid" behind the column.
        const char* id;
        // Only a range above 0 is remembered as the default; 0 and -1 are sent as they are but
        // leave the stored value alone.
        int range;
        const char* question;
        const char* path;
        // Fields that follow the common ones: the creator for a copy, the managed channel for the
        // manager's and the auditor's changes.
        NameValues extra;
        // In the reply, "1" means waiting for an audit, but only for a new article. The manager's
        // and auditor's cases also get "1" and still report success.
        const char* msg;
        const char* told;
        // Counts the preview itself: 2 is the preview and the editor below it, 3 also the article
        // the edit began from.
        int closed;
    } cases[] = {
        {Screen::kPreviewNew,
         "",
         5,
         "@msg_news_is_send",
         "addNewInfoRelease",
         {},
         "1",
         "@msg_news_waiting_audit",
         2},
        {Screen::kPreviewNew,
         "n1",
         0,
         "@msg_news_is_send",
         "updateNewsInfoRelease",
         {},
         "0",
         "@news_edit_successed",
         2},
        {Screen::kPreviewCopy,
         "",
         -1,
         "@msg_news_is_manger_send",
         "addNewInfoRelease",
         {{"creatorid", "88"}},
         "0",
         "@news_edit_successed",
         3},
        {Screen::kPreviewManager,
         "n1",
         7,
         "@msg_news_is_manger_send",
         "updateNewsInfoStatus2",
         {{"mchaid", "7"}},
         "1",
         "@news_edit_successed",
         3},
        {Screen::kPreviewAudit,
         "n1",
         7,
         "@msg_news_is_manger_send",
         "updateNewsInfoStatus1",
         {{"mchaid", "7"}},
         "1",
         "@news_edit_successed",
         3},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" mode ") + std::to_string(c.mode));
        news.Reply(c.path, std::string(R"({"result":0,"msg":")") + c.msg + R"("})");
        // Puts the stored range back, so that a value from the round before cannot pass for one of
        // this round.
        GetSettingsDocumentServices().GetUserSettingsDocument()->setInt("news_def_range", -9);
        // Empty scenes play the editor and the article, so that closing up to three screens does
        // not reach the home.
        for (int i = 0; i < 3; ++i)
            harness.director().pushScene(cocos2d::CCScene::create());
        const int depth = harness.director().getSceneStackCount();
        vqNewsItemInfo article = Article(c.id);
        article.titleImage = "http://store/cover.png";
        article.range = c.range;
        dialogs.boxes.clear();
        // Taken before the preview opens, so that a request sent without the user's consent would
        // count too.
        const size_t before = Releases().size();
        ASSERT_NE(OpenPreview(article, c.mode, 88), nullptr);
        CLCBase* send = CLCBase::AsControl(named("Button_22_0_1"));
        ASSERT_NE(send, nullptr);
        EXPECT_NEAR(send->boundingBox().getMidX(), send->getParent()->getContentSize().width / 2, 1)
            << "the send button stands in the middle of its bar";
        click(send);
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.question});
        dialogs.press(DialogAnswer::Ok);
        // The question was the first box; the second is the result. The waiting box has to be gone
        // as well, since the screen is busy until then.
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2 && !dialogs.waitingShown; }));
        EXPECT_EQ(dialogs.boxes.back().text, c.told);
        ASSERT_EQ(Releases().size(), before + 1);
        const std::vector<RecordedRequest> sent =
            server.requestsTo("/edunews/" + std::string(c.path) + ".ashx");
        ASSERT_FALSE(sent.empty());
        // The expected form is put together in the order of sending: channel and column, the id if
        // there is one, the common fields, then the extra ones of the mode.
        NameValues fields{{"chaid", "7"}, {"colid", "3"}};
        if (*c.id)
            fields.push_back({"newsid", c.id});
        NameValues rest{{"range", std::to_string(c.range)},
                        {"title", "Spring fair"},
                        {"nsour", "Office"},
                        {"nimg", "http://store/cover.png"},
                        {"nabst", ""},
                        {"nvote", "0"},
                        {"ngood", "0"},
                        {"ndet", article.detail}};
        fields.insert(fields.end(), rest.begin(), rest.end());
        fields.insert(fields.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(sent.back().form, fields);
        // A successful release keeps channel and column as the defaults for the next article.
        EXPECT_EQ(Stored("news_def_channel"), 7);
        EXPECT_EQ(Stored("news_def_column"), 3);
        EXPECT_EQ(Stored("news_def_range"), c.range > 0 ? c.range : -9);
        dialogs.press(DialogAnswer::Ok);
        harness.step();
        // The preview made the stack one higher than `depth`. With a depth of 5 and 3 closed
        // screens, 6 - 3 leaves 3.
        EXPECT_EQ(harness.director().getSceneStackCount(), depth + 1 - c.closed);
        // Three below `depth` is the level before the empty scenes were pushed, whatever the case
        // has closed.
        harness.director().popToSceneStackLevel(depth - 3);
        harness.steps(2);
    }
}

// An opener that hands a second article before the push leaves nothing of the first: its title, mode and
// creator are all the second call's.
TEST_F(NewsRelease, ASecondSetterCallReplacesTheArticleModeAndCreator) {
    // The first case brings a creator with the second call. The second case starts with creator 88
    // and must end without one, so no "creatorid" may be sent.
    struct Case {
        int firstMode, firstCreator, mode, creator;
        NameValues extra;
    } cases[] = {
        {Screen::kPreviewNew, 0, Screen::kPreviewCopy, 88, {{"creatorid", "88"}}},
        {Screen::kPreviewCopy, 88, Screen::kPreviewCopy, 0, {}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        news.Reply("addNewInfoRelease", R"({"result":0,"msg":"0"})");
        const int depth = harness.director().getSceneStackCount();
        vqNewsItemInfo first = Article("");
        // Should this title turn up in the request, something of the first article was kept.
        first.title = "Old fair";
        vqNewsItemInfo second = Article("");
        // With a cover set, the release has no built-in picture to upload first.
        second.titleImage = "http://store/cover.png";
        cocos2d::CCScene* scene = Screen::scene({Content(R"({"list":[{"type":10,"content":"Hi"}]})"), nullptr,
                                                 nullptr});
        auto* screen = scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
        ASSERT_NE(screen, nullptr);
        screen->SetNewsInfo(first, c.firstMode, c.firstCreator);
        screen->SetNewsInfo(second, c.mode, c.creator);
        // The mode already follows the second call before the scene is pushed.
        EXPECT_EQ(screen->GetMode(), c.mode);
        ASSERT_NE(Push(scene), nullptr);
        const size_t before = server.requestsTo("/edunews/addNewInfoRelease.ashx").size();
        click(CLCBase::AsControl(named("Button_22_0_1")));
        dialogs.press(DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo("/edunews/addNewInfoRelease.ashx").size() == before + 1; }));
        const NameValues form = server.requestsTo("/edunews/addNewInfoRelease.ashx").back().form;
        // Takes only the two fields the setter decides. From here to the end of the round this
        // name hides the lookup function `named`, so controls have to be looked up before it.
        NameValues named;
        for (const auto& field : form)
            if (field.first == "title" || field.first == "creatorid")
                named.push_back(field);
        NameValues expected{{"title", "Spring fair"}};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(named, expected);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        // Answers the result box; the stack is then brought to a known height for the next round.
        dialogs.press(DialogAnswer::Ok);
        harness.step();
        harness.director().popToSceneStackLevel(depth);
        harness.steps(2);
    }
}

// The body sent is the editor's, written again once its files are stored: the preview's text is only shown.
TEST_F(NewsRelease, AMissingChannelColumnOrBodyIsToldAndNothingIsSent) {
    // One thing is missing in each case: the channel, the column or the body.
    struct Case {
        int channel, column;
        const char* body;
        const char* told;
    } cases[] = {
        {-1, 3, R"({"list":[{"type":10,"content":"Hi"}]})", "@msg_news_to_choose_channel"},
        {7, -1, R"({"list":[{"type":10,"content":"Hi"}]})", "@msg_news_to_choose_column"},
        {7, 3, R"({})", "@msg_news_input_content"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        vqNewsItemInfo article = Article("");
        article.channelId = c.channel;
        article.columnId = c.column;
        dialogs.boxes.clear();
        ASSERT_NE(OpenPreview(article, Screen::kPreviewNew, 0, c.body), nullptr);
        click(CLCBase::AsControl(named("Button_22_0_1")));
        // The list holds this one message only: the check comes before the question whether to
        // send.
        ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.told});
        harness.director().popScene();
        harness.steps(2);
    }
    // Checked once for all rounds, over all four release requests.
    EXPECT_TRUE(Releases().empty());
}

// A second send before the reply posts nothing more; a failed reply lets the next send post again.
TEST_F(NewsRelease, OneSendPostsOnceAndAFailureAllowsAnother) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    news.Reply("addNewInfoRelease", R"({"result":1,"msg":"The service is closed"})");
    vqNewsItemInfo article = Article("");
    // A cover that is already stored keeps the upload of a built-in one out of this test.
    article.titleImage = "http://store/cover.png";
    ASSERT_NE(OpenPreview(article, Screen::kPreviewNew, 0), nullptr);
    auto send = [&] {
        click(CLCBase::AsControl(named("Button_22_0_1")));
        dialogs.press(DialogAnswer::Ok);
    };
    // No step lies between the two, so the second send meets a first one that has no reply yet.
    send();
    send();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && Releases().size() == 1; }));
    // A second request that was merely late would show up in these steps.
    harness.steps(3);
    EXPECT_EQ(Releases().size(), 1u);
    news.Reply("addNewInfoRelease", R"({"result":0,"msg":"0"})");
    // The failure has ended the first send, so this one may go out and makes the count 2.
    send();
    ASSERT_TRUE(harness.stepUntil([&] { return Releases().size() == 2 && !dialogs.waitingShown; }));
    EXPECT_EQ(dialogs.boxes.back().text, "@news_edit_successed");
}

// Without a title image the article takes one of the eight built-in covers, copied into the program's
// files so that it goes up first; cancelling the upload sends nothing.
TEST_F(NewsRelease, AnArticleWithoutACoverTakesABuiltInOneThatGoesUpFirst) {
    // With 400 draws from eight covers, missing one by chance is next to impossible, so the set
    // should hold them all.
    std::set<std::string> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(Screen::RandomCover());
    std::set<std::string> expected;
    for (int n = 1; n <= 8; ++n) {
        expected.insert("ui/NewsScene/news0" + std::to_string(n) + ".png");
        // The names sort upwards with n, so the last element is the one just inserted.
        // VQ_SOURCE_DIR has to be set, because a std::string cannot be made from a null pointer.
        EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("VQ_SOURCE_DIR")) + "/res/" +
                                            *expected.rbegin()));
    }
    EXPECT_EQ(drawn, expected);

    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // The article comes without a title image, which is what makes the screen choose a cover when
    // it is sent.
    Screen* screen = OpenPreview(Article(""), Screen::kPreviewNew, 0);
    ASSERT_NE(screen, nullptr);
    click(CLCBase::AsControl(named("Button_22_0_1")));
    dialogs.press(DialogAnswer::Ok);
    // Read right after the answer, without a step: the cover is chosen and copied before the
    // upload begins.
    const std::string copy = screen->GetNews().titleImage;
    EXPECT_EQ(copy.rfind("imfile:", 0), 0u) << copy;
    // The reference has to lead to a real local file, since that file is what gets uploaded.
    EXPECT_TRUE(std::filesystem::exists(CResourceRef(copy.c_str()).GetLocalPath())) << copy;
    // The box that reports the running upload is the one cancelled next.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxTexts().back() == "@msg_uploadingrsc"; }));
    dialogs.press(DialogAnswer::Cancel);
    harness.steps(3);
    EXPECT_TRUE(Releases().empty());
    // Cancelling also ends the sending state, which would otherwise keep the user from trying
    // again.
    EXPECT_FALSE(screen->IsPosting());
}

}  // namespace
