/*
 * Runs the moments feed against the loopback service and checks its paging, its unread bar, the
 * entry point that chooses a screen, the reload on return and the background picture. The fixture
 * supplies the posts, the replies and the unread counts, and a test sets what it needs before
 * opening the feed or before the next request. Replies arrive over later frames, so tests wait or
 * settle before they look. Values the service's handlers read are changed under the fixture's
 * mutex once the server runs.
 */
#include "tests/features/moments/MomentsScreenFixture.h"

#include "features/moments/screens/vqMomentsBackground.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/vqMomentsFactories.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

namespace {

using moments_test::kFriend;
using moments_test::kViewer;
using moments_test::MomentsScreenFixture;
using moments_test::PostEntry;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MomentsFeed : public MomentsScreenFixture {};

TEST_F(MomentsFeed, PagesOfFifteenCountFromTheNewestPostAndStopAtAShortPage) {
    // 29 posts make one full page of 15 and a short one of 14, with ids running from 100 down to
    // 100 - 28 = 72.
    posts = Posts(29);
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    std::vector<vqtest::RecordedRequest> pages = server.requestsTo("/rest/sns/gsns.ashx");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].queryValue("user_id"), std::to_string(kViewer));
    EXPECT_EQ(pages[0].queryValue("owner"), "0");
    EXPECT_EQ(pages[0].queryValue("tag"), "0");
    EXPECT_EQ(pages[0].queryValue("page"), "1");
    EXPECT_EQ(pages[0].queryValue("page_size"), "15");
    EXPECT_EQ(postIdsOf(feed).size(), 15u);
    EXPECT_EQ(feed->GetTag(), 100) << "the first post of page 1";
    // A full page may have more behind it, so the spinner stays at the end of the list.
    EXPECT_TRUE(feed->GetList()->listView->GetBottomSpinner() != nullptr);

    feed->showNext();
    // The page asked for by showNext is still on its way, so a second load is refused and not
    // queued; the request count below stays at 2.
    EXPECT_FALSE(feed->loadPage(3, true)) << "one page request at a time";
    settleFeed(feed);
    pages = server.requestsTo("/rest/sns/gsns.ashx");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].queryValue("page"), "2");
    // Page 2 sends the id of the first post of page 1 as its tag, so both pages are counted from
    // the same post.
    EXPECT_EQ(pages[1].queryValue("tag"), "100");
    const std::vector<int> ids = postIdsOf(feed);
    ASSERT_EQ(ids.size(), 29u);
    EXPECT_EQ(ids.back(), 72);
    EXPECT_FALSE(feed->GetList()->listView->GetBottomSpinner() != nullptr) << "14 posts end the paging";
}

TEST_F(MomentsFeed, AReplyOfMoreThanAPageIsShownFifteenAtATimeBeforeTheNextPageIsAsked) {
    posts = Posts(40);
    ASSERT_NO_FATAL_FAILURE(start());
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::string list;
        for (const std::string& post : posts)
            list += (list.empty() ? "" : ",") + post;
        // Replaces the paged answers by one reply with all 40 posts, more than the 15 that were
        // asked for.
        getReply = R"({"result":0,"data":[)" + list + "]}";
    }
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(postIdsOf(feed).size(), 15u);
    // The steps show 15, 30 and then 40 posts without a request. The last, shorter step does not
    // end the paging.
    feed->showNext();
    EXPECT_EQ(postIdsOf(feed).size(), 30u);
    feed->showNext();
    EXPECT_EQ(postIdsOf(feed).size(), 40u);
    EXPECT_EQ(requestsTo("/rest/sns/gsns.ashx"), 1u) << "cached posts first";
    feed->showNext();
    settleFeed(feed);
    const std::vector<vqtest::RecordedRequest> pages = server.requestsTo("/rest/sns/gsns.ashx");
    ASSERT_EQ(pages.size(), 2u);
    // The 40 cached posts took up pages 1 to 3, as 15 + 15 + 10, so the next page asked for is 4.
    EXPECT_EQ(pages[1].queryValue("page"), "4");
}

