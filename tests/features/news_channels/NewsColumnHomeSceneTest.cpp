/*
 * Drives the column home of a news channel against a scripted server and checks what it shows,
 * stores and requests; the saved tab order, the receiver range and the start picture's shape and
 * entry parsing are also tested directly, without a screen. The fixture answers article pages from
 * a per-column map, so a test fills that map first, then opens the news home, pushes the column
 * home and steps frames until the replies have landed. Replies can be held back at the server,
 * which lets a test act while a request is still out and see what becomes of the late answer.
 * Checks read named nodes of the running scene, the server's request log and the screen's own
 * state. Scenes live on the director's stack, so a loop over cases pops its screen before the next
 * round.
 */
#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsColumnOrder.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsStartPicture.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ListRows.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/news_channels/KeyValueFake.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "features/news_channels/vqNewsHomePageView.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "engine/core/CCArray.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Screen = vqNewsColumnHomeScene;
using Tab = vqNewsColumnOrder::Tab;

// Tabs of the columns in server order, before any saved order.
std::vector<Tab> Fresh(const std::vector<int>& columns) {
    std::vector<Tab> tabs;
    // Orders start past the last index: three columns get 4, 5 and 6. A tab whose order is never
    // rewritten therefore can't pass for a placed one.
    for (size_t i = 0; i < columns.size(); ++i)
        tabs.push_back({columns[i], static_cast<int>(columns.size() + i + 1)});
    return tabs;
}

// Each row applies one stored text to columns 12, 15 and 20. Entries count only when a comma ends
// them: "15,20" places just 15, and 12 and 20 follow in server order. Unknown ids and the "x" are
// passed over. A preset among the tabs wins the selection, while preset 77, which matches none,
// selects 12, the first in server order, even where 15 leads the saved order.
TEST(NewsColumnOrder, TheSavedOrderPlacesAndSelectsTheTabs) {
    struct Case {
        const char* stored;
        int preset;
        std::vector<int> order;  // columns by order index
        int selected;            // column id, -1 for none
    } cases[] = {
        {"", -1, {12, 15, 20}, 12},       {"15,12,", -1, {15, 12, 20}, 15},
        {"15,12", -1, {15, 12, 20}, 15},  {"99,98,", -1, {12, 15, 20}, 12},
        {"15,12,", 20, {15, 12, 20}, 20}, {"15,12,", 77, {15, 12, 20}, 12},
        {"", 77, {12, 15, 20}, 12},       {"20,x,12,", -1, {20, 12, 15}, 20},
        {"15,20", -1, {15, 12, 20}, 15},  {"20", -1, {12, 15, 20}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " preset " + std::to_string(c.preset));
        // Built anew for each case, since Apply writes the orders into the tabs it is given.
        std::vector<Tab> tabs = Fresh({12, 15, 20});
        const int picked = vqNewsColumnOrder::Apply(c.stored, &tabs, 3, c.preset, true, false);
        // Turns the tabs into column ids by order index. An order left at 4 or more makes at()
        // throw, and two tabs sharing an order leave a -1 behind, so the comparison also proves
        // the orders run 0 to 2 without gaps.
        std::vector<int> order(3, -1);
        for (const Tab& tab : tabs)
            order.at(static_cast<size_t>(tab.order)) = tab.columnId;
        EXPECT_EQ(order, c.order);
        // Apply returns an index into the tabs, not a column id, and -1 when it picks nothing; the
        // id is looked up only for a real index.
        EXPECT_EQ(picked >= 0 ? tabs[static_cast<size_t>(picked)].columnId : -1, c.selected);
    }
    // Without tabs there is nothing to pick, even though the stored text names a column.
    std::vector<Tab> none;
    EXPECT_EQ(vqNewsColumnOrder::Apply("15,", &none, 2, -1, true, false), -1);
    // With the last two flags turned round, the stored 15 is present among the tabs and still
    // isn't picked: -1 here means leave the selection as it is.
    std::vector<Tab> kept = Fresh({12, 15});
    EXPECT_EQ(vqNewsColumnOrder::Apply("15,", &kept, 2, -1, false, true), -1) << "a selection stands";
}

