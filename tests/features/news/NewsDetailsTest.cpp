/*
 * Opens the article screen from a record, a link or a hot row, and checks the rows, bars,
 * requests, boxes and scene stack that follow. The fixture sets up service replies and records
 * what the screen asks of the comment service. Most tests start with OpenHome, because a complete
 * article opened to read without a home is refused. They then open the screen, wait with Quiet for
 * its replies and act through Click, the dialogs or the comment handler. Request and scene counts
 * are taken before an action and compared after it, since they add up over a test.
 */
#include "app/public/CResourceRef.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using cocos2d::CCScene;

// The comment block and share sheet as the details screen asks for them.
class RecordingComments : public vqCommentServices {
public:
    // Remembers the screen and handler of the newest block alone, so Tell and Send speak to the
    // screen that last asked for one. The pointer is borrowed, so they may be called only while
    // that screen lives.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject* target,
                                SEL_EventHandler handler) override {
        blocks.push_back(settings);
        screen = target;
        report = handler;
        return CLCEmpty::create();
    }
    // What the last block tells its screen.
    bool Tell(int event, intptr_t value) {
        // The number travels in the pointer argument and is not an address. Without a block asked
        // for, the result is false and nothing is called.
        return screen && report && (screen->*report)(event, reinterpret_cast<void*>(value), nullptr, nullptr);
    }
    bool OpenShareSheetWithLinks(int appId, int, int kind, const std::string& link, const std::string& title,
                                 const std::string& summary, const std::string& picture,
                                 const std::string& programLink) override {
        // Joined with single spaces so that a test can look for neighbouring values, such as the
        // summary followed by the picture.
        shared.push_back(std::to_string(appId) + " " + std::to_string(kind) + " " + link + " " + title + " " +
                         summary + " " + picture + " " + programLink);
        return true;
    }
    // The bar's event as a tap on it sends it to the article.
    void Send(int id) { Tell(id, 0); }
    std::vector<vqCommentBlockSettings> blocks;
    std::vector<std::string> shared;
    cocos2d::CCObject* screen = nullptr;
    SEL_EventHandler report = nullptr;
};

// One text with a caption, which makes two rows. The item of type 99 and the bare string "x" must
// make none.
constexpr const char* kTextWithNote =
    R"({"list":[{"type":10,"content":"Hello","note":"A caption","gap":6},{"type":99},"x"]})";

// The extra part goes in as it stands behind the last field, so it has to begin with a comma, as
// in ,"vote":1.
std::string ArticleReply(const std::string& id, const std::string& extra) {
    return R"({"result":0,"data":{"informationid":")" + id + R"(","columnid":31,"title":"T )" + id +
           R"(","creator":77,"updatetime":100)" + extra + "}}";
}

// A complete article with a text, a source and open comments; an empty id makes it a new one that
// the service does not know yet.
vqNewsArticle Article(const std::string& id, int auditstate) {
    vqNewsArticle article;
    article.informationid = id;
    article.columnid = 31;
    article.title = "Title " + id;
    article.creator = 77;
    article.auditstate = auditstate;
    article.source = "The office";
    article.text = kTextWithNote;
    article.vote = true;
    return article;
}