TEST_F(MomentsFeed, AFirstPageWithoutAValidPostLeavesOnlyTheHeaderRows) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    // Makes sure that posts were shown before, so that an empty list after the refresh means they
    // were removed.
    ASSERT_EQ(postIdsOf(feed).size(), 5u);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The first entry has an id of 0 and the second lacks its user and time, so neither
        // becomes a post although the reply itself is a success.
        getReply = R"({"result":0,"data":[{"sns_id":0,"user_id":3002,"in_time":5},{"sns_id":9}]})";
    }
    feed->refresh();
    settleFeed(feed);
    EXPECT_TRUE(postIdsOf(feed).empty());
    EXPECT_EQ(feed->GetList()->listView->GetCellCount(), 1) << "the unread bar stays";
    EXPECT_EQ(feed->GetTag(), 0) << "a first post without an id sets no tag";
}

TEST_F(MomentsFeed, TheUnreadBarAsksForTheNewestSenderOnlyWhenTheTotalGrows) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(requestsTo(vqMomentsScene::kUnreadPath), 0u) << "nothing unread";
    // Here queries is the running total of requests. A total going from 0 to 3 asks once, an
    // unchanged 3 asks nothing, 4 asks a second time, and 0 hides the bar without asking.
    const struct {
        const char* what;
        int likes, comments, replies;
        size_t queries;
        bool shown;
    } steps[] = {
        {"a total of 3 after 0", 1, 1, 1, 1, true},
        {"the total stays while shown", 1, 1, 1, 1, true},
        {"the total grows", 2, 1, 1, 2, true},
        {"the total drops to 0", 0, 0, 0, 2, false},
    };
    for (const auto& step : steps) {
        counts.likes = step.likes;
        counts.comments = step.comments;
        counts.replies = step.replies;
        // Moves the clock by one full check interval in a single step, so the feed looks at the
        // counts again.
        harness.step(vqMomentsScene::kUnreadCheckSeconds);
        EXPECT_TRUE(waitFor([&] {
            return requestsTo(vqMomentsScene::kUnreadPath) >= step.queries && feed->IsUnreadBarShown() == step.shown;
        })) << step.what;
        // An answer to a query of this step shows the bar at the latest here.
        harness.steps(5, 0);
        settle();
        // The wait above accepts more queries than expected; after the extra frames the number
        // must be exact, which catches a query too many.
        EXPECT_EQ(requestsTo(vqMomentsScene::kUnreadPath), step.queries) << step.what;
        EXPECT_EQ(feed->IsUnreadBarShown(), step.shown) << step.what;
    }
    const std::vector<vqtest::RecordedRequest> queries = server.requestsTo(vqMomentsScene::kUnreadPath);
    EXPECT_EQ(queries[0].queryValue("user_id"), std::to_string(kViewer));
    EXPECT_EQ(queries[0].queryValue("page_size"), "1");
}