// Whether a user is let in depends on the range together with the user type, and for some pairs on
// having children: range 3 admits type 2 with children and refuses the same type without. Range 4
// admits type 3 but refuses type 2 even with children. Ranges 0 and -1 refuse the type 3 user
// asked about.
TEST(NewsColumnOrder, TheReceiverRangeLetsInItsUsers) {
    struct Case {
        int range, userType;
        bool children, in;
    } cases[] = {
        {7, 1, false, true}, {8, 2, false, true},  {0, 3, true, false},  {-1, 3, false, false},
        {3, 1, false, true}, {3, 2, true, true},   {3, 2, false, false}, {3, 3, false, false},
        {4, 3, false, true}, {4, 1, false, false}, {4, 2, true, false},  {11, 3, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsColumnInRange(c.range, c.userType, c.children), c.in)
            << c.range << " type " << c.userType << (c.children ? " with children" : "");
}

TEST(NewsStartPicture, TheShapeFollowsTheRatioAndBadEntriesCountAsMissing) {
    struct Shape {
        float w, h;
        const char* shape;
    } shapes[] = {{1400, 1000, "4x3"},
                  {1000, 1600, "3x2"},
                  {1700, 1000, "16x9"},
                  {2400, 1000, "16x9"},
                  {1080, 1920, "16x9"}};
    for (const Shape& s : shapes)
        EXPECT_STREQ(vqNewsStartEntry::ShapeFor(s.w, s.h), s.shape) << s.w << "x" << s.h;
    // An entry is read only for the shape asked for, with a file and a finite size above zero.
    // 1e999 doesn't fit a double, so it stands for a width that overflows; the 16x9 entry is well
    // formed but isn't the 4x3 one that is asked for.
    struct Entry {
        std::string text;
        bool read;
    } entries[] = {
        {R"({"4x3":{"file":"http://p/a.png","x":0,"y":0,"w":400,"h":300}})", true},
        {R"({"4x3":{"file":"http://p/a.png","w":0,"h":300}})", false},
        {R"({"4x3":{"file":"http://p/a.png","w":-4,"h":300}})", false},
        {R"({"4x3":{"file":"http://p/a.png","w":1e999,"h":300}})", false},
        {R"({"16x9":{"file":"http://p/a.png","w":4,"h":3}})", false},
        {R"({"4x3":{"w":4,"h":3}})", false},
        {"not json", false},
    };
    // A new entry for every text, so nothing read from an earlier one can carry over.
    for (const Entry& e : entries) {
        vqNewsStartEntry entry;
        EXPECT_EQ(vqNewsStartEntry::Read(e.text, "4x3", &entry), e.read) << e.text;
    }
}

// The tests fill this by position in brace lists, such as {"gone", date, "", 1}, so the order of
// the fields matters. An article given only an id gets the default date, and articles sharing that
// date are ties for the sort.
struct Article {
    std::string id;
    std::string date = "/Date(1767225600000+0800)/";
    // JSON text of its own, naming up to three pictures in these tests; it travels as a string
    // inside the reply.
    std::string titleImage;
    int delStatus = 0;
};

// The total is passed apart from the articles because a page holds at most ten of them while the
// total counts the whole column: for 25 articles the third page has 5 entries and total 25.
std::string PageReply(const std::vector<Article>& articles, int total) {
    std::string body = R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"news_data":[)";
    for (size_t i = 0; i < articles.size(); ++i) {
        const Article& a = articles[i];
        // Only the picture text is escaped, since its quotes would end the surrounding string. Ids
        // and dates go in as they are, so they must not hold quotes or backslashes. The fixed read
        // count of 3 and the creator "Ann" are what the detail test builds on.
        body += (i ? "," : "") + std::string(R"({"news_id":")") + a.id + R"(","news_title":"Title )" + a.id +
                R"(","title_img":")" + Escaped(a.titleImage) + R"(","release_date":")" + a.date +
                R"(","del_status":)" + std::to_string(a.delStatus) +
                R"(,"read_cnt":3,"creator_userid":88,"creator_uname":"Ann"})";
    }
    return body + "]}}";
}

// Columns 12 "Life", 15 "Sport" (new articles), 20 "Art" open to contributions, 30 hidden and 31 for
// nobody.
constexpr const char* kColumns =
    R"({"result":0,"data":[{"channel_id":7,"column_id":12,"column_name":"Life","if_visible":1,"range":7},)"
    R"({"channel_id":7,"column_id":15,"column_name":"Sport","if_visible":1,"range":7,"hasnew":1},)"
    R"({"channel_id":7,"column_id":20,"column_name":"Art","if_visible":1,"range":7,"if_contribute":1},)"
    R"({"channel_id":7,"column_id":30,"column_name":"Hidden","if_visible":0,"range":7},)"
    R"({"channel_id":7,"column_id":31,"column_name":"Nobody","if_visible":1,"range":0},"x"]})";

// Adds to the channel fixture a column list and an article handler that pages through byColumn.
// The handler keeps a pointer to the fixture and runs whenever a request comes in, which is why
// the server has to be stopped before the members go.
class NewsColumnHome : public NewsChannelFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~NewsColumnHome() override { server.stop(); }
    void SetUp() override {
        NewsChannelFixture::SetUp();
        // A default only: a test that needs other columns replaces this reply before it pushes the
        // screen.
        news.Reply("getColumnListByUser", kColumns);
        // Each column lists its own articles, ten a page.
        server.on("POST", "/edunews/getNewsInfList.ashx", [this](const RecordedRequest& request) {
            // The lookup below adds an empty list for a column that has none yet, so it may change
            // the map; the lock covers that and the copying of the page.
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::vector<Article>& all = byColumn[std::atoi(request.formValue("colid").c_str())];
            // Page numbers start at 1: page 3 begins at index 20, and with 25 articles it holds
            // indexes 20 to 24. A page past the end comes back empty, with the total still filled
            // in.
            const size_t first = (std::atoi(request.formValue("pidx").c_str()) - 1) * 10;
            std::vector<Article> page;
            for (size_t i = first; i < all.size() && i < first + 10; ++i)
                page.push_back(all[i]);
            CannedReply reply = jsonReply(PageReply(page, static_cast<int>(all.size())));
            // Read anew for each request. Clearing the flag later doesn't free a reply already
            // held, which waits for server.release().
            reply.holdUntilReleased = hold;
            return reply;
        });
    }
    // The page handler reads this fixture's columns: no request may be in it once they go.
    void TearDown() override {
        NewsChannelFixture::TearDown();
        server.stop();
    }
    // A column home pushed as its openers push it.
    Screen* PushColumns(int channel, int mode, int column, const std::string& title) {
        // The scene carries its screen as user object; a scene without one yields null here, which
        // the callers assert on.
        cocos2d::CCScene* scene = Screen::scene();
        auto* screen = scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
        if (!screen)
            return nullptr;
        // Channel, mode and column are set before the scene is pushed, so they are in place when
        // the director enters it. No frame has run when this returns.
        screen->setChannel(channel, mode, column, title);
        harness.director().pushScene(scene);
        return screen;
    }
    // Waits until tabs exist and the waiting box is down, so it only suits channels that get tabs
    // and replies that aren't held. Tests with held replies, no visible column or the all-news
    // mode call PushColumns and do their own waiting.
    Screen* OpenColumns(int channel = 7, int column = -1) {
        Screen* screen = PushColumns(channel, Screen::kChannelMode, column, "Seven");
        if (!screen)
            return nullptr;
        harness.step();
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a timeout the screen is still returned and the test goes on with
        // it.
        EXPECT_TRUE(
            harness.stepUntil([&] { return !screen->TabColumns().empty() && !dialogs.IsWaitingBoxShown(); }));
        return screen;
    }
    std::vector<RecordedRequest> Pages() { return server.requestsTo("/edunews/getNewsInfList.ashx"); }
    std::vector<std::string> Titles() { return RowTitles("ListView_43", "Label_34"); }
    // Writes straight into the user's settings document, where the column order is kept. An empty
    // text stands for no saved order.
    void Store(const std::string& key, const char* text) {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        ASSERT_NE(settings, nullptr);
        settings->setString(key.c_str(), text);
    }
    // Waits for the first article page, which comes after the tabs OpenColumns waits for. It
    // asserts, so callers wrap it in ASSERT_NO_FATAL_FAILURE: a fatal failure leaves only this
    // helper, not the test.
    void Settle(Screen* screen) {
        ASSERT_TRUE(
            harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown() && screen->GetPagesLoaded() > 0; }));
    }

    std::mutex m_mutex;
    // Articles by column id, in the order the server sends them; a column that isn't filled
    // answers total 0 and an empty page.
    std::map<int, std::vector<Article>> byColumn;
    // While true, new article requests are answered only after server.release().
    std::atomic<bool> hold{false};
};

// The boxes of the open column panel, in their order.
std::vector<CLCCheckButton*> Boxes(cocos2d::CCNode* root) {
    std::vector<CLCCheckButton*> found;
    cocos2d::CCArray* children = root->getChildren();
    // A node may have no child array at all, hence the null check in the condition; such a node
    // gives an empty list.
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        if (!child->isVisible())
            continue;
        if (auto* box = dynamic_cast<CLCCheckButton*>(child))
            found.push_back(box);
        for (CLCCheckButton* inner : Boxes(child))
            found.push_back(inner);
    }
    return found;
}

// Ids count from 1, so Numbered(2, "s") gives s1 and s2, shown as "Title s1" and "Title s2". All
// share the default date and thus keep this order in the list.
std::vector<Article> Numbered(int count, const std::string& prefix) {
    std::vector<Article> articles;
    for (int i = 1; i <= count; ++i)
        articles.push_back({prefix + std::to_string(i)});
    return articles;
}

// The tabs are the visible columns in range, in the saved order; the first saved one loads its first page.
TEST_F(NewsColumnHome, TabsFollowTheRangeAndTheSavedOrder) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // Stored before the screen opens, which is when the order is applied. Column 20 isn't named in
    // it and comes last.
    Store(vqNewsColumnOrder::SettingKey(7), "15,12,");
    byColumn[15] = Numbered(2, "s");
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TabColumns(), (std::vector<int>{15, 12, 20}));
    ASSERT_NE(screen->GetSelectedColumn(), nullptr);
    EXPECT_EQ(screen->GetSelectedColumn()->columnId, 15);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    ASSERT_EQ(Pages().size(), 1u);
    // One request for the selected column only: the other tabs don't load their pages ahead.
    EXPECT_EQ(Pages()[0].form, (NameValues{{"chaid", "7"}, {"colid", "15"}, {"pidx", "1"}, {"psize", "10"}}));
    auto* more = named("Button_5");
    ASSERT_NE(more, nullptr);
    // The count includes the hidden column 30 and column 31, which is for nobody, though only
    // three tabs are shown.
    EXPECT_TRUE(more->isVisible()) << "five columns in all";
}