class NewsDetails : public NewsFixture {
protected:
    void SetUp() override {
        NewsFixture::SetUp();
        // Default replies for what the home and an article ask when they open. A test replaces one
        // with a later Reply, before the screen that needs it is opened.
        news.Reply("GetColumnList", R"({"result":0,"data":[{"columnid":31,"name":"Life"}]})");
        news.Reply("GetRecomInformationList", R"({"total":0,"data":[]})");
        news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":12345}})");
        news.Reply("GetHotList", R"({"result":0,"data":[]})");
        // 77 is the creator of the articles made here, so their author's details can be answered.
        for (const char* author : {"/rest/user/77/zone/all", "/rest/user/1201/zone/all"})
            server.on("GET", author,
                      jsonReply(R"({"zone":[{"mode_form":101,"school_id":0,"province":44,"city":4401}]})"));
        session.commentConfig = std::make_unique<vqJson>();
        session.commentConfig->parse(R"({"config":{"comment":1,"v1":2,"v2":300,"style1":24},"method":[]})");
    }
    void TearDown() override {
        harness.director().popToRootScene();
        // The home unregisters when it is destroyed, some frames after the pop. Without the wait a
        // later test could still find it registered.
        EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    }
    vqNewsVqzoHomeScene* OpenHome() {
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::create(vqNewsVqzoHomeScene::kRecommendView);
        harness.director().pushScene(vqNewsScreens::InScene(home));
        harness.step();
        // The home loads its parts by separate requests. Waiting for them here keeps late ones out
        // of the counts a test takes afterwards.
        EXPECT_TRUE(harness.stepUntil([&] {
            return !home->GetColumns().empty() && news.CountOf("GetRecomInformationList") > 0 &&
                   news.CountOf("GetSegmentDefine") > 0 && news.CountOf("GetCarouselImages") > 1;
        }));
        Quiet();
        return home;
    }
    vqNewsVqzoDetailsScene* Push(CCScene* scene) {
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject());
    }
    vqNewsVqzoDetailsScene* OpenArticle(const vqNewsArticle& article, int mode) {
        CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
        auto* screen = dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject());
        // Set before the scene is pushed, so the screen has its article when it first runs.
        screen->SetArticle(article, mode, nullptr);
        return Push(scene);
    }
    vqNewsVqzoDetailsScene* OpenLink(const std::string& uri) {
        // The parsed link lives for this call only; what the screen needs later has to be taken
        // from it by then.
        CURI params(uri.c_str());
        return Push(details.CreateDetailsFromLink(&params));
    }
    // Each row as "group/index name", top to bottom.
    static std::vector<std::string> Rows(vqNewsVqzoDetailsScene* screen) {
        std::vector<std::string> rows;
        // layoutOrder is the group and layoutSubOrder the place within it, so the first row of the
        // head reads "1/1 Panel_8".
        for (CLCBase* row : ListRows(screen->GetList()->listView))
            rows.push_back(std::to_string(row->layoutOrder) + "/" + std::to_string(row->layoutSubOrder) +
                           " " + row->name);
        return rows;
    }
    // Takes the root itself when it is a label and looks for the name below it otherwise. Callers
    // that already hold the label therefore pass an empty name; "?" means that none was found.
    static std::string LabelText(cocos2d::CCNode* root, const char* name) {
        auto* label = dynamic_cast<CLCText*>(CLCBase::AsControl(root));
        label = label ? label : FindChildAs<CLCText>(CLCBase::AsControl(root), name);
        return label ? label->text : "?";
    }
    // The node of that name that shows: it and every node above it visible.
    static cocos2d::CCNode* Shown(cocos2d::CCNode* root, const char* name) {
        // A hidden node ends the search of its whole branch, so a button that is itself visible
        // under a hidden panel does not count as shown.
        if (!root || !root->isVisible())
            return nullptr;
        CLCBase* control = CLCBase::AsControl(root);
        if (control && control->name == name)
            return root;
        cocos2d::CCArray* children = root->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (cocos2d::CCNode* found =
                    Shown(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
                return found;
        return nullptr;
    }
    static bool Visible(vqNewsVqzoDetailsScene* screen, const char* name) {
        return Shown(screen, name) != nullptr;
    }
    void Click(vqNewsVqzoDetailsScene* screen, const char* name) {
        CLCBase* control = CLCBase::AsControl(Shown(screen, name));
        // A button that is not shown fails here instead of being clicked. The ASSERT leaves this
        // method only; the test goes on.
        ASSERT_NE(control, nullptr) << name;
        click(control);
    }
    // Every reply the screen asked for has come.
    bool Quiet(vqNewsVqzoDetailsScene* screen = nullptr) {
        // False when the time runs out. Without a screen it watches just the waiting box, not the
        // requests still out.
        return harness.stepUntil(
            [&] { return !dialogs.IsWaitingBoxShown() && (!screen || screen->GetRequestsOut() == 0); });
    }

    NewsServiceFake news{server};
    RecordingComments comments;
    ScopedService<vqCommentServices> commentsRegistered{comments};
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    vqNewsDetailsScreens details;
};

// A comment sent in the article changes its count: back on the home, the article's row says so.
// The setter of the openers copies the record and the mode, and borrows the editor's list: a second call
// replaces all three, and the screen going away leaves the list to its owner.
TEST_F(NewsDetails, TheSetterReplacesItsValuesAndBorrowsTheList) {
    cocos2d::CCArray* items = cocos2d::CCArray::create();
    items->retain();
    // Lets the autorelease pool give up its reference from create(), so the count read next is a
    // steady base to compare with.
    harness.step();
    const unsigned held = items->retainCount();
    {
        CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
        scene->retain();
        auto* screen = dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetMode(), 1);
        vqNewsArticle first;
        first.informationid = "a1";
        first.title = "First";
        vqNewsArticle second;
        second.informationid = "a2";
        screen->SetNewsInfo(first, 3, items);
        EXPECT_EQ(items->retainCount(), held);
        screen->SetNewsInfo(second, 2, nullptr);
        EXPECT_EQ(screen->GetArticle().informationid, "a2");
        // The second record has no title, so an empty one here shows that the whole record was
        // replaced and not merged.
        EXPECT_EQ(screen->GetArticle().title, "");
        EXPECT_EQ(screen->GetMode(), 2);
        // Hands the list over once more, so the screen is destroyed while it holds it; the count
        // after the block shows whether it released what it does not own.
        screen->SetNewsInfo(first, 0, items);
        scene->release();
        harness.step();
    }
    EXPECT_EQ(items->retainCount(), held);
    items->release();
}

TEST_F(NewsDetails, TheHomesRowShowsTheCountTheArticleChanged) {
    // Has to be set before OpenHome, which asks for this list as it opens.
    news.Reply("GetRecomInformationList", R"({"total":1,"data":[{"informationid":"a1","rate":5}]})");
    news.ReplyFor("GetInformationInfo", "a1", ArticleReply("a1", R"(,"vote":1)"));
    news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":12,"commentcount":2}})");
    OpenHome();
    auto* list = dynamic_cast<CLCListView*>(named("ListView_43"));
    ASSERT_NE(list, nullptr);
    CLCText* stat = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The label found here is read again after the article has closed, so the home has to
        // change this row in place and not build a new one.
        for (CLCBase* row : ListRows(list->listView))
            if (row && row->name == "a1")
                stat = FindChildAs<CLCText>(row, "Label_34_0_0_1_2_3_0");
        return stat && stat->text.find("2 comments") != std::string::npos;
    }));
    const size_t asked = news.CountOf("GetInformationStat");

    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", vqNewsVqzoDetailsScene::kPublishedState),
                                                 vqNewsVqzoDetailsScene::kReading);
    ASSERT_NE(screen, nullptr);
    Quiet(screen);
    // Changed after Quiet, so the article's own opening request still got 2 comments; the 3 can
    // come only from a request made later.
    news.Reply("GetInformationStat", R"({"result":0,"data":{"readcount":13,"commentcount":3}})");
    EXPECT_TRUE(comments.Tell(vqCommentServices::kEventCount, 3));
    harness.director().popScene();
    EXPECT_TRUE(harness.stepUntil([&] { return stat->text.find("3 comments") != std::string::npos; }))
        << stat->text;
    EXPECT_GT(news.CountOf("GetInformationStat"), asked);
}

