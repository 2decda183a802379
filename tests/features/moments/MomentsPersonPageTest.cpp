/*
 * Opens one person's page of posts against a scripted server and checks its header rows,
 * signature, day marks, paging and cells. Opening a page starts two independent loads, the posts
 * and the user info behind the signature, and the fixture waits for both before a test looks at
 * the result. Posts go from the reply into the page's cache and from there into cells, so several
 * tests compare both. Replies are read from fixture members when a request arrives, so they must
 * be set before the page is opened or refreshed.
 */
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/screens/vqMomentsPersonPage.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/moments/MomentsScreenFixture.h"
#include "ui/widgets/controls/CLCText.h"

namespace moments_test {
namespace {

constexpr int64_t kDay = 86400;

// A post entry of the service at that time.
std::string PostAt(int postId, int author, int64_t time, const std::string& pictures = "") {
    // PostEntry writes 1700000000 + postId as the time, so post 9 holds "in_time":1700000009, and
    // that exact text is swapped for the wanted time. If PostEntry wrote it differently, find
    // would return npos and replace would throw.
    std::string entry = PostEntry(postId, author, "Post " + std::to_string(postId), pictures);
    const std::string field = "\"in_time\":" + std::to_string(1700000000 + postId);
    return entry.replace(entry.find(field), field.size(), "\"in_time\":" + std::to_string(time));
}

// Adds the user info reply to the shared fixture. The viewer and the friend get the same text and
// status, so a test sets one reply whichever page it opens.
class MomentsPersonPageTest : public MomentsScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        for (int person : {kViewer, kFriend}) {
            server.on("GET", "/rest/userinfo/full/" + std::to_string(person),
                      [this](const vqtest::RecordedRequest&) {
                          std::lock_guard<std::mutex> lock(mutex);
                          return vqtest::jsonReply(userInfo, userInfoStatus);
                      });
        }
    }
    vqMomentsPersonPage* open(int person) {
        cocos2d::CCScene* scene = vqMomentsPersonPage::scene(person);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        runScene(scene);
        auto* page = dynamic_cast<vqMomentsPersonPage*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        settlePage(page);
        return page;
    }
    void settlePage(vqMomentsPersonPage* page) {
        waitFor([&] { return !page->IsBusy(); });
        // The signature comes by a request of its own, so a list that is no longer busy does not
        // mean that the label has its final text.
        waitFor([&] { return page->HasSignatureReply(); });
        settle();
    }
    static std::vector<vqMomentsCell*> cells(vqMomentsPersonPage* page) { return cellsOf(page->GetList()); }
    std::string signature(vqMomentsPersonPage* page) {
        auto* label = FindChildAs<CLCText>(page->GetSignatureRow(), "Label_26");
        // "(none)" stands for a missing label, which keeps it apart from a label that is there but
        // empty; one signature case expects an empty text.
        return label ? label->text : "(none)";
    }

    std::string userInfo = R"({"result":0,"uig":[{"sign":"Reading is fun"}]})";
    int userInfoStatus = 200;
};

// The viewer's own page has the publish row and the notification history; another user's has neither.
TEST_F(MomentsPersonPageTest, TheOwnPageHasThePublishRowAndTheHistoryAnotherUsersNeither) {
    // The fixture's five default posts follow the header rows, so the viewer's list has 8 cells
    // and the friend's 7.
    struct Case {
        int person;
        int rows;
        bool more;
    } cases[] = {{kViewer, 3, true}, {kFriend, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        // Posts requests add up over both cases, so this is the index of the first one the new
        // page sends.
        const size_t before = server.requestsTo("/rest/sns/gsns.ashx").size();
        vqMomentsPersonPage* page = open(c.person);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetHeaderRows(), c.rows);
        EXPECT_EQ(page->GetList()->listView->GetCellCount(), c.rows + 5);
        EXPECT_EQ(page->GetMoreButton()->isVisible(), c.more);
        const vqtest::RecordedRequest asked = server.requestsTo("/rest/sns/gsns.ashx")[before];
        EXPECT_EQ(asked.queryValue("user_id"), std::to_string(c.person));
        EXPECT_EQ(asked.queryValue("owner"), "1");
        EXPECT_EQ(asked.queryValue("page_size"), "15");
    }
}