// With four columns the more button is hidden; with none visible nothing is selected or asked.
TEST_F(NewsColumnHome, FewColumnsHideTheMoreButtonAndNoVisibleColumnAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // Each of the four falls out for one reason: columns 1, 3 and 4 aren't visible, and column 2
    // has range 0.
    news.Reply(
        "getColumnListByUser",
        R"({"result":0,"data":[{"column_id":1,"if_visible":0,"range":7},{"column_id":2,"if_visible":1,"range":0},)"
        R"({"column_id":3,"if_visible":0,"range":7},{"column_id":4,"if_visible":0,"range":7}]})");
    Screen* screen = PushColumns(7, Screen::kChannelMode, -1, "Seven");
    ASSERT_NE(screen, nullptr);
    // OpenColumns would wait in vain for tabs here, so the test waits for the column request to go
    // out and the box to come down.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !server.requestsTo("/edunews/getColumnListByUser.ashx").empty() &&
               !dialogs.IsWaitingBoxShown();
    }));
    // A few more frames give a wrongly sent page request the time to appear before the log is
    // checked for being empty.
    harness.steps(3);
    EXPECT_TRUE(screen->TabColumns().empty());
    EXPECT_EQ(screen->GetSelectedColumn(), nullptr);
    EXPECT_TRUE(Pages().empty());
    EXPECT_FALSE(named("Button_5")->isVisible());
}