// What each mode adds to the article and asks of the service.
TEST_F(NewsDetails, EachModeShowsItsBarsAndAsksItsLists) {
    // Mode 1 reads, 2 audits, 0 previews a new article and 3 an edited one. The asked list holds
    // just the requests made after the article opens, as the home has finished by then.
    struct Case {
        int mode;
        int auditstate;
        bool manager;
        bool actionButton, auditBar, previewBar, saveButton, comments;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {1,
         4,
         true,
         true,
         false,
         false,
         false,
         true,
         {"GetHotList a1", "GetInformationStat a1", "CheckCollect"}},
        {1,
         4,
         false,
         false,
         false,
         false,
         false,
         true,
         {"GetHotList a1", "GetInformationStat a1", "CheckCollect"}},
        {2, 2, true, false, true, false, false, false, {"GetSimilarList a1"}},
        {0, 1, false, false, false, true, true, false, {}},
        {0, 2, false, false, false, true, false, false, {}},
        {3, 4, true, false, false, true, false, false, {}},
    };
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " state " + std::to_string(c.auditstate));
        // Powers stay in the session from one case to the next, so a case without a manager has to
        // begin by clearing them.
        session.powers.clear();
        if (c.manager)
            session.powers[vqNewsVqzoHomeScene::kAppId] = {};
        const size_t before = news.Asked().size();
        const size_t blocks = comments.blocks.size();
        vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", c.auditstate), c.mode);
        ASSERT_NE(screen, nullptr);
        // Waits for the expected number of requests; Quiet then lets surplus ones arrive, which
        // the comparison would show.
        ASSERT_TRUE(harness.stepUntil([&] { return news.Asked().size() >= before + c.asked.size(); }));
        Quiet(screen);
        const std::vector<std::string> all = news.Asked();
        // The lists are asked side by side: their order is the server's.
        std::multiset<std::string> asked(all.begin() + before, all.end());
        // A multiset ignores the order but keeps duplicates, so a list asked for twice would fail.
        EXPECT_EQ(asked, std::multiset<std::string>(c.asked.begin(), c.asked.end()));
        EXPECT_EQ(Visible(screen, "Button_22_0_2"), c.actionButton);
        EXPECT_EQ(Visible(screen, "Button_19_0"), c.auditBar);
        EXPECT_EQ(Visible(screen, "Panel_27"), c.previewBar);
        // The save button is looked at together with its bar: where no preview bar is expected,
        // the left side is false.
        EXPECT_EQ(c.previewBar && Visible(screen, "Button_19_0_0"), c.saveButton);
        EXPECT_EQ(comments.blocks.size() > blocks, c.comments);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NewsDetails, ReadingLaysTheArticleOutInOrderAndCountsItsReaders) {
    vqNewsVqzoHomeScene* home = OpenHome();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_NE(screen, nullptr);
    // The article was built without a reader count; 12345 comes from the statistics reply and
    // shows that it has been taken over.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetArticle().readcount == 12345; }));
    Quiet(screen);
    const std::vector<std::string> rows = Rows(screen);
    // Three rows in the head group, the text and its caption in the second, and one in the third.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "1/1 Panel_8");
    EXPECT_EQ(rows[1], "1/2 Panel_34");
    EXPECT_EQ(rows[2].substr(0, 3), "1/3");
    // The text, then its caption; the item of an unknown type makes no row.
    EXPECT_EQ(rows[3].substr(0, 3), "2/0");
    EXPECT_EQ(rows[4].substr(0, 3), "2/1");
    EXPECT_EQ(rows[5], "3/1 Panel_34_0");
    CLCBase* author = ListRows(screen->GetList()->listView)[1];
    // 12345 is shown in units of ten thousand with one decimal: 12345 / 10000 gives 1.2.
    EXPECT_NE(LabelText(FindChildAs<CLCText>(author, "Label_34_0_0_1"), "").find("1.2w"), std::string::npos);
    EXPECT_TRUE(home->isRead("a1"));
    // The text item takes the article's side margin: its gap is above the item's own.
    CLCBase* text = ListRows(screen->GetList()->listView)[3];
    EXPECT_GT(text->lrBorderGap, 0);
}

// The hot row of that article.
CLCBase* HotRow(vqNewsVqzoDetailsScene* screen, const std::string& id) {
    // The place within the group indexes the hot articles. Rows with a negative place belong to no
    // article, and testing for them first keeps them from being used as an index.
    for (CLCBase* shown : ListRows(screen->GetList()->listView))
        if (shown->layoutOrder == vqNewsVqzoDetailsScene::kHotGroup && shown->layoutSubOrder >= 0 &&
            screen->GetHotArticles()[shown->layoutSubOrder].informationid == id)
            return shown;
    return nullptr;
}

// A hot article opens in a details screen of its own, counted once more; a deleted one is left out and
// leaves the article being read open.
TEST_F(NewsDetails, AHotRowOpensItsArticleToRead) {
    news.ReplyFor("GetHotList", "a1", R"({"result":0,"data":["h1","h2"]})");
    news.ReplyFor("GetInformationInfo", "h1", ArticleReply("h1", R"(,"readcount":4)"));
    news.ReplyFor("GetInformationInfo", "h2", ArticleReply("h2", R"(,"deletestate":2)"));
    news.ReplyFor("GetInformationText", "h1", R"({"result":0,"data":"{\"list\":[]}"})");
    news.ReplyFor("GetInformationStat", "h1", R"({"result":0,"data":{"readcount":4}})");
    OpenHome();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    // Makes sure the deleted article has been asked for, so that finding one hot article below
    // does not just mean the other is late.
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("GetInformationInfo h2") == 1; }));
    ASSERT_TRUE(Quiet(screen));
    ASSERT_EQ(screen->GetHotArticles().size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
    CLCBase* row = HotRow(screen, "h1");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(LabelText(FindChildAs<CLCText>(row, "Label_34"), ""), "?");
    screen->GetList()->event.Fire(CListView::kRowTapped, row, nullptr);
    // The new screen is pushed after the text of h1 has come, so the tap alone does not change the
    // running scene yet.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* top =
            dynamic_cast<vqNewsVqzoDetailsScene*>(harness.director().getRunningScene()->getUserObject());
        return top && top != screen;
    }));
    auto* opened =
        dynamic_cast<vqNewsVqzoDetailsScene*>(harness.director().getRunningScene()->getUserObject());
    EXPECT_EQ(opened->GetArticle().informationid, "h1");
    // The service gave 4 readers, and opening the article counts one more.
    EXPECT_EQ(opened->GetArticle().readcount, 5);
    EXPECT_EQ(opened->GetMode(), vqNewsVqzoDetailsScene::kReading);
    ASSERT_TRUE(Quiet(screen));
    ASSERT_TRUE(Quiet(opened));
}

