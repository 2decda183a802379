/*
 * Runs the blog list view against a fake server and checks what it requests, which rows it shows
 * and how it copes with paging, broken replies, adverts and reloads. Typically a test registers
 * replies with serve(), opens a query with open(), waits with settled() and then reads rows() or
 * FindItem(). The fixture shares the server, the app and the current list, and the request count
 * runs on through a whole test, so each wait builds on the requests before it. The last test
 * reaches the same view through the class feed's interface.
 */
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/list/CBlogListSplitter.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/public/vqBlogScreens.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/show/CBlogShow.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/vqEmbeddedPagedList.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingAds.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using blogtest::Item;
using blogtest::Page;

// Both ends are included, and the items are joined by commas without brackets, so the text fits
// inside Page() or next to further items. It is empty when from is greater than to.
std::string Items(int from, int to) {
    std::string text;
    for (int id = from; id <= to; ++id)
        text += (text.empty() ? "" : ",") + Item(id, "Blog " + std::to_string(id));
    return text;
}

class BlogList : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001), blogtest::kTexts));
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    }
    // s_random is static and outlives the test. The advert test points it at a lambda that refers
    // to a local counter, so it has to be replaced before another list draws from it.
    void TearDown() override {
        CBlogListView::s_random = [] { return 1; };
    }
    // Page 1 gets the first text and any other page the second, which by default is an empty page
    // and so ends the paging. The texts are sent as they are, broken ones included, and are copied
    // into the handler because it outlives this call. A further call replaces the replies for the
    // requests that follow.
    void serve(const std::string& page1, const std::string& later = Page("")) {
        server.on("POST", CBlogListView::kListPath, [page1, later](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(request.formValue("page_index") == "1" ? page1 : later);
        });
    }
    // The query is set ahead of InitView() and addChild(), so whichever of them leads to the first
    // request already finds it. Once added, the list is kept alive by its scene; after
    // removeFromParent() the pointer must not be used until the next open(). The last argument of
    // InitView() leaves out the new button, so the test of that button builds its list by hand.
    CBlogListView* open(const CBlogParam& query) {
        list = CBlogListView::create();
        list->query = query;
        EXPECT_TRUE(list->InitView(cocos2d::CCSize(1080, 1600), 2, false));
        cocos2d::CCScene* scene = runScene();
        scene->addChild(list);
        return list;
    }
    // Counts the page requests of the whole test, those of removed lists included. Loops therefore
    // take the number before open() and wait for one more.
    size_t asked() const { return server.requestsTo(CBlogListView::kListPath).size(); }
    // Both conditions are needed: a request that has arrived may still wait for its reply, and a
    // list that has not asked yet may look idle as well.
    bool settled(size_t requests) {
        return harness.stepUntil([&] { return asked() >= requests && !list->IsLoading(); });
    }
    // The list's rows: blog ids, 0 for an advert, -1 for a splitter.
    std::vector<int> rows() const {
        std::vector<int> out;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            // The cast gives null for another node type, so whatever is neither a blog nor a
            // splitter is counted as an advert.
            if (auto* blog = dynamic_cast<CBlogInfo*>(node))
                out.push_back(blog->talent_id);
            else if (dynamic_cast<CBlogListSplitter*>(node))
                out.push_back(-1);
            else
                out.push_back(0);
        }
        return out;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CBlogListView* list = nullptr;
};