TEST_F(MomentsFeed, TheUnreadBarShowsTheTotalAndAFailedQueryKeepsTheCounts) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    counts.likes = 2;
    counts.replies = 1;
    // The three ways to fail are a refusal in the body, a bad status with an otherwise good body,
    // and a body that is no JSON. Each must leave the bar hidden, the counts alone and the user
    // undisturbed.
    const struct {
        const char* reply;
        int status;
    } failures[] = {{R"({"result":1,"msg":"busy"})", 200}, {R"({"result":0,"data":[{"from_user_id":3002}]})", 500},
                    {"not json", 200}};
    size_t queries = 0;
    for (const auto& failure : failures) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            unreadReply = failure.reply;
            unreadStatus = failure.status;
        }
        harness.step(vqMomentsScene::kUnreadCheckSeconds);
        // The total stays at 3 throughout, yet each check asks again, because an unchanged total
        // is only passed over while the bar is shown.
        EXPECT_TRUE(waitFor([&] { return requestsTo(vqMomentsScene::kUnreadPath) == queries + 1; }));
        ++queries;
        harness.steps(5, 0);
        settle();
        EXPECT_FALSE(feed->IsUnreadBarShown()) << failure.reply;
        EXPECT_EQ(counts.likes + counts.replies, 3) << "one failed check loses no notice: " << failure.reply;
        EXPECT_TRUE(dialogs.boxes.empty()) << failure.reply;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        unreadStatus = 200;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        unreadReply = R"({"result":0,"data":[{"from_user_id":3002}]})";
    }
    harness.step(vqMomentsScene::kUnreadCheckSeconds);
    EXPECT_TRUE(waitFor([&] { return feed->IsUnreadBarShown(); }));
    EXPECT_EQ(requestsTo(vqMomentsScene::kUnreadPath), queries + 1) << "the next check asks again";
    ASSERT_TRUE(feed->IsUnreadBarShown());
    auto* text = FindChildAs<CLCText>(feed->GetUnreadBar(), "Label_24");
    ASSERT_NE(text, nullptr);
    // The text gives the sum of the counts, 2 likes + 1 reply, and not the number of entries in
    // the reply.
    EXPECT_EQ(text->text, "3 new");
    {
        std::lock_guard<std::mutex> lock(mutex);
        unreadReply = R"({"result":0,"data":[]})";
    }
    // Raises the total from 3 to 4; without that the shown bar would ask nothing and the empty
    // answer would never be fetched.
    counts.comments = 1;
    harness.step(vqMomentsScene::kUnreadCheckSeconds);
    EXPECT_TRUE(waitFor([&] { return counts.likes + counts.comments + counts.replies == 0; }));
    EXPECT_EQ(counts.likes + counts.comments + counts.replies, 0) << "a good answer without a sender clears";
}

TEST_F(MomentsFeed, TheEntryOpensTheFeedADetailOrAPersonPageByItsArguments) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<int> people;
    // The factory refers to the local list, so it is taken out again at the end of the test,
    // before the list is gone.
    vqMomentsFactories::Get().personPage = [&people](int userId) {
        people.push_back(userId);
        return cocos2d::CCScene::create();
    };
    // A user id wins over a post id. A post id must be positive and fit an int: 2147483648 is one
    // too large, and 4294967301 is 2^32 + 5, which would turn into post 5 if it were cut to 32
    // bits.
    const struct {
        int userId;
        const char* postId;
        const char* opens;
    } cases[] = {
        {0, nullptr, "feed"},   {0, "", "feed"},        {0, "0", "feed"},     {0, "-4", "feed"},
        {0, "4294967301", "feed"}, {0, "2147483648", "feed"}, {0, "123", "detail"}, {5, "123", "person"},
    };
    for (const auto& c : cases) {
        cocos2d::CCScene* scene = vqMomentsScene::scene(c.userId, c.postId);
        ASSERT_NE(scene, nullptr) << c.postId;
        // The test's person page is an empty scene, so there is no child, both casts give null and
        // the name falls through to person.
        auto* holder = scene->getChildrenCount() ? scene->getChildren()->objectAtIndex(0) : nullptr;
        const char* opened = dynamic_cast<vqMomentsScene*>(holder)    ? "feed"
                             : dynamic_cast<vqMomentsDetail*>(holder) ? "detail"
                                                                       : "person";
        EXPECT_STREQ(opened, c.opens) << (c.postId ? c.postId : "(none)");
    }
    // Confirms that the one person result came from the factory, with the user id passed on, and
    // that no other case called it.
    EXPECT_EQ(people, std::vector<int>{5});
    vqMomentsFactories::Get().personPage = nullptr;
}