// A hot article the platform keeps no text for says so, and the article being read stays open.
TEST_F(NewsDetails, AHotRowWithoutTextSaysSoAndStays) {
    // Result 0 with empty data for the text below is a successful reply, so the missing text has
    // to be noticed from the data and not from the result.
    news.ReplyFor("GetHotList", "a1", R"({"result":0,"data":["h1"]})");
    news.ReplyFor("GetInformationInfo", "h1", ArticleReply("h1", ""));
    news.ReplyFor("GetInformationText", "h1", R"({"result":0,"data":""})");
    OpenHome();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetHotArticles().size() == 1; }));
    ASSERT_TRUE(Quiet(screen));
    CLCBase* row = HotRow(screen, "h1");
    ASSERT_NE(row, nullptr);
    screen->GetList()->event.Fire(CListView::kRowTapped, row, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@msg_news_no_text"}));
    EXPECT_FALSE(dialogs.waitingShown);
    // The same screen object is still on top: nothing was pushed and nothing popped.
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), screen);
}

TEST_F(NewsDetails, ACompleteArticleWithoutAHomeIsRefusedAndClosed) {
    // Runs a plain scene and no home, which also leaves something to return to when the article
    // closes.
    runScene();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@msg_news_bad_operation"}));
    EXPECT_TRUE(Rows(screen).empty());
    // Taken while the refused screen is still on the stack, so closing it gives one less.
    const int depth = harness.director().getSceneStackCount();
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
}

// The back key leaves the article as its back button does, with the comment bar under it.
TEST_F(NewsDetails, TheBackKeyAndTheBackButtonLeaveTheArticle) {
    OpenHome();
    for (bool byKey : {true, false}) {
        const int depth = harness.director().getSceneStackCount();
        vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
        ASSERT_TRUE(Quiet(screen));
        // Shows that the article was really pushed; otherwise a stack back at its old depth would
        // prove nothing.
        ASSERT_EQ(harness.director().getSceneStackCount(), depth + 1);
        if (byKey)
            EXPECT_TRUE(harness.backKey());
        else
            Click(screen, "Button_back");
        harness.steps(2);
        EXPECT_EQ(harness.director().getSceneStackCount(), depth) << (byKey ? "back key" : "back button");
    }
}

// What an app link's "showflag" leaves of the article.
TEST_F(NewsDetails, AnAppLinkHidesThePartsItsShowFlagNames) {
    struct Case {
        const char* flag;
        bool title, hot, comments, topBar;
    };
    // The flag is a set of bits: 24 is 8 + 16 and hides the hot list and the comments, 32 hides
    // the top bar, and -1 has every bit set and hides all four parts.
    const Case cases[] = {
        {"", true, true, true, true},
        {"&showflag=-1", false, false, false, false},
        {"&showflag=24", true, false, false, true},
        {"&showflag=32", true, true, true, false},
    };
    news.ReplyFor("GetInformationInfo", "n5", ArticleReply("n5", R"(,"vote":1)"));
    news.ReplyFor("GetInformationText", "n5",
                  R"({"result":0,"data":"{\"list\":[{\"type\":10,\"content\":\"x\"}]}"})");
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const size_t hot = news.CountOf("GetHotList");
        const size_t blocks = comments.blocks.size();
        vqNewsVqzoDetailsScene* screen = OpenLink(std::string("vqapp://x?newsid=n5") + c.flag);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetArticle().text.empty(); }));
        Quiet(screen);
        const std::vector<std::string> rows = Rows(screen);
        EXPECT_EQ(!rows.empty() && rows.front() == "1/1 Panel_8", c.title);
        // A hidden hot list is not even asked for, so the flag also saves the request.
        EXPECT_EQ(news.CountOf("GetHotList") > hot, c.hot);
        EXPECT_EQ(comments.blocks.size() > blocks, c.comments);
        EXPECT_EQ(Visible(screen, "Image_2"), c.topBar);
        EXPECT_FALSE(Visible(screen, "Button_22_0_2"));
        harness.director().popScene();
        harness.step();
    }
}

// A link's article the screen cannot show says why and closes, instead of leaving an empty page.
TEST_F(NewsDetails, ALinksArticleThatCannotShowIsToldAndClosed) {
    struct Case {
        const char* id;
        const char* info;
        const char* text;
        const char* box;
        size_t textAsks;
    };
    // A deleted article stops after its information, so its text is asked for 0 times. Empty data
    // and data left out both count as no text.
    const Case cases[] = {
        {"gone", R"(,"deletestate":1)", nullptr, "@msg_news_have_delete", 0},
        {"blank", "", R"({"result":0,"data":""})", "@msg_news_no_text", 1},
        {"unset", "", R"({"result":0})", "@msg_news_no_text", 1},
    };
    runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        news.ReplyFor("GetInformationInfo", c.id, ArticleReply(c.id, c.info));
        // The deleted article gets no text reply, as none should be needed.
        if (c.text)
            news.ReplyFor("GetInformationText", c.id, c.text);
        dialogs.boxes.clear();
        const size_t asked = news.CountOf("GetInformationText");
        // Taken before the link opens, so closing the screen must bring the stack back to exactly
        // this depth.
        const int depth = harness.director().getSceneStackCount();
        vqNewsVqzoDetailsScene* screen = OpenLink(std::string("vqapp://x?newsid=") + c.id);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{c.box}));
        EXPECT_EQ(news.CountOf("GetInformationText") - asked, c.textAsks);
        EXPECT_FALSE(dialogs.waitingShown);
        dialogs.press(DialogAnswer::Ok);
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    }
}