TEST_F(BlogList, ThePageRequestCarriesTheQuery) {
    struct Case {
        const char* what;
        std::function<void(CBlogParam&)> set;
        std::map<std::string, std::string> sent;
        // Fields that must not be sent; an empty formValue() is taken as absent.
        std::vector<std::string> absent;
    } cases[] = {
        {"own public list",
         [](CBlogParam& q) {
             // User 2001 is the one signed in, so tag 1 goes out as 17, that is 1 + 16. The same
             // tag for writer 2002 in the next case stays 1.
             q.user_id = 2001;
             q.tag = 1;
         },
         {{"user_id", "2001"}, {"tag", "17"}, {"sort", "2"}},
         {"follow"}},
        {"another writer's public list",
         [](CBlogParam& q) {
             q.user_id = 2002;
             q.tag = 1;
         },
         {{"user_id", "2002"}, {"tag", "1"}, {"sort", "2"}},
         {}},
        {"followed writers",
         [](CBlogParam& q) { q.tag = CBlogParam::kFollowedWriters; },
         {{"follow", "1"}},
         {"tag", "sort"}},
        {"classes",
         [](CBlogParam& q) {
             // The zero among the ids is dropped, so three entries are sent as [601,602].
             q.class_id = {601, 0, 602};
         },
         {{"class_id", "[601,602]"}},
         {"tag", "sort"}},
        {"favourites by flag", [](CBlogParam& q) { q.collect = true; }, {{"collect", "1"}}, {"tag"}},
        {"favourites by tag",
         [](CBlogParam& q) { q.tag = CBlogParam::kFavourites; },
         {{"collect", "1"}},
         {"tag"}},
        {"flowered",
         [](CBlogParam& q) {
             // The award flag leaves the tag in the request, whereas both favourites cases send
             // collect without a tag.
             q.award = true;
             q.tag = 8;
         },
         {{"award", "1"}, {"tag", "8"}},
         {}},
        {"a county", [](CBlogParam& q) { q.county = 440106; }, {{"county", "440106"}, {"sort", "2"}}, {}},
    };
    serve(Page(""));
    for (const Case& c : cases) {
        CBlogParam query;
        c.set(query);
        const size_t before = asked();
        open(query);
        ASSERT_TRUE(settled(before + 1)) << c.what;
        const vqtest::RecordedRequest sent = server.requestsTo(CBlogListView::kListPath).back();
        for (const auto& [name, value] : c.sent)
            EXPECT_EQ(sent.formValue(name), value) << c.what << ": " << name;
        for (const std::string& name : c.absent)
            EXPECT_EQ(sent.formValue(name), "") << c.what << ": " << name;
        EXPECT_EQ(sent.formValue("page_index"), "1") << c.what;
        EXPECT_EQ(sent.formValue("page_size"), "20") << c.what;
        // A list left in the scene could send further requests, which the next round would take
        // for its own.
        list->removeFromParent();
    }
}

TEST_F(BlogList, ARepeatedBlogShowsOnceAndAnEmptyPageEndsThePaging) {
    // The second page begins with blog 3 again, as it does when a new post pushes the rows down
    // between two requests. Only blog 4 may be added.
    serve(Page(Items(1, 3)), Page(Item(3, "Blog 3") + "," + Item(4, "Blog 4")));
    CBlogParam query;
    query.tag = 1;
    open(query);
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    // The event is raised directly instead of by a drag. kShowNext asks for the next page,
    // kShowPrev loads page 1 again.
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(server.requestsTo(CBlogListView::kListPath).back().formValue("page_index"), "2");
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4})) << "blog 3 of the second page is shown once";

    // The next request is for page 3, which gets the second, empty reply; that is what turns
    // HasMore() false.
    serve(Page(Items(1, 3)), Page(""));
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(settled(3));
    EXPECT_FALSE(list->HasMore());
    list->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(settled(4));
    // The reload starts again at page 1, so blog 4, which came with page 2, has to disappear from
    // the rows.
    EXPECT_EQ(server.requestsTo(CBlogListView::kListPath).back().formValue("page_index"), "1");
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3})) << "page 1 replaces the rows";
}

TEST_F(BlogList, AReplyThatDoesNotParseKeepsTheListAndTellsOnlyAnEmptyOne) {
    serve("not json");
    CBlogParam query;
    query.tag = 1;
    open(query);
    ASSERT_TRUE(settled(1));
    // The message may come as a box or as a toast. Adding both counts accepts either, but exactly
    // one.
    EXPECT_EQ(dialogs.boxTexts().size() + dialogs.toasts.size(), 1u) << "the empty list says why";
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());

    serve(Page(Items(1, 2)));
    list->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(settled(2));
    ASSERT_EQ(rows(), (std::vector<int>{1, 2}));
    // Messages add up over the test, so the number so far is kept. The failed reload below meets a
    // list with rows and must not raise it.
    const size_t told = dialogs.boxTexts().size() + dialogs.toasts.size();
    serve("<html>");
    list->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(rows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(dialogs.boxTexts().size() + dialogs.toasts.size(), told) << "a listed page is kept quietly";
}