// Pages follow "total"; the end of the list asks the next page once, and nothing past the last.
TEST_F(NewsColumnHome, PagesFollowTheTotalOneRequestAtATime) {
    struct Case {
        int articles;
        int pageCount;
    } cases[] = {{10, 1}, {11, 2}, {25, 3}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.articles);
        byColumn[12] = Numbered(c.articles, "a" + std::to_string(c.articles) + "-");
        // The request log runs on across the cases, so each one counts from where the last
        // stopped.
        const size_t before = Pages().size();
        Screen* screen = OpenColumns();
        ASSERT_NE(screen, nullptr);
        ASSERT_NO_FATAL_FAILURE(Settle(screen));
        EXPECT_EQ(screen->GetPageCount(), c.pageCount);
        // Scrolls again on every poll, also while a page is on its way. The final request count
        // proves that these repeated scrolls don't ask for the same page twice.
        ASSERT_TRUE(harness.stepUntil([&] {
            List("ListView_43")->ScrollToEnd(false);
            return screen->GetPagesLoaded() == c.pageCount && !dialogs.IsWaitingBoxShown();
        }));
        // With the last page loaded, reaching the end five more times must send nothing.
        for (int i = 0; i < 5; ++i) {
            List("ListView_43")->ScrollToEnd(false);
            harness.step();
        }
        EXPECT_EQ(Pages().size() - before, static_cast<size_t>(c.pageCount));
        EXPECT_EQ(screen->ColumnNews().size(), static_cast<size_t>(c.articles));
        harness.director().popScene();
        harness.steps(2);
    }
}

// Newest first with ties in arrival order; a repeated id and a deleted article get no cell; three
// pictures only with a third picture.
TEST_F(NewsColumnHome, CellsAreNewestFirstWithoutRepeatsOrDeletedArticles) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    const std::string older = "/Date(1767000000000+0800)/";
    const std::string two = R"({"name1":"http://p/1.png","name2":"http://p/2.png"})";
    const std::string three =
        R"({"name1":"http://p/1.png","name2":"http://p/2.png","name3":"http://p/3.png"})";
    byColumn[12] = {{"old", older},
                    {"tie1"},
                    {"tie2", Article().date, two},
                    {"gone", Article().date, "", 1},
                    {"tie1", older},
                    {"pics", older, three}};
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title tie1", "Title tie2", "Title old", "Title pics"}));
    EXPECT_EQ(screen->ColumnNews().size(), 5u) << "the deleted article is kept without a cell";
    std::vector<bool> threePictures;
    // "tie2" has two pictures and still gets the plain cell; only "pics", with a third, has the
    // node looked for here.
    for (CLCBase* row : ListRows(List("ListView_43")))
        threePictures.push_back(row->FindByName("Image_14_1") != nullptr);
    EXPECT_EQ(threePictures, (std::vector<bool>{false, false, false, true}));
}