// A link's address goes into the body as the content of the string it stands in.
TEST_F(NewsDetails, TheCustomAddressFillsTheBodyWithoutChangingItsStructure) {
    struct Case {
        std::string body, url, expected;
    };
    // Each placeholder in the body is filled, and quotes in the address are escaped so that they
    // stay inside their string. An address equal to the placeholder gives the body back as it was,
    // and so does an empty one.
    const Case cases[] = {
        {R"({"u":"%%customurl%%","v":"%%customurl%%"})", "a?b=1", R"({"u":"a?b=1","v":"a?b=1"})"},
        {R"({"u":"%%customurl%%"})", R"(x","list":[{"type":10}],"y":")",
         R"({"u":"x\",\"list\":[{\"type\":10}],\"y\":\""})"},
        {R"({"u":"%%customurl%%"})", "%%customurl%%", R"({"u":"%%customurl%%"})"},
        {R"({"u":"%%customurl%%"})", "", R"({"u":"%%customurl%%"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string text = vqNewsVqzoDetailsScene::InsertCustomUrl(c.body, c.url);
        EXPECT_EQ(text, c.expected);
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(text.c_str()));
        // In the second case the address carries a "list" of its own; put in unescaped, it would
        // become a field of the body.
        EXPECT_EQ(parsed.getArray("list"), nullptr);
    }
    // The link's parameter arrives percent-encoded once more.
    news.ReplyFor("GetInformationInfo", "n6", ArticleReply("n6", ""));
    news.ReplyFor("GetInformationText", "n6",
                  R"({"result":0,"data":"{\"list\":[],\"u\":\"%%customurl%%\"}"})");
    runScene();
    // Decoded twice: a%253Fb%253D1 becomes a%3Fb%3D1, and that becomes a?b=1.
    vqNewsVqzoDetailsScene* screen = OpenLink("vqapp://x?newsid=n6&customurl=a%253Fb%253D1");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetArticle().text.empty(); }));
    Quiet(screen);
    EXPECT_EQ(screen->GetArticle().text, R"({"list":[],"u":"a?b=1"})");
}

TEST_F(NewsDetails, SimilarRowsTakeTheRateOfTheirOwnArticle) {
    // The rates come with the list, but the titles come by one request per article, which may be
    // answered in either order. Each row therefore has to be matched by id.
    news.Reply("GetSimilarList",
               R"({"result":0,"data":[{"informationid":"s1","rate":40},{"informationid":"s2","rate":75}]})");
    news.ReplyFor("GetInformationInfo", "s1", ArticleReply("s1", ""));
    news.ReplyFor("GetInformationInfo", "s2", ArticleReply("s2", ""));
    OpenHome();
    session.powers[vqNewsVqzoHomeScene::kAppId] = {};
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 2), 2);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetSimilarArticles().size() == 2; }));
    Quiet(screen);
    for (CLCBase* row : ListRows(screen->GetList()->listView)) {
        // Leaves out the other groups and the rows with a negative place, which stand for no
        // article and could not be used as an index below.
        if (row->layoutOrder != vqNewsVqzoDetailsScene::kSimilarGroup || row->layoutSubOrder < 0)
            continue;
        const std::string title = LabelText(FindChildAs<CLCText>(row, "Label_34_0"), "");
        const std::string rate = LabelText(FindChildAs<CLCText>(row, "Label_34_0_0_1"), "");
        const vqNewsArticle& record = screen->GetSimilarArticles()[row->layoutSubOrder];
        EXPECT_EQ(title, record.title);
        EXPECT_NE(rate.find(record.informationid == "s1" ? "40" : "75"), std::string::npos) << rate;
    }
}

TEST_F(NewsDetails, AManagerRecommendsWithdrawsAndDeletesThroughTheMenu) {
    vqNewsVqzoHomeScene* home = OpenHome();
    // Rights in the audit application alone are enough for the menu; the application's own power
    // is not set here.
    session.powers[vqNewsVqzoHomeScene::kAuditApp] = {};
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_TRUE(Quiet(screen));
    // The same button twice: it recommends the article first and withdraws it the second time,
    // seen below as rec=1 and then rec=0.
    const char* const steps[] = {"Button_469_0", "Button_469_0"};
    for (const char* button : steps) {
        Click(screen, "Button_22_0_2");
        // Counted before the click, so the wait is for a box that this step brings.
        const size_t shown = dialogs.boxes.size();
        Click(screen, button);
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > shown; }));
    }
    EXPECT_EQ(dialogs.boxTexts(),
              (std::vector<std::string>{"@msg_news_recommend_success", "@msg_news_un_recommend_success"}));
    EXPECT_FALSE(home->isRecommended("a1"));
    const std::vector<std::string> recs = {"RecommendInformation a1", "RecommendInformation a1"};
    std::vector<std::string> fields;
    for (const RecordedRequest& request : news.Requests())
        if (request.formValue("m") == "RecommendInformation")
            fields.push_back(request.formValue("rec"));
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "0"}));

    Click(screen, "Button_22_0_2");
    Click(screen, "Button_469_1");
    // Deleting asks first: the request goes out after Ok, a second box reports success, and it is
    // the Ok on that one which closes the article.
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_is_delete_news");
    const int depth = harness.director().getSceneStackCount();
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@msg_news_delete_success"; }));
    // The home is told which article went, so its own lists can drop it.
    EXPECT_EQ(home->deletedIds, (std::vector<std::string>{"a1"}));
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
}

TEST_F(NewsDetails, ATouchBesideTheMenuClosesIt) {
    OpenHome();
    session.powers[vqNewsVqzoHomeScene::kAppId] = {};
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_TRUE(Quiet(screen));
    Click(screen, "Button_22_0_2");
    cocos2d::CCNode* menu = Shown(screen, "Panel_600");
    ASSERT_NE(menu, nullptr);
    tap(menu);
    harness.steps(2);
    EXPECT_EQ(Shown(screen, "Panel_600"), nullptr);
    // The touch must do nothing but close the menu: no entry behind it may act or open a box.
    EXPECT_TRUE(news.CountOf("RecommendInformation") == 0 && dialogs.boxes.empty());
}

TEST_F(NewsDetails, PassingAnAuditMarksItForTheQueueAndCloses) {
    OpenHome();
    session.powers[vqNewsVqzoHomeScene::kAppId] = {};
    // The parameter is global and outlives a test. It is cleared at the start as well as at the
    // end because a failed ASSERT would skip the last line.
    RemoveGlobalParam("news_vqzo_be_audit");
    vqNewsArticle article = Article("a1", 2);
    // The audit request has to send this value back unchanged, which the field list below checks.
    article.context = "ctx9";
    vqNewsVqzoDetailsScene* screen = OpenArticle(article, 2);
    ASSERT_TRUE(Quiet(screen));
    Click(screen, "Button_19");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_audit_pass");
    EXPECT_NE(GetGlobalParam("news_vqzo_be_audit"), nullptr);
    // The audit was the last thing asked, as Quiet had waited for the earlier requests before the
    // click.
    const RecordedRequest audit = news.Requests().back();
    EXPECT_EQ(Fields(audit), (std::vector<std::string>{"m=AuditInformation", "informationid=a1", "pass=1",
                                                       "reason=", "context=ctx9"}));
    const int depth = harness.director().getSceneStackCount();
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
    RemoveGlobalParam("news_vqzo_be_audit");
}