TEST_F(BlogList, AListOfOneBlogOpensItAtOnceAndAsksNothingMore) {
    serve(Page(Item(7, "Blog 7", R"("content":"{\"list\":[]}")")));
    CBlogParam query;
    // A query with a blog id makes a list of one blog. The reading screen is recognised by the
    // CBlogShow stored as the running scene's user object.
    query.talent_id = 7;
    query.tag = 1;
    open(query);
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && dynamic_cast<CBlogShow*>(running->getUserObject()) != nullptr;
    }));
    // Gives a stray request time to show up before the checks that none was sent.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/Users/Labels").empty());
    size_t pages = 0;
    // The reading screen uses the same path, so the total would count its requests too; only those
    // naming blog 7 belong to the list.
    for (const vqtest::RecordedRequest& request : server.requestsTo(CBlogListView::kListPath))
        pages += request.formValue("talent_id") == "7" ? 1 : 0;
    EXPECT_EQ(pages, 1u)
        << "the list asks for its blog once; the reading screen asks for the writer's others";
}

TEST_F(BlogList, FeedAdvertsStandBeforeTheirBlogsAsTheCommentConfigurationPlacesThem) {
    vqtest::RecordingAds ads;
    ads.slotPlaces = {{0, 0}, {1, 1}};
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
    int calls = 0;
    // Counts 1, 2, 3 instead of drawing at random, so the positions come out the same on each run.
    // The counter goes back to 0 for each case.
    CBlogListView::s_random = [&calls] { return ++calls; };
    // v5 is the number of blogs before the first advert and v6 the distance to the next: 3 and 6
    // put adverts before blogs 4, 10 and 16, and the next one, 22, lies past the 20 blogs. With v6
    // at 0 only the first remains. A configuration without these values behaves like 3 and 6.
    struct Case {
        const char* config;
        std::vector<int> advertsBefore;  // 1-based blog positions
        std::vector<int> pagePositions;  // 0 for positions 100 and 8, 1 for 200 and 9
    } cases[] = {
        {R"({"config":{"v5":3,"v6":6}})", {4, 10, 16}, {0, 1, 0}},
        {R"({"config":{"v5":3,"v6":0}})", {4}, {0}},
        {R"({"config":{}})", {4, 10, 16}, {0, 1, 0}},
        {"", {}, {}},
    };
    serve(Page(Items(1, 20)));
    for (const Case& c : cases) {
        session.commentConfig.reset();
        // An empty text leaves the session without a configuration, which gives no adverts at all,
        // unlike a configuration that merely lacks the values.
        if (*c.config) {
            session.commentConfig = std::make_unique<vqJson>();
            session.commentConfig->parse(c.config);
        }
        calls = 0;
        ads.slotsAsked.clear();
        CBlogParam query;
        query.tag = 1;
        const size_t before = asked();
        open(query);
        ASSERT_TRUE(settled(before + 1)) << c.config;
        std::vector<int> adverts;
        int blogs = 0;
        const std::vector<int> shown = rows();
        // blogs holds the blogs passed so far, so an advert stands before blog number blogs + 1:
        // the rows 1, 2, 3, 0, -1, 4 give 4. A splitter, -1, matches neither branch. The bound is
        // tested before shown[i + 1] is read, as an advert might be the last row.
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] > 0)
                ++blogs;
            else if (shown[i] == 0) {
                adverts.push_back(blogs + 1);
                EXPECT_TRUE(i + 1 < shown.size() && shown[i + 1] == -1) << "a splitter follows each advert";
            }
        }
        EXPECT_EQ(blogs, 20) << c.config;
        EXPECT_EQ(adverts, c.advertsBefore) << c.config;
        std::vector<int> positions;
        for (const std::vector<int>& slot : ads.slotsAsked)
            positions.push_back(slot[2]);
        EXPECT_EQ(positions, c.pagePositions) << c.config;
        list->removeFromParent();
    }
}

}  // namespace

namespace {

// Page 2 is held back by the server until the test lets it go.
TEST_F(BlogList, AReloadAskedWhileAPageIsOutSupersedesIt) {
    // Set by the test's thread and read by the server's handler while it spins, so it has to be
    // atomic.
    std::atomic<bool> release{false};
    // Lets the held page go however the test ends, so that the server can stop.
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } releaseAtEnd{release};
    server.on("POST", CBlogListView::kListPath, [&release](const vqtest::RecordedRequest& request) {
        if (request.formValue("page_index") == "2") {
            while (!release.load())
                std::this_thread::yield();
            return vqtest::jsonReply(Page(Item(9, "Old page 2")));
        }
        return vqtest::jsonReply(Page(Items(1, 2)));
    });
    CBlogParam query;
    query.tag = 1;
    open(query);
    ASSERT_TRUE(settled(1));
    list->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    // settled() would not do here: the reply to page 2 is held back, so the list goes on loading.
    // The wait is only for the request to arrive.
    ASSERT_TRUE(harness.stepUntil([&] { return asked() == 2; }));
    // Page 2 is still unanswered at this point. Marked as not loaded, the list has to send page 1
    // as the third request without waiting for that reply.
    list->MarkNotLoaded();
    list->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return asked() == 3; })) << "page 1 goes out at once";
    release = true;
    ASSERT_TRUE(settled(3));
    // The late reply with blog 9 is free to arrive now. The extra steps give it time to reach the
    // list, so that its absence from the rows means something.
    harness.steps(5);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2})) << "the superseded page adds nothing";
}