// Read titles are grey; opening an article asks its detail, raises its reads, marks it and opens mode 1.
TEST_F(NewsColumnHome, OpeningAnArticleMarksItReadAndOpensTheDetail) {
    std::vector<std::string> opened;
    // Stands in for the detail screen: it notes id, mode, read count and creator as one text and
    // returns an empty scene for the director to show.
    vqNewsChannelScreens::details = [&](const vqNewsItemInfo& n, int mode) {
        opened.push_back(n.newsId + " " + std::to_string(mode) + " " + std::to_string(n.readCount) + " " +
                         n.creatorName);
        return cocos2d::CCScene::create();
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // Marked before the list is built, so a2 starts out grey while a1 doesn't.
    vqNewsHomeScene::Registered()->markNewsRead("a2");
    byColumn[12] = {{"a1", "/Date(1767225600000+0800)/"}, {"a2", "/Date(1767000000000+0800)/"}};
    news.Reply("getNewsDetailByID",
               R"({"result":0,"data":{"news_id":"a1","read_cnt":3,"creator_username":"Someone"}})");
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    std::vector<CLCBase*> rows = ListRows(List("ListView_43"));
    ASSERT_EQ(rows.size(), 2u);
    // The red part is enough to tell the two title colours apart: 30 for unread, 125 for read.
    auto colour = [](CLCBase* row) {
        return dynamic_cast<CLCText*>(row->FindByName("Label_34"))->textColor.r;
    };
    EXPECT_EQ(colour(rows[0]), 30);
    EXPECT_EQ(colour(rows[1]), 125);
    click(rows[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(server.requestsTo("/edunews/getNewsDetailByID.ashx").back().formValue("newsid"), "a1");
    // Reads go from the 3 in the reply to 4, and the creator stays "Ann" from the list although
    // the detail names "Someone".
    EXPECT_EQ(opened, (std::vector<std::string>{"a1 1 4 Ann"}));
    EXPECT_EQ(screen->ColumnNews()[0].readCount, 4);
    EXPECT_TRUE(vqNewsHomeScene::Registered()->isNewsRead("a1"));
    // The hook refers to a local of this test, so it is taken out before that local goes.
    vqNewsChannelScreens::details = nullptr;
}

// A first page without articles tells whether the column takes contributions; "total" 0 with an empty
// page shows the empty list.
TEST_F(NewsColumnHome, EmptyColumnsTellWhetherTheyTakeContributions) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    struct Case {
        int column;
        const char* reply;
        bool notice;
        const char* text;
        bool button;
    } cases[] = {
        {20, R"({"result":0})", true, "Contribute now", true},
        {12, R"({"result":0})", true, "No articles here yet.", false},
        {12, R"({"result":0,"data":{"total":0,"news_data":[]}})", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Takes the place of the fixture's paging handler, so byColumn plays no part in this test.
        server.on("POST", "/edunews/getNewsInfList.ashx", jsonReply(c.reply));
        const size_t before = Pages().size();
        Screen* screen = OpenColumns(7, c.column);
        ASSERT_NE(screen, nullptr);
        // Waits for the request and the box rather than calling Settle, which needs a loaded page.
        ASSERT_TRUE(
            harness.stepUntil([&] { return Pages().size() > before && !dialogs.IsWaitingBoxShown(); }));
        harness.steps(2);
        EXPECT_EQ(named("Panel_87_0")->isVisible(), c.notice);
        EXPECT_EQ(named("ListView_43")->isVisible(), !c.notice);
        if (c.notice) {
            EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_39"))->text, c.text);
            EXPECT_EQ(named("Button_19_0")->isVisible(), c.button);
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

// A page of the column left behind never lands in the new column's list.
TEST_F(NewsColumnHome, AReplyForAnEarlierColumnIsDropped) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    byColumn[12] = Numbered(3, "life");
    byColumn[15] = Numbered(2, "sport");
    hold = true;
    Screen* screen = PushColumns(7, Screen::kChannelMode, -1, "Seven");
    ASSERT_NE(screen, nullptr);
    // Column 12's request must have reached the server before the flag is cleared, or its reply
    // wouldn't be held.
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 1; }));
    // Column 15's tab, tapped while column 12's page is on its way.
    hold = false;
    CLCBase* sport = nullptr;
    for (CLCBase* tab : ListRows(List("ListView_38")))
        if (auto* button = dynamic_cast<CLCButton*>(tab); button && button->title == "Sport")
            sport = tab;
    ASSERT_NE(sport, nullptr);
    click(sport);
    // Released only after the tap, so column 12's page arrives when 15 is already selected.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 2 && screen->GetPagesLoaded() == 1; }));
    // Gives the dropped reply further frames in which it could still wrongly reach the list.
    harness.steps(3);
    EXPECT_EQ(Pages()[1].formValue("colid"), "15");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title sport1", "Title sport2"}));
}

// Back tells the home to hide the channel's mark only when no visible column has new articles left.
TEST_F(NewsColumnHome, BackHidesTheMarkOnlyWhenNoColumnHasNewArticles) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    byColumn[12] = Numbered(1, "l");
    byColumn[15] = Numbered(1, "s");
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    // Starts from an unset parameter, so a value left by something earlier can't decide the check
    // below.
    RemoveGlobalParam(vqNewsHomeScene::kHidePointParam);
    // The home takes the parameter once it is entered again.
    screen->keyBackClicked();
    EXPECT_EQ(GetGlobalParam(vqNewsHomeScene::kHidePointParam), nullptr) << "Sport was never opened";
    harness.step();

    // Opening Sport uses up the one new-articles mark in the column list, so this time back has
    // nothing left to hold the channel's mark.
    screen = OpenColumns(7, 15);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    screen->keyBackClicked();
    // The parameter slot holds the channel id itself in place of a pointer, hence the cast.
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetGlobalParam(vqNewsHomeScene::kHidePointParam)), 7);
}