// Publishing from the editor's preview saves the article, then publishes it (or passes it, for an edited
// article under audit), tells the writer by his rights and leaves the preview, the editor and, for an
// edited article, the details it was opened from.
TEST_F(NewsDetails, ThePreviewSavesThenPublishesAndLeavesItsScreens) {
    struct Case {
        const char* name;
        int mode;
        int auditstate;
        const char* id;  // "" for a new article
        bool manager;
        const char* button;
        std::vector<std::string> sent;
        const char* told;
        // How many scenes the success closes, the preview itself included: 2 for a new article and
        // 3 for an edited one.
        int popped;
    };
    // A new article is created and then published under the id n1 that the creation returned. An
    // edited one that is published already is just modified, while one under audit is modified and
    // then passed.
    const Case cases[] = {
        {"new by a teacher",
         0,
         1,
         "",
         false,
         "Button_19_0_0_0",
         {"CreateInformation", "PublishInformation n1"},
         "@msg_news_waiting_audit",
         2},
        {"new by a manager",
         0,
         1,
         "",
         true,
         "Button_19_0_0_0",
         {"CreateInformation", "PublishInformation n1"},
         "@news_edit_successed",
         2},
        {"a draft saved",
         0,
         1,
         "",
         false,
         "Button_19_0_0",
         {"CreateInformation"},
         "@msg_news_save_2_draft",
         2},
        {"a published one changed",
         3,
         4,
         "a1",
         true,
         "Button_19_0_0_0",
         {"ModifyInformation a1"},
         "@news_edit_successed",
         3},
        {"one under audit changed",
         3,
         2,
         "a1",
         true,
         "Button_19_0_0_0",
         {"ModifyInformation a1", "AuditInformation a1"},
         "@msg_news_audit_pass",
         3},
    };
    // Declared before the settings that point to it, so it is destroyed after them.
    vqJson user;
    FakeSettingsDocuments settings;
    settings.userSettings = &user;
    news.Reply("CreateInformation", R"({"result":0,"data":{"informationid":"n1","context":"c1"}})");
    news.Reply("ModifyInformation", R"({"result":0,"data":"c2"})");
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.powers.clear();
        if (c.manager)
            session.powers[vqNewsVqzoHomeScene::kAppId] = {};
        const int depth = harness.director().getSceneStackCount();
        // Empty scenes stand in for the editor and the details below the preview. With popped at 3
        // two are pushed, the preview makes three, and closing them all returns to the depth noted
        // above.
        for (int i = 1; i < c.popped; ++i)
            harness.director().pushScene(CCScene::create());
        vqNewsArticle article = Article(c.id, c.auditstate);
        // With a cover set, no random one is asked for, which would add a request to the expected
        // list.
        article.image = "cover-of-the-service.png";
        const size_t before = news.Asked().size();
        dialogs.boxes.clear();
        vqNewsVqzoDetailsScene* screen = OpenArticle(article, c.mode);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Quiet(screen));
        Click(screen, c.button);
        // Publishing asks for confirmation first, while saving a draft starts at once.
        if (std::string(c.button) == "Button_19_0_0_0") {
            ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_is_manger_send"});
            dialogs.press(DialogAnswer::Ok);
        }
        ASSERT_TRUE(
            harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxTexts().back() == c.told; }));
        const std::vector<std::string> asked = news.Asked();
        // Compared in order, unlike the lists of the reading mode: the article has to be saved
        // before it can be published or passed.
        EXPECT_EQ(std::vector<std::string>(asked.begin() + before, asked.end()), c.sent);
        // The column of the article is kept in the user's settings as the default for the next
        // one.
        EXPECT_EQ(user.getInt("news_vqzo_def_column", -1), 31);
        dialogs.press(DialogAnswer::Ok);
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    }
    const std::vector<RecordedRequest> publishes = server.requestsTo("/information/Detail.ashx");
    for (const RecordedRequest& request : publishes) {
        if (request.formValue("m") == "PublishInformation") {
            EXPECT_EQ(Fields(request),
                      (std::vector<std::string>{"m=PublishInformation", "columnid=31", "informationid=n1"}));
        }
    }
}

// A publish the service refuses keeps the preview: before the column opens only its message shows, a news
// error code closes the preview once read, and an article without content is not sent.
TEST_F(NewsDetails, ARefusedPublishSaysWhy) {
    struct Case {
        const char* name;
        bool withContent;
        const char* reply;
        std::vector<std::string> told;
        bool closes;
    };
    // The reply with 5003 brings no message, so the text shown for it has to be found from the
    // code. The case without content is stopped before the confirmation, so its own message is the
    // only box.
    const Case cases[] = {
        {"too early",
         true,
         R"({"result":5,"msg":"Opens at nine","data":{"starttime":1700000000}})",
         {"@msg_news_is_manger_send", "Opens at nine"},
         false},
        {"an error code", true, R"({"result":5003})", {"@msg_news_is_manger_send", "Not yours"}, true},
        {"no content", false, R"({"result":0})", {"@msg_news_input_content"}, false},
    };
    news.Reply("CreateInformation", R"({"result":0,"data":{"informationid":"n1","context":"c1"}})");
    cocos2d::CCArray* noItems = cocos2d::CCArray::create();
    // SetArticle borrows the list, so the test keeps it alive until the last of the screens is
    // closed.
    noItems->retain();
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        news.Reply("PublishInformation", c.reply);
        // Stands in for the editor. The depth below includes it but not the preview, so a closing
        // that takes both gives depth - 1.
        harness.director().pushScene(CCScene::create());
        const int depth = harness.director().getSceneStackCount();
        vqNewsArticle article = Article("", 1);
        article.image = "cover.png";
        dialogs.boxes.clear();
        CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
        auto* screen = dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject());
        // An empty list counts as an article without content although the record has a text; with
        // null the record's text is used.
        screen->SetArticle(article, 0, c.withContent ? nullptr : noItems);
        ASSERT_NE(Push(scene), nullptr);
        Click(screen, "Button_19_0_0_0");
        if (c.withContent)
            dialogs.press(DialogAnswer::Ok);
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == c.told.size(); }));
        ASSERT_TRUE(Quiet(screen));
        EXPECT_EQ(dialogs.boxTexts(), c.told);
        if (c.closes) {
            dialogs.press(DialogAnswer::Ok);
            harness.step();
            EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
        }
        // A refused publish can leave the preview open, so the stack is brought back to where the
        // case began.
        harness.director().popToSceneStackLevel(depth - 1);
        harness.step();
    }
    noItems->release();
}