TEST_F(MomentsPersonPageTest, TheSignatureIsTheUsersOwnOrTheDefaultText) {
    // An empty sign, a result other than 0 and a failed request all lead to the default text. A
    // reply with two users is the exception: neither sign is taken and the label stays empty.
    struct Case {
        const char* reply;
        int status;
        const char* shown;
    } cases[] = {
        {R"({"result":0,"uig":[{"sign":"Reading is fun"}]})", 200, "Reading is fun"},
        {R"({"result":0,"uig":[{"sign":""}]})", 200, "No sign"},
        {R"({"result":3})", 200, "No sign"},
        {"", 500, "No sign"},
        {R"({"result":0,"uig":[{"sign":"a"},{"sign":"b"}]})", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        userInfo = c.reply;
        userInfoStatus = c.status;
        vqMomentsPersonPage* page = open(kFriend);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(signature(page), c.shown);
    }
}

// Posts of one day: only the first shows the day; the next day's first shows it again, as does the first
// post after a reload.
TEST_F(MomentsPersonPageTest, OnlyTheFirstPostOfADayShowsTheDay) {
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart + 20 * 3600; });
    const int64_t noon = vqtest::PinnedLocalTime::kTodayStart + 12 * 3600;
    // The posts fall at 13:00 and 12:00 today, then 12:00 and 11:59 yesterday, newest first. Each
    // is compared with the one before it, which gives the marks 1, 0, 1, 0.
    posts = {PostAt(9, kFriend, noon + 3600), PostAt(8, kFriend, noon), PostAt(7, kFriend, noon - kDay),
             PostAt(6, kFriend, noon - kDay - 60)};
    vqMomentsPersonPage* page = open(kFriend);
    ASSERT_NE(page, nullptr);
    std::vector<int> marks;
    // The default of -1 tells an item that was never marked from one marked as not the first of
    // its day.
    for (const auto& item : page->GetCache()->Items())
        marks.push_back(item->getInt("NewDay", -1));
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 0}));
    std::vector<bool> shown;
    for (vqMomentsCell* cell : cells(page))
        shown.push_back(cell->GetDayLabel() != nullptr);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    // Without the 13:00 post, post 8 comes first. It was marked 0 before, so it can only get 1 if
    // the reload forgets the last day seen.
    posts.erase(posts.begin());
    page->refresh();
    settlePage(page);
    ASSERT_FALSE(page->GetCache()->Items().empty());
    EXPECT_EQ(page->GetCache()->Items()[0]->getInt("mid", 0), 8);
    EXPECT_EQ(page->GetCache()->Items()[0]->getInt("NewDay", 0), 1) << "a reload starts the days again";
}

// A page of 20 shows all 20, and "ShowNext" asks for page 2; a page without posts leaves the header rows.
TEST_F(MomentsPersonPageTest, AReplyShowsAllItsPostsAndAnEmptyOneOnlyTheHeader) {
    posts = Posts(20);
    getReply = "";
    // The service answers page 1 with all 20.
    server.on("GET", "/rest/sns/gsns.ashx", [this](const vqtest::RecordedRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        std::string list;
        for (const std::string& post : posts)
            list += (list.empty() ? "" : ",") + post;
        return vqtest::jsonReply(request.queryValue("page") == "1" ? R"({"result":0,"data":[)" + list + "]}"
                                                                   : R"({"result":0,"data":[]})");
    });
    vqMomentsPersonPage* page = open(kFriend);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(cells(page).size(), 20u);
    page->GetList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settlePage(page);
    EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx").back().queryValue("page"), "2");

    // A reply of 150 makes 100 cells; the rest come from the cache without a request.
    posts = Posts(150, 500);
    page->refresh();
    settlePage(page);
    EXPECT_EQ(cells(page).size(), 100u);
    const size_t asked = server.requestsTo("/rest/sns/gsns.ashx").size();
    page->GetList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settlePage(page);
    EXPECT_EQ(cells(page).size(), 115u);
    EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx").size(), asked);

    // One reply has no data field and the other has a single post with id 0, which is not
    // accepted; both count as a page without posts.
    for (const char* reply : {R"({"result":0})", R"({"result":0,"data":[{"sns_id":0}]})"}) {
        SCOPED_TRACE(reply);
        server.on("GET", "/rest/sns/gsns.ashx", vqtest::jsonReply(reply));
        page->refresh();
        settlePage(page);
        EXPECT_TRUE(cells(page).empty());
        EXPECT_EQ(page->GetList()->listView->GetCellCount(), page->GetHeaderRows());
    }
}