TEST_F(MomentsFeed, AChangeAnnouncedByAnotherScreenReloadsTheFirstPageOnReturn) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Set before the feed exists. The first entry removes it without a second load, which the
    // total of two requests further down confirms.
    SetGlobalParam(vqMomentsCell::kDeleteParam, GlobalParamInt(4));
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kDeleteParam), nullptr) << "removed at the first entry";
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    settle();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The new post is added while the feed is covered, so it can only appear if the feed asks
        // the service again.
        posts.insert(posts.begin(), PostEntry(101, kFriend, "New"));
    }
    SetGlobalParam(vqMomentsCell::kUpdateParam, GlobalParamInt(1));
    // Returning to the feed is what makes it look at the announcement; it removes the parameter
    // and loads page 1 once.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);
    settleFeed(feed);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), nullptr);
    EXPECT_EQ(requestsTo("/rest/sns/gsns.ashx"), 2u);
    const std::vector<int> ids = postIdsOf(feed);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 101);
    // One show is for the opening and one for the reload.
    EXPECT_GE(dialogs.waitingShows, 2) << "the reload shows the waiting box";
}

TEST_F(MomentsFeed, TheNoticeBarOpensTheNewNoticesWithTheirCountAndClearsThem) {
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<int> opened;
    // Stands in for the notification list and records the count it is opened with. It holds a
    // reference to a local list and is removed before the second click.
    vqMomentsFactories::Get().notificationList = [&opened](int count) {
        opened.push_back(count);
        return cocos2d::CCScene::create();
    };
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    counts.likes = 1;
    counts.comments = 2;
    harness.step(vqMomentsScene::kUnreadCheckSeconds);
    ASSERT_TRUE(waitFor([&] { return feed->IsUnreadBarShown(); }));
    click(CLCBase::AsControl(feed->GetUnreadBar()->FindByName("Button_new_information")));
    // The list gets 1 + 2 = 3, so the total is taken before the counts are cleared.
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(counts.likes + counts.comments, 0);
    vqMomentsFactories::Get().notificationList = nullptr;
    harness.steps(2, 0);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);
    click(CLCBase::AsControl(feed->GetUnreadBar()->FindByName("Button_new_information")));
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "without the notification list the user is told so";
}

TEST_F(MomentsFeed, TheBackgroundIsTheStoredPictureOrTheDefaultOne) {
    // Set before the start, so that the first request for the picture already finds it.
    storedBackground = "http://127.0.0.1/cover.jpg";
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/ssp/kv/pget.ashx") >= 1; }));
    EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx")[0].queryValue("key"), "LobbyLogo_3001_2");
    auto* image = dynamic_cast<CLCImage*>(named("Image_background", feed));
    ASSERT_NE(image, nullptr);
    // The picture's address arrives with a reply, so the image is waited for and not read at once.
    ASSERT_TRUE(waitFor([&] { return image->path == storedBackground; }));
    vqMomentsBackground* background = feed->GetBackground();
    ASSERT_NE(background, nullptr);

    click(CLCBase::AsControl(named("huanbeijing", feed)));
    ASSERT_NE(background->GetPopup(), nullptr);
    // The names must match the layout letter by letter, including the space in the one for the
    // default picture.
    for (const char* choice : {"Button_ default", "Button_cancel", "Button_Select", "Button_photograph"})
        EXPECT_NE(background->GetPopup()->FindByName(choice), nullptr) << choice;
    // The back key is used up by the open pop-up, so the feed itself stays the running scene.
    feed->keyBackClicked();
    EXPECT_EQ(background->GetPopup(), nullptr) << "the back key closes the pop-up first";
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), feed->getParent());

    click(CLCBase::AsControl(named("huanbeijing", feed)));
    // Choosing the default writes to the same key the picture was read from, so the choice is
    // stored on the service and not only shown.
    click(CLCBase::AsControl(background->GetPopup()->FindByName("Button_ default")));
    EXPECT_EQ(background->GetPopup(), nullptr);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/ssp/kv/pset.ashx") == 1; }));
    const vqtest::RecordedRequest stored = server.requestsTo("/ssp/kv/pset.ashx")[0];
    EXPECT_EQ(stored.queryValue("key"), "LobbyLogo_3001_2");
    EXPECT_EQ(stored.formValue("value"), "");
    // Waited for separately, because the recorded request does not prove that the image has
    // changed yet.
    EXPECT_TRUE(waitFor([&] { return image->path == background->GetDefaultPicture(); }));
    EXPECT_EQ(background->GetDefaultPicture(), "ui/Moments/background.png");
}

}  // namespace