// Without a cover the service's random one is taken as its reference; when the service has none, one of
// the program's pictures is copied into the program's files to be uploaded first.
TEST_F(NewsDetails, AnArticleWithoutACoverTakesARandomOne) {
    news.Reply("CreateInformation", R"({"result":0,"data":{"informationid":"n1","context":"c1"}})");
    news.Reply("GetRandomCoverImages", R"({"result":0,"data":"random-cover.png"})");
    OpenHome();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("", 1), 0);
    ASSERT_NE(screen, nullptr);
    Click(screen, "Button_19_0_0_0");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("CreateInformation") == 1; }));
    for (const RecordedRequest& request : server.requestsTo("/information/Detail.ashx")) {
        if (request.formValue("m") == "CreateInformation") {
            EXPECT_EQ(request.formValue("image"), "random-cover.png");
        }
    }
    ASSERT_TRUE(Quiet(screen));
    harness.director().popScene();
    harness.step();

    // From here the service has no cover to give, so the second article needs a picture of the
    // program.
    news.Reply("GetRandomCoverImages", R"({"result":1})");
    dialogs.boxes.clear();
    screen = OpenArticle(Article("", 1), 0);
    Click(screen, "Button_19_0_0_0");
    dialogs.press(DialogAnswer::Ok);
    // The screen writes the chosen cover into its article, so the test can read it there before
    // anything is sent.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetArticle().image.empty(); }));
    const std::string copy = screen->GetArticle().image;
    // The reference names a file of the program's own, and the next check follows it to the copy
    // on disk.
    EXPECT_EQ(copy.rfind("imfile:", 0), 0u) << copy;
    EXPECT_TRUE(std::filesystem::exists(CResourceRef(copy.c_str()).GetLocalPath())) << copy;
    // Nothing here stores the copy: the upload waits under its box, and its cancel sends nothing.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxTexts().back() == "@msg_uploadingrsc"; }));
    dialogs.press(DialogAnswer::Cancel);
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
    // Still the one creation from the first half: cancelling the upload stopped the second article
    // from being sent.
    EXPECT_EQ(news.CountOf("CreateInformation"), 1u);
}

// Every default cover is one of the program's eight pictures, whatever range the random numbers have.
TEST(NewsDefaultCover, DrawsEachOfTheEightPictures) {
    std::set<std::string> drawn;
    // With even draws the chance that 400 of them miss one given picture is (7/8)^400, below 1 in
    // 10^22, so the test does not fail by bad luck.
    for (int i = 0; i < 400; ++i)
        drawn.insert(vqNewsVqzoDetailsScene::DefaultCoverPicture());
    std::set<std::string> expected;
    for (int n = 1; n <= 8; ++n) {
        expected.insert("ui/NewsVqzoScene/news0" + std::to_string(n) + ".png");
        // VQ_SOURCE_DIR has to be set when the tests run, because a std::string cannot be made
        // from a null pointer.
        EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("VQ_SOURCE_DIR")) +
                                            "/res/ui/NewsVqzoScene/news0" + std::to_string(n) + ".png"));
    }
    // Equal sets check both directions: no picture is left out and no other name is drawn.
    EXPECT_EQ(drawn, expected);
}

TEST_F(NewsDetails, AnArticleOfColumnZeroCannotBePassed) {
    OpenHome();
    vqNewsArticle article = Article("a1", 2);
    article.columnid = 0;
    vqNewsVqzoDetailsScene* screen = OpenArticle(article, 2);
    ASSERT_TRUE(Quiet(screen));
    // Without a column the pass button is gone, while the other button of the audit bar stays.
    EXPECT_FALSE(Visible(screen, "Button_19"));
    EXPECT_TRUE(Visible(screen, "Button_19_0"));
}