// A timeline post of six pictures shows four with the count of six, and the viewer offers all six; a
// text post opens its detail.
TEST_F(MomentsPersonPageTest, ATimelinePostShowsFourPicturesWithTheCountAndOpensItsDetail) {
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += (six.empty() ? "" : "|") + std::string("http://127.0.0.1/p") + std::to_string(i) + ".jpg,64,48";
    // The link post is written by hand because its sns_cont is JSON inside a JSON string, which
    // needs the inner quotes escaped.
    posts = {PostEntry(9, kFriend, "Six pictures", six), PostEntry(8, kFriend, "Just words"),
             R"({"sns_id":7,"user_id":3002,"sns_type":4,"in_time":1700000007,)"
             R"("sns_cont":"{\"extra\":{\"name\":\"http://127.0.0.1/p.png\",\"title\":\"Fair\",\"key\":\"k\"}}"})"};
    vqMomentsPersonPage* page = open(kFriend);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(cells(page).size(), 3u);
    vqMomentsCell* pictures = cells(page)[0];
    EXPECT_EQ(pictures->GetMode(), vqMomentsCell::kTimelineMode);
    EXPECT_EQ(pictures->GetPictureTiles().size(), 4u);
    ASSERT_NE(pictures->GetPictureCount(), nullptr);
    EXPECT_EQ(pictures->GetPictureCount()->text, "6 pictures");
    // The third tile has index 2, so the viewer must get the pair 6 and 2: all six pictures,
    // including the two without a tile, starting at the one tapped.
    tap(pictures->GetPictureTiles()[2]);
    ASSERT_FALSE(viewer.shown.empty());
    EXPECT_EQ(viewer.shown.back(), (std::pair<size_t, size_t>{6, 2}));

    // A link post shows the link's picture and title in its panel; the row of words is gone.
    vqMomentsCell* link = cells(page)[2];
    EXPECT_EQ(link->GetContent()->FindByName("Panel_zi"), nullptr);
    CLCBase* panel = link->GetContent()->FindByName("Panel_20");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(FindChildAs<CLCText>(panel, "Label_connect")->text, "Fair");
    // The local cell named pictures hides the fixture's member, so this-> is needed to reach the
    // list of pictures made. The link post is the last cell, so its picture is the last in that
    // list.
    ASSERT_FALSE(this->pictures.made.empty());
    EXPECT_EQ(this->pictures.made.back()->initPath, "http://127.0.0.1/p.png");

    vqMomentsCell* words = cells(page)[1];
    EXPECT_EQ(words->GetPictureCount(), nullptr);
    tap(words->GetContent()->FindByName("Panel_comments"));
    // The detail's scene takes over in the steps after the tap, not during it.
    harness.steps(2, 0);
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    EXPECT_NE(running, page->getParent()) << "the detail is on top";
}

// A post deleted in the detail leaves the page when it is back, without a reload.
TEST_F(MomentsPersonPageTest, APostDeletedMeanwhileLeavesThePageWithoutAReload) {
    vqMomentsPersonPage* page = open(kFriend);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(cells(page).size(), 5u);
    const size_t asked = server.requestsTo("/rest/sns/gsns.ashx").size();
    // Leaving and entering are called directly, as if another screen had covered the page. The id
    // is set in between because the page looks for it on entering.
    page->onExit();
    SetGlobalParam(vqMomentsCell::kDeleteParam, GlobalParamInt(98));
    page->onEnter();
    harness.steps(2, 0);
    std::vector<int> left;
    for (vqMomentsCell* cell : cells(page))
        left.push_back(cell->GetPostId());
    EXPECT_EQ(left, (std::vector<int>{100, 99, 97, 96}));
    // The post must leave the cache as well as the cells, since later cells are built from the
    // cache and could bring it back.
    EXPECT_EQ(page->GetCache()->Find(98), nullptr);
    EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx").size(), asked);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kDeleteParam), nullptr);
}

}  // namespace
}  // namespace moments_test