// The panel lists the tabs' columns in tab order; the selected box only closes it, another selects.
TEST_F(NewsColumnHome, ThePanelListsTheTabsAndSelectsAColumn) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    byColumn[12] = Numbered(1, "l");
    byColumn[20] = Numbered(1, "a");
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    click(dynamic_cast<CLCBase*>(named("Button_5")));
    harness.step();
    ASSERT_TRUE(screen->IsPanelOpen());
    std::vector<std::string> boxes;
    std::vector<CLCCheckButton*> shown;
    // A "*" after the name marks the checked box, so one comparison covers names, order and
    // selection.
    for (CLCCheckButton* box : Boxes(screen))
        if (box->isVisible()) {
            boxes.push_back(dynamic_cast<CLCText*>(box->FindByName("Label_80"))->text +
                            (box->checked ? "*" : ""));
            shown.push_back(box);
        }
    EXPECT_EQ(boxes, (std::vector<std::string>{"Life*", "Sport", "Art"}));
    // Article requests so far; closing the panel on the selected column must leave the number as
    // it is.
    const size_t asked = Pages().size();
    click(shown[0]);
    harness.steps(2);
    EXPECT_FALSE(screen->IsPanelOpen());
    EXPECT_EQ(Pages().size(), asked) << "the selected column only closes the panel";

    click(dynamic_cast<CLCBase*>(named("Button_5")));
    harness.step();
    // The boxes are collected before the click, and Art is the last of the three, so no other box
    // is touched after it.
    for (CLCCheckButton* box : Boxes(screen))
        if (box->isVisible() && dynamic_cast<CLCText*>(box->FindByName("Label_80"))->text == "Art")
            click(box);
    // The old column already had one page loaded, so the loaded count alone would be true at once;
    // the extra request shows that the page belongs to the new column.
    ASSERT_TRUE(
        harness.stepUntil([&] { return Pages().size() == asked + 1 && screen->GetPagesLoaded() == 1; }));
    EXPECT_EQ(screen->GetSelectedColumn()->columnId, 20);
    EXPECT_EQ(Pages().back().formValue("colid"), "20");
}

// The panel's edit button opens the order screen on the tabs' columns: each row put down stores the order at
// once, and the column home shows its tabs in that order when it is shown again.
TEST_F(NewsColumnHome, TheOrderScreenStoresEachPutDownAndTheTabsFollow) {
    // The first point is where the row is picked up, the rest are what it is dragged over. Putting
    // Life down on its own place still stores the full order. Dragging Art from 12,15,20 over
    // Sport gives 12,20,15, and on over Life gives 20,12,15.
    struct Case {
        std::vector<std::string> drag;
        std::string stored;
        std::vector<int> tabs;
    } cases[] = {
        {{"Life", "Life"}, "12,15,20,", {12, 15, 20}},
        {{"Life", "Sport"}, "15,12,20,", {15, 12, 20}},
        // Each row passed over changes places with the dragged one.
        {{"Art", "Sport", "Life"}, "20,12,15,", {20, 12, 15}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (int column : {12, 15, 20})
        byColumn[column] = Numbered(1, std::to_string(column));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the order the round before has stored, so each drag starts from the server order.
        Store(vqNewsColumnOrder::SettingKey(7), "");
        Screen* screen = OpenColumns();
        ASSERT_NE(screen, nullptr);
        ASSERT_NO_FATAL_FAILURE(Settle(screen));
        click(dynamic_cast<CLCBase*>(named("Button_5")));
        harness.step();
        ASSERT_TRUE(screen->IsPanelOpen());
        CLCBase* edit = nullptr;
        cocos2d::CCArray* children = screen->getChildren();
        // The open panel is the screen's last child.
        for (unsigned i = children ? children->count() : 0; i > 0 && !edit; --i)
            if (auto* child =
                    CLCBase::AsControl(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i - 1))))
                edit = child->FindByName("Button_220_0");
        click(edit);
        harness.step();
        // If the column home is still the running scene, the order screen didn't open, and the
        // null stops the test.
        cocos2d::CCNode* order = harness.director().getRunningScene()->getUserObject() == screen
                                     ? nullptr
                                     : harness.director().getRunningScene();
        ASSERT_NE(order, nullptr);
        EXPECT_FALSE(named("Button_22", order)->isVisible()) << "nothing to confirm";
        // Finds a row by its label within the order screen only, at the time of the call, so it
        // follows rows that have moved.
        auto row = [&](const std::string& name) -> cocos2d::CCNode* {
            auto* list = dynamic_cast<CLCListView*>(named("ListView_45", order));
            for (CLCBase* candidate : ListRows(list->listView))
                if (auto* label = dynamic_cast<CLCText*>(named("Label_83", candidate)); label->text == name)
                    return candidate;
            return nullptr;
        };
        ASSERT_NE(row("Art"), nullptr);
        // The selected column's name is told apart by its red value, 254 against 0 for the others.
        EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_83", row("Life")))->textColor.r, 254)
            << "the current one";
        EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_83", row("Art")))->textColor.r, 0);
        // All centres are taken before the drag begins, because rows change places while it runs.
        std::vector<cocos2d::CCPoint> points;
        for (const std::string& name : c.drag)
            points.push_back(centreOf(row(name)));
        longPressDrag(points);
        // Checked with the order screen still open: the order is written when the row is put down,
        // not on leaving.
        EXPECT_EQ(vqNewsColumnOrder::Stored(7), c.stored);
        // Takes away the order screen alone; the column home shows again and must pick up the
        // stored order by itself.
        harness.director().popScene();
        harness.steps(2);
        EXPECT_EQ(screen->TabColumns(), c.tabs);
        harness.director().popScene();
        harness.steps(2);
    }
}