// Favourite and share of the comment bar by the article's column.
TEST_F(NewsDetails, TheCommentBarOffersWhatTheColumnAllows) {
    struct Case {
        int column;
        bool vote, good;
        int features;
    };
    // In these cases 4 comes with vote and 0x10 with good, and 8 is there for column 31 alone.
    // Column 31 with both thus gets 8 + 32 + 4 + 16 = 60.
    const Case cases[] = {{31, true, true, 8 | 0x20 | 4 | 0x10},
                          {22, false, false, 0},
                          {21, true, false, 0x20 | 4},
                          {17, false, true, 0x10}};
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        vqNewsArticle article = Article("a1", 4);
        article.columnid = c.column;
        article.vote = c.vote;
        article.good = c.good;
        vqNewsVqzoDetailsScene* screen = OpenArticle(article, 1);
        ASSERT_TRUE(Quiet(screen));
        ASSERT_FALSE(comments.blocks.empty());
        // The blocks add up over the cases; the last one belongs to the article just opened.
        EXPECT_EQ(comments.blocks.back().featureMask, c.features);
        EXPECT_EQ(comments.blocks.back().commentAllowed, c.vote);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NewsDetails, TheCommentConfigurationGivesAnyDeletionOnlyToManagers) {
    struct Case {
        const char* config;
        bool withArticle, vote, manager;
        bool allowed, manages;
        int minLength, maxLength;
    };
    // With an article its vote decides whether comments are allowed; without one the comment field
    // does. Managing needs both a manager and a style1 that holds 16, as 24 and 16 do. Lengths
    // left out of the configuration become 0.
    const Case cases[] = {
        {R"({"comment":1,"style1":24,"v1":3,"v2":90})", true, true, true, true, true, 3, 90},
        {R"({"comment":1,"style1":24})", true, true, false, true, false, 0, 0},
        {R"({"comment":1})", true, false, true, false, false, 0, 0},
        {R"({"comment":1})", false, false, false, true, false, 0, 0},
        {R"({"comment":0,"style1":16})", false, false, true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        vqJson config;
        ASSERT_TRUE(config.parse(c.config));
        vqNewsArticle article;
        article.vote = c.vote;
        vqCommentBlockSettings settings;
        // The article may be null, which stands for settings made without a record at hand.
        vqNewsVqzoDetailsScene::ApplyCommentConfig(c.withArticle ? &article : nullptr, &settings, &config,
                                                   c.manager);
        EXPECT_EQ(settings.commentAllowed, c.allowed);
        EXPECT_EQ(settings.managesComments, c.manages);
        EXPECT_EQ(settings.minLength, c.minLength);
        EXPECT_EQ(settings.maxLength, c.maxLength);
    }
}

TEST_F(NewsDetails, CoversComeFromTheBodysFirstPictures) {
    struct Case {
        const char* body;
        const char* cover;
    };
    // At most three pictures are taken, so p4 is dropped. A video gives its preview with pw and ph
    // as the size, and a missing size becomes 0. A body without pictures, without a list or not
    // readable as JSON gives no cover.
    const Case cases[] = {
        {R"({"list":[{"type":21,"imagelist":[{"rsc":"p1","w":600,"h":400},{"rsc":"p2","w":1,"h":2},)"
         R"({"rsc":"p3","w":3,"h":4},{"rsc":"p4","w":5,"h":6}]}]})",
         R"({"name1":"p1","w1":600,"h1":400,"name2":"p2","w2":1,"h2":2,"name3":"p3","w3":3,"h3":4})"},
        {R"({"list":[{"type":10,"content":"x"},{"type":30,"preview":"v1","pw":320,"ph":240}]})",
         R"({"name1":"v1","w1":320,"h1":240})"},
        {R"({"list":[{"type":22,"image":"a"},{"type":24,"imagelist":[{"w":3},{"rsc":"b"}]}]})",
         R"({"name1":"a","w1":0,"h1":0})"},
        {R"({"list":[{"type":10,"content":"x"}]})", ""},
        {R"({"nolist":1})", ""},
        {"not json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(vqNewsVqzoDetailsScene::CoverFromBody(c.body), c.cover);
    }
}

TEST_F(NewsDetails, ABodyWithoutAListAddsNothing) {
    OpenHome();
    vqNewsArticle article = Article("a1", 4);
    // The items stand under another name than "list", so they must not be taken for the body. The
    // source is cleared too, which leaves the second group with nothing to show.
    article.text = R"({"items":[{"type":10,"content":"x"}]})";
    article.source.clear();
    vqNewsVqzoDetailsScene* screen = OpenArticle(article, 1);
    ASSERT_TRUE(Quiet(screen));
    for (const std::string& row : Rows(screen))
        EXPECT_NE(row.substr(0, 2), "2/") << row;
}

TEST_F(NewsDetails, SharingAndCopyingNameTheArticle) {
    // The space in the id and the "&" in the title are there to test the encoding: "a 1" has to
    // become a+1 in the links, and "Big & day" has to become Big+%26+day.
    vqNewsArticle article = Article("a 1", 4);
    article.title = "Big & day";
    // name1 is there but empty, so the picture shared has to be p2.
    article.image = R"({"name1":"","name2":"p2","w2":1,"h2":1})";
    EXPECT_TRUE(vqNewsVqzoDetailsScene::ShareArticle(article));
    ASSERT_EQ(comments.shared.size(), 1u);
    const std::string& shared = comments.shared.front();
    EXPECT_EQ(shared.rfind("1104 4 http://", 0), 0u) << shared;
    // The space at the end of the searched text closes the link, so nothing may follow the id.
    EXPECT_NE(shared.find("/newsDisplay.aspx?newstype=everynews&worksid=0&id=a+1 "), std::string::npos)
        << shared;
    // The text right before the picture is the summary, which carries the title as written; only
    // inside the links is it encoded.
    EXPECT_NE(shared.find(" Big & day p2 vqshell://campusstyle?newsid=a+1&title="), std::string::npos)
        << shared;
    EXPECT_EQ(
        vqNewsVqzoDetailsScene::CopyLinkText(article).rfind("vqshell://campusstyle?newsid=a+1&title=", 0),
        0u);
    EXPECT_NE(vqNewsVqzoDetailsScene::CopyLinkText(article).find("&name=Big+%26+day"), std::string::npos);
}

// The bar's favourite toggles the collection from the state the service gave, then from its own last answer.
TEST_F(NewsDetails, TheFavouriteTogglesTheCollection) {
    news.Reply("CheckCollect", R"({"result":0})");
    news.Reply("Collect", R"({"result":0})");
    OpenHome();
    vqNewsVqzoDetailsScene* screen = OpenArticle(Article("a1", 4), 1);
    ASSERT_NE(screen, nullptr);
    // The first toggle starts from this answer, so it has to be in before the bar is used.
    ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("CheckCollect") == 1; }));
    ASSERT_TRUE(Quiet(screen));
    // Result 0 of the check means that the article is collected already, so the first tap takes it
    // out, the second puts it back and the third takes it out again.
    const char* const steps[] = {"collect=0", "collect=1", "collect=0"};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i]);
        comments.Send(1);
        ASSERT_TRUE(harness.stepUntil([&] { return news.CountOf("Collect") == i + 1; }));
        ASSERT_TRUE(Quiet(screen));
        std::string sent;
        // Runs through all requests and keeps the value of the last match, which is the one this
        // step sent.
        for (const RecordedRequest& request : news.Requests())
            if (request.formValue("m") == "Collect")
                sent = "collect=" + request.formValue("collect");
        EXPECT_EQ(sent, steps[i]);
        EXPECT_EQ(dialogs.toastTexts().size(), i + 1);
    }
}

}  // namespace