TEST_F(BlogList, CountsAndLabelsOfAPageAreAskedApartAndBadEntriesChangeNothing) {
    session.commentConfig = std::make_unique<vqJson>();
    // The address of the count service comes from the comment configuration, so it is built from
    // the fake server's base address to bring the request back here.
    session.commentConfig->parse(
        (R"({"method":[{"method":"GetCommentCntBat","url":")" + server.baseUrl() + R"(/comment/cnt"}]})")
            .c_str());
    // Only the first entry counts. "2x" is not a number, the second entry for blog 2 gives its id
    // as a number instead of text, and 77 is not in the list, so blog 2 keeps 0.
    server.on("POST", "/comment/cnt",
              vqtest::jsonReply(R"({"ret":{"list":[{"content_id":"1","comment_cnt":4,"thumb_cnt":2},)"
                                R"({"content_id":"2x","comment_cnt":9},{"content_id":2,"comment_cnt":8},)"
                                R"({"content_id":"77","comment_cnt":5}]}})"));
    // Replaces the empty reply from SetUp(). The writers of blogs 1 to 3 are 3001 to 3003: the
    // first has a web image, the second a file address and the third no label at all.
    server.on(
        "POST", "/Users/Labels",
        vqtest::jsonReply(R"({"data":[{"userId":3001,"label":[{"imgUrl":"https://pics/l.png"}]},)"
                          R"({"userId":3002,"label":[{"imgUrl":"file:///etc/passwd"}]},{"userId":3003}]})"));
    serve(Page(Items(1, 3)));
    CBlogParam query;
    query.tag = 1;
    open(query);
    ASSERT_TRUE(settled(1));
    // Counts and labels come in replies of their own after the page, so a settled list may still
    // lack either; each gets its own wait.
    ASSERT_TRUE(harness.stepUntil([&] { return list->FindItem(1)->comment_cnt == 4; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !list->FindItem(1)->label_image.empty(); }));
    const vqtest::RecordedRequest counts = server.requestsTo("/comment/cnt").at(0);
    EXPECT_EQ(counts.formValue("m"), "get_content_cnt_bat");
    EXPECT_EQ(counts.formValue("app_id"), "1093");
    EXPECT_EQ(counts.formValue("content_ids"), "'1','2','3'");
    EXPECT_EQ(server.requestsTo("/Users/Labels").at(0).body, "[3001,3002,3003]");
    EXPECT_EQ(list->FindItem(1)->thumb_cnt, 2);
    EXPECT_EQ(list->FindItem(2)->comment_cnt, 0) << "ids that are no decimal text are passed over";
    EXPECT_EQ(list->FindItem(1)->label_image, "https://pics/l.png");
    EXPECT_EQ(list->FindItem(2)->label_image, "") << "only web addresses are fetched";
    EXPECT_EQ(list->FindItem(3)->label_image, "");
}

TEST_F(BlogList, TheNewButtonWithoutDraftsOpensABlankPostAtOnceAndOpensNoRowBeneathIt) {
    std::string items;
    // The last check of this test needs a row lying under the button, so the list is given twelve
    // blogs instead of two or three.
    for (int id = 1; id <= 12; ++id)
        items += (id > 1 ? "," : "") + Item(id, "Blog " + std::to_string(id));
    serve(Page(items));
    CBlogParam query;
    query.tag = 1;
    list = CBlogListView::create();
    list->query = query;
    ASSERT_TRUE(list->InitView(cocos2d::CCSize(1080, 1600), 2, true));
    runScene()->addChild(list);
    ASSERT_TRUE(settled(1));
    ASSERT_NE(list->GetNewButton(), nullptr);
    // The tap goes to the button's first child. getChildren() can be null for a node without
    // children, and tap() then gets null.
    tap(list->GetNewButton()->getChildren()
            ? static_cast<cocos2d::CCNode*>(list->GetNewButton()->getChildren()->objectAtIndex(0))
            : nullptr);
    harness.steps(3);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* editor = scene ? dynamic_cast<CBlogEdit*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(editor, nullptr) << "no drafts: the editor opens on a blank post";
    EXPECT_EQ(editor->GetBlogId(), 0);
    EXPECT_TRUE(dialogs.boxTexts().empty());
    // A row that also took the tap would ask for its blog's content; these steps leave time for
    // such a request before the check that there is none.
    harness.steps(5);
    EXPECT_TRUE(server.requestsTo(CBlogInfo::kContentPath).empty()) << "the row under the button stays shut";
}

}  // namespace

namespace {

TEST_F(BlogList, AnOversizedOrBrokenPageShowsWhatItCanAndNoMore) {
    std::string items;
    for (int id = 1; id <= 10000; ++id)
        items += (id > 1 ? "," : "") + Item(id, "B");
    // Two thousand nested arrays, placed in a title as text, try the depth a parser of that title
    // would have to follow.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    // Four entries: a negative id with a title of 1,048,576 letters that is no valid JSON, a bare
    // string, an id given as text, and an id of 8 with the nested title, a time too large for 32
    // bits and a negative tag. Two of them make it into the list.
    const std::string broken = R"({"talent_id":-3,"title":"{\"title\":)" + std::string(1 << 20, 'x') +
                               R"("},)" +
                               R"("not an object",{"talent_id":"7","title":"x"},{"talent_id":8,"title":")" +
                               deep + R"(","in_time":-99999999999,"tag":-1})";
    struct Case {
        const char* what;
        std::string page;
        size_t cells;
    } cases[] = {
        {"ten thousand items", Page(items), static_cast<size_t>(CBlogListView::kMaxItemsPerReply)},
        {"broken items", Page(broken), 2},
    };
    for (const Case& c : cases) {
        serve(c.page);
        CBlogParam query;
        query.tag = 1;
        const size_t before = asked();
        open(query);
        ASSERT_TRUE(settled(before + 1)) << c.what;
        EXPECT_EQ(list->GetItems().size(), c.cells) << c.what;
        list->removeFromParent();
    }
}

}  // namespace