// The title's long press copies the channel link, its title encoded.
TEST_F(NewsColumnHome, ALongPressOnTheTitleCopiesTheChannelLink) {
    // Declared before its registration and therefore destroyed after it, so the registered service
    // never outlives its object.
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    Screen* screen = PushColumns(7, Screen::kChannelMode, -1, "A&B channel of the first school");
    ASSERT_NE(screen, nullptr);
    harness.step();
    cocos2d::CCNode* title = named("Label_6");
    ASSERT_NE(title, nullptr);
    // The title is cut to 16 characters and two dots.
    EXPECT_EQ(dynamic_cast<CLCText*>(title)->text, "A&B channel of t..");
    longPress(title);
    // The link carries the shortened title, not the full one: "&" becomes %26 and each space %20,
    // while the dots stay.
    EXPECT_EQ(
        platform.clipboard,
        (std::vector<std::string>{"vqshell://campusinfo2?channelid=7&title=A%26B%20channel%20of%20t.."}));
}

// All news of the managed area comes in one list of its own, ten a page.
TEST_F(NewsColumnHome, AllNewsModeListsTheNewestArticlesOfEveryChannel) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    news.Reply("getAllNewsInfList", PageReply({{"x1"}, {"x2"}}, 2));
    Screen* screen = PushColumns(-1, Screen::kAllNewsMode, -1, "All news");
    ASSERT_NE(screen, nullptr);
    // Pushed, not entered yet: the list still has its layout's height.
    const float height = List("ListView_43", screen)->getViewSize().height;
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->AllNews().size() == 2 && !dialogs.IsWaitingBoxShown(); }));
    const std::vector<RecordedRequest> pages = server.requestsTo("/edunews/getAllNewsInfList.ashx");
    ASSERT_EQ(pages.size(), 1u);
    // No channel or column is sent in this mode, and the check below shows that the column list
    // isn't asked for either.
    EXPECT_EQ(pages[0].form, (NameValues{{"pidx", "1"}, {"psize", "10"}}));
    EXPECT_TRUE(server.requestsTo("/edunews/getColumnListByUser.ashx").empty());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title x1", "Title x2"}));
    EXPECT_GT(List("ListView_43", screen)->getViewSize().height, height)
        << "the list takes the tab bar's place";
}

// An article the detail deleted is gone from the list on every return.
TEST_F(NewsColumnHome, ArticlesDeletedElsewhereLeaveTheListOnReturn) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    byColumn[12] = Numbered(3, "d");
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(Settle(screen));
    // An empty scene covers the column home as the detail would. The deleted id is added while it
    // is covered, so only the return can take the row away.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    vqNewsHomeScene::Registered()->deletedIds.push_back("d2");
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return Titles().size() == 2; }));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title d1", "Title d3"}));
}

// The manager of a channel of a school in the school-news cities gets the school-news button.
TEST_F(NewsColumnHome, TheSchoolNewsButtonRunsTheSchoolNewsOfTheChannel) {
    // Set before the home opens, so the school's city is known by the time the screens are built.
    session.addZone(501, 101)->m_nCity = 410300;
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    CLCBase* button = CLCBase::AsControl(named("school_news"));
    ASSERT_NE(button, nullptr);
    click(button);
    ASSERT_FALSE(shell.uris.empty());
    // The channel id ends the address, so the school news opens on this channel.
    EXPECT_EQ(shell.uris.back(), "vqshell://vqapp?appid=1190&_reactParam=/SchoolNews/7");
}

// The start picture covers the screen until the first page, then fades: half at 0.75 s, gone by 1 s.
TEST_F(NewsColumnHome, TheStartPictureFadesOutOnceTheFirstContentArrives) {
    const std::string picture = "http://pictures.example/start.png";
    // The picture is laid into the cache under the path the resource code works out for its
    // address, so no download is needed. The folder has to exist before the file is copied into
    // it.
    const std::string cached = CResourceRef(picture.c_str(), CResourceRef::Origin::Outside).GetCachePath(0);
    ASSERT_FALSE(cached.empty());
    vq_make_dirs(cached.substr(0, cached.rfind('/')).c_str());
    // The picture copied is one from the source tree; without the variable the tests must run from
    // the folder that holds "res".
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_TRUE(vq_copy_file((std::string(source ? source : ".") + "/res/ui/NewsScene/news04.png").c_str(),
                             cached.c_str()));
    // The picture entry is JSON text inside a JSON string, hence the escaped quotes around its
    // keys and values.
    const std::string channels =
        R"({"result":0,"data":[{"channel_id":7,"channel_name":"Seven","channel_type":3,"attention":1,)"
        R"("channel_firstimg":"{\"16x9\":{\"file\":\")" +
        picture + R"(\",\"x\":0,\"y\":0,\"w\":90,\"h\":160}}"}]})";
    ASSERT_NO_FATAL_FAILURE(OpenHome(false, channels.c_str(), 1));
    byColumn[12] = Numbered(1, "l");
    hold = true;
    Screen* screen = PushColumns(7, Screen::kChannelMode, -1, "Seven");
    ASSERT_NE(screen, nullptr);
    // With the page held at the server, the picture can be checked while it is surely still
    // waiting.
    ASSERT_TRUE(harness.stepUntil([&] { return Pages().size() == 1; }));
    EXPECT_TRUE(screen->StartPicture().IsUp());
    EXPECT_TRUE(screen->StartPicture().IsWaiting());
    EXPECT_FALSE(dialogs.IsWaitingBoxShown()) << "the picture stands for the waiting box";
    hold = false;
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->StartPicture().IsWaiting(); }));
    // 45 frames of 1/60 s make 0.75 s, where half of 255 is expected with some play. The 20 frames
    // after that bring it to about 1.08 s, past the end of the fade.
    for (int frame = 0; frame < 45; ++frame)
        harness.step(1.0f / 60);
    EXPECT_NEAR(screen->StartPicture().GetOpacity(), 127, 6);
    for (int frame = 0; frame < 20; ++frame)
        harness.step(1.0f / 60);
    EXPECT_FALSE(screen->StartPicture().IsUp());
}