namespace {

TEST_F(BlogList, TheClassFeedsListShowsTheClassesBlogsInCompactRowsAsHighAsTheyAre) {
    serve(Page(Items(1, 3)), Page(""));
    // The caller owns the feed object, while its node is added to the scene separately.
    std::unique_ptr<vqEmbeddedPagedList> feed = vqBlogs::MakeClassFeedList();
    int pages = 0;
    feed->onPageLoaded = [&pages] { ++pages; };
    // Without a class there is nothing to ask for, so the call reports false. Width and class are
    // set before the next attempt.
    EXPECT_FALSE(feed->LoadPage(true)) << "no class yet";
    feed->SetWidth(1080);
    feed->SetClass(601);
    runScene()->addChild(feed->GetNode());
    EXPECT_TRUE(feed->LoadPage(true));
    // Waits for the callback and for the items, so the checks below find a page that has been
    // taken in.
    ASSERT_TRUE(harness.stepUntil([&] { return pages >= 1 && feed->GetItemCount() == 3; }));
    const vqtest::RecordedRequest sent = server.requestsTo(CBlogListView::kListPath).back();
    EXPECT_EQ(sent.formValue("class_id"), "[601]");
    EXPECT_EQ(sent.formValue("tag"), "1");
    // The cast is unchecked and relies on the feed's node being the list view itself; a feed that
    // wrapped the view in another node would break it.
    auto* view = static_cast<CBlogListView*>(feed->GetNode());
    ASSERT_NE(view->FindItem(1), nullptr);
    EXPECT_EQ(view->FindItem(1)->layout_style, 2) << "the compact row";
    EXPECT_GT(view->getViewSize().height, 1) << "the list is as high as its rows";
    EXPECT_TRUE(feed->HasMorePages());
    // true loads from page 1, false goes on to the next page. Page 2 is empty here, so the feed
    // reports no more pages afterwards.
    EXPECT_TRUE(feed->LoadPage(false));
    ASSERT_TRUE(harness.stepUntil([&] { return pages >= 2; }));
    EXPECT_FALSE(feed->HasMorePages());
}

}  // namespace