// The home-page column 11 before the ordinary column 12.
constexpr const char* kHomeColumns =
    R"({"result":0,"data":[{"channel_id":7,"column_id":11,"column_name":"Home","column_type":1,)"
    R"("if_visible":1,"range":7},{"channel_id":7,"column_id":12,"column_name":"Life","if_visible":1,"range":7}]})";

// Returns the first tab with this title, or null if there is none; rows that aren't buttons are
// passed over.
CLCBase* TabTitled(CListView* tabs, const std::string& title) {
    for (CLCBase* tab : ListRows(tabs))
        if (auto* button = dynamic_cast<CLCButton*>(tab); button && button->title == title)
            return tab;
    return nullptr;
}

// Every selection of the home-page column reads the page again and shows it in place of the article
// list; an empty page says so, and another column takes the page away.
TEST_F(NewsColumnHome, TheHomePageColumnShowsTheStoredPage) {
    // Answers the key-value reads on the fixture's server; nothing is stored yet, so the first
    // read finds no page.
    KeyValueFake store(server);
    news.Reply("getColumnListByUser", kHomeColumns);
    byColumn[12] = Numbered(1, "life");
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    Screen* screen = OpenColumns();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetSelectedColumn()->columnId, 11);
    // A late reply of the home screen beneath may take the waiting box down first: wait for the read's
    // answer.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_no_homecolumn"});
    EXPECT_FALSE(screen->HomePage()->IsShown());

    // Stored only after the first read has failed, so the page can show up later only if selecting
    // the column reads it again.
    store.Set("newshomepage_7", R"({"modeltype":2048,"edit1":"Garden","image1":" "})");
    click(TabTitled(List("ListView_38"), "Life"));
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetPagesLoaded() == 1 && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_FALSE(screen->HomePage()->IsShown());
    click(TabTitled(List("ListView_38"), "Home"));
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->HomePage()->IsShown() && !dialogs.IsWaitingBoxShown(); }));
    // One read on opening and one on coming back; selecting Life in between adds none.
    EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx").size(), 2u);
    EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx").back().queryValue("key"), "newshomepage_7");
    EXPECT_EQ(screen->HomePage()->Template().GetType(), vqNewsHomeTemplate::kTwo);
    EXPECT_STREQ(screen->HomePage()->Template().Fields()[0].edit->GetText(), "Garden");
    EXPECT_FALSE(named("ListView_43", screen)->isVisible());
    click(TabTitled(List("ListView_38"), "Life"));
    EXPECT_FALSE(screen->HomePage()->IsShown());
    // Life's articles are asked for a second time as well, once for each selection of that column.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return Pages().size() == 2 && Titles() == std::vector<std::string>{"Title life1"}; }));
}

// Only the answer to the newest read counts: one that comes after the user went on lands nowhere.
TEST_F(NewsColumnHome, ALateHomePageAnswerIsDropped) {
    KeyValueFake store(server);
    // A complete page that would be shown if its answer were accepted, so a hidden page below
    // means it was dropped.
    store.Set("newshomepage_7", R"({"modeltype":1024,"edit1":"Late"})");
    news.Reply("getColumnListByUser", kHomeColumns);
    byColumn[12] = Numbered(1, "life");
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    store.holdReads = true;
    Screen* screen = PushColumns(7, Screen::kChannelMode, -1, "Seven");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ssp/kv/pget.ashx").size() == 1; }));
    // Cleared after the read has arrived, so that one answer stays held until the release below,
    // by which time Life is selected.
    store.holdReads = false;
    click(TabTitled(List("ListView_38"), "Life"));
    server.release();
    // Waits for the drop to be counted. Without that the checks could pass simply because the late
    // answer hadn't come in yet.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return screen->GetPagesLoaded() == 1 && screen->HomePage()->GetDroppedAnswers() == 1; }));
    EXPECT_FALSE(screen->HomePage()->IsShown());
    EXPECT_TRUE(named("ListView_43", screen)->isVisible());
    EXPECT_EQ(Titles(), std::vector<std::string>{"Title life1"});
}

}  // namespace
