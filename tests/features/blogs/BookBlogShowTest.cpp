/*
 * Tests the screen of a single reading blog and the menu rules behind it. The menu test feeds
 * facts straight into BookMenu::Bits; the others use BookBlogReading, whose open() parses an item,
 * shows it and returns the running screen, while choose() plays a menu choice and its
 * confirmation. Server requests and a recording comment service show what the screen sent out.
 * BookBlogReadingAsClassTeacher adds the teacher role in class 601 after the normal sign-in. Tests
 * that open several screens pop each one, because the scenes stack up.
 */
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/reading/CBookBlogShow.h"
#include "features/blogs/reading/vqBookBlogMenu.h"
#include "features/blogs/records/vqBlogViewHistory.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CLabelTextList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using blogtest::Item;
using Menu = vqBlogMenu;
using BookMenu = vqBookBlogMenu;

// Runs without a session, since the bits depend on the facts alone; facts a case leaves out keep
// their defaults. Tag 0x109 is 256 + 8 + 1, so an administrator is offered both cancellations
// besides choosing and recommending again. Awarded blogs lose the award entry, and a writer gets
// kDelete in place of kManagerDelete, even as an administrator.
TEST(BookBlogMenu, TheMenuOffersWhatTheUserCouldDoWithAReadingBlog) {
    struct Case {
        const char* who;
        Menu::Facts facts;
        int bits;
    } cases[] = {
        {"a pupil reading another's", {.me = 2001, .userType = 1, .writer = 2002}, 0},
        {"the writer", {.me = 2001, .userType = 1, .writer = 2001}, Menu::kEdit | Menu::kDelete},
        {"the writer of a deleted one", {.me = 2001, .userType = 1, .writer = 2001, .tag = 0x10}, Menu::kDelete},
        {"a proxy is no writer here", {.me = 3001, .userType = 2, .writer = 2001, .proxy = 3001}, 0},
        {"a teacher of the class, whatever 0x40 says",
         {.me = 1001, .userType = 3, .writer = 1002, .tag = 0x41, .teachesClass = true},
         Menu::kAward | Menu::kManagerDelete},
        {"a teacher of the class, awarded",
         {.me = 1001, .userType = 3, .writer = 2001, .awarded = true, .teachesClass = true},
         Menu::kManagerDelete},
        {"a parent who teaches is no manager", {.me = 3001, .userType = 2, .writer = 2001, .teachesClass = true}, 0},
        {"a national administrator",
         {.me = 9, .userType = 3, .writer = 2001, .tag = 1, .firstPowerZone = 0},
         Menu::kAward | BookMenu::kTutor | Menu::kRecommend | Menu::kEdit | Menu::kManagerDelete},
        {"a national administrator, recommended and chosen",
         {.me = 9, .userType = 3, .writer = 2001, .tag = 0x109, .awarded = true, .firstPowerZone = 0},
         BookMenu::kTutor | BookMenu::kCancelTutor | Menu::kRecommend | Menu::kCancelRecommend | Menu::kEdit |
             Menu::kManagerDelete},
        {"a national administrator reading his own",
         {.me = 9, .userType = 3, .writer = 9, .tag = 1, .firstPowerZone = 0},
         BookMenu::kTutor | Menu::kRecommend | Menu::kEdit | Menu::kDelete},
        {"an area manager",
         {.me = 9, .userType = 3, .writer = 2001, .firstPowerZone = 5, .hasAreaPower = true},
         Menu::kAward | Menu::kManagerDelete},
        {"a show flag stops nothing", {.me = 2001, .userType = 1, .writer = 2001, .explicitShowFlag = true},
         Menu::kEdit | Menu::kDelete},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookMenu::Bits(c.facts), c.bits) << c.who;
}

// Holds captions for both states of the two tag entries, so that a test can tell "Choose" from
// "Choose again".
constexpr const char* kBookTexts =
    R"({"RscStrings":{"bblog_view_tutor":"Choose","bblog_view_retutor":"Choose again",
    "blog_view_recommand":"Recommend","blog_view_rerecommand":"Recommend again"},"MsgStrings":{}})";

// The title contains a space, & and # on purpose: they must be encoded when the title goes into a
// link.
std::string BookItem(int id, const std::string& extra = "") {
    return Item(id, "Five & #more",
                R"("type":301,"content":"{\"list\":[]}")" + (extra.empty() ? "" : "," + extra));
}

class BookBlogReading : public vqtest::SignedInScreenFixture {
protected:
    // user() is asked here and not in a constructor, so a derived fixture's override would take
    // effect. The view reply is registered before any screen opens, because showing a blog sends
    // that request.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), kBookTexts));
        server.on("GET", CBookBlogInfo::kViewPath, vqtest::jsonReply(R"({"result":0})"));
        runScene();
    }
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::teacher(1001).inClass(601, 501); }
    // Lets the director switch scenes first, then returns null if nothing is running or the
    // running screen is of another kind. Callers use this to tell a reading blog's screen from
    // others.
    CBookBlogShow* running() {
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBookBlogShow*>(scene->getUserObject()) : nullptr;
    }
    // The new blog replaces the one held by the fixture, so `blog` always refers to the latest
    // opened screen. The extra JSON fields decide the tag, writer, class or school of the case.
    CBookBlogShow* open(const std::string& extra = "") {
        vqJson item;
        item.parse(BookItem(5, extra).c_str());
        blog.reset(CBookBlogInfo::create());
        EXPECT_TRUE(blog->ParseJson(&item));
        blog->ShowBlog();
        return running();
    }
    // Stands in for the popup: the chosen bit travels as a number in the node's user data, then
    // the question is answered with OK. When the screen refuses the choice, the confirmation has
    // nothing to act on.
    void choose(CBookBlogShow* show, int bit) {
        cocos2d::CCNode* choice = cocos2d::CCNode::create();
        // Widened to pointer size first, because an int may be narrower than a pointer.
        choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(bit)));
        show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
        show->OnMenuConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
    }
    size_t sent(const std::string& path) const { return server.requestsTo(path).size(); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Retains the blog, so tests can read its fields after the screen has changed them.
    cocos2d::CCRetained<CBookBlogInfo> blog;
    vqtest::RecordingComments comments;
    // Declared after the recorder it refers to: built later and destroyed earlier, so the
    // registered service does not outlive its object.
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// A visit must go through the reading service's view path and be entered under kReadingBlogs,
// leaving the blogs' path and history for id 5 untouched.
TEST_F(BookBlogReading, ATappedReadingBlogOpensItsScreenAndCountsTheVisitInItsOwnHistory) {
    CBookBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetBlog(), blog.get());
    // The visit is counted when the reply arrives, some frames after the screen opens, so the
    // histories are read after this wait.
    ASSERT_TRUE(harness.stepUntil([&] { return blog->viewed; }));
    EXPECT_EQ(sent(CBookBlogInfo::kViewPath), 1u);
    EXPECT_TRUE(server.requestsTo("/rest/blog/view.ashx").empty());
    EXPECT_TRUE(vqBlogViewHistory::IsViewed(5, vqBlogViewHistory::kReadingBlogs));
    EXPECT_FALSE(vqBlogViewHistory::IsViewed(5, vqBlogViewHistory::kBlogs)) << "blogs' history untouched";
    // In the link a space becomes +, & becomes %26 and # becomes %23. Left as they are, & would
    // start a new parameter and # would end the query.
    EXPECT_EQ(show->GetShareLink(), "vqshell://bookblog?id=5&title=Five+%26+%23more");
}

TEST_F(BookBlogReading, TheMenuListsTheTutorsChoiceAfterTheAwardForANationalAdministrator) {
    // Zone 0 makes the user a national administrator. It is set before open(), so the screen finds
    // the power when it works out the menu.
    session.powers[CBookBlogInfo::kAppId].zones = {0};
    // 265 is 256 + 8 + 1: chosen by the tutor, recommended and public. That is why both
    // cancellations appear and both captions say "again".
    CBookBlogShow* show = open(R"("tag":265)");
    ASSERT_NE(show, nullptr);
    cocos2d::CCRetained<CLabelTextList> menu(CLabelTextList::create());
    show->AddMenuItems(menu.get());
    std::vector<int> order;
    std::vector<std::string> texts;
    for (const auto& item : menu->GetItems()) {
        order.push_back(item.value);
        texts.push_back(item.text);
    }
    // The order is part of the expectation: 64 and 128 stand directly after the award's 1, ahead
    // of 2. The text checks below rely on it, index 1 being value 64 and index 3 being value 2.
    EXPECT_EQ(order, (std::vector<int>{1, 64, 128, 2, 4, 8, 32}));
    EXPECT_EQ(texts[1], "Choose again") << "already the tutor's choice";
    EXPECT_EQ(texts[3], "Recommend again");
}

// Each choice goes to the reading service with the tag it asks for.
TEST_F(BookBlogReading, TagChoicesSendTheirTagsToTheReadingService) {
    // The tag choices are an administrator's, so the power has to be in place before the first
    // screen opens.
    session.powers[CBookBlogInfo::kAppId].zones = {0};
    server.on("GET", "/reader/react/uptag.ashx", vqtest::jsonReply(R"({"result":0})"));
    // The sent tag is the complete new value, not the single bit. Choosing turns 9 into 9 + 256 =
    // 265, and cancelling turns 265 back into 9. The manager's deletion starts from 0x10d = 256 +
    // 8 + 4 + 1, drops 256, 8 and 1, keeps 4 and adds 16, which gives 20. The up value is 1 for
    // granting and 0 for taking away.
    struct Case {
        const char* what;
        int bit;
        int tag;
        std::string sent;
        std::string up;
    } const cases[] = {
        {"tutor's choice", BookMenu::kTutor, 0x9, "265", "1"},
        {"cancel the tutor's choice", BookMenu::kCancelTutor, 0x109, "9", "0"},
        {"recommend", Menu::kRecommend, 0x101, "265", "1"},
        {"a manager's deletion drops public, recommended and chosen", Menu::kManagerDelete, 0x10d, "20", "0"},
    };
    for (const Case& c : cases) {
        CBookBlogShow* show = open(R"("tag":)" + std::to_string(c.tag));
        ASSERT_NE(show, nullptr) << c.what;
        // The cases share one path, so the request is recognised by the count rising by exactly
        // one.
        const size_t before = sent("/reader/react/uptag.ashx");
        choose(show, c.bit);
        ASSERT_TRUE(harness.stepUntil([&] { return sent("/reader/react/uptag.ashx") == before + 1; })) << c.what;
        const vqtest::RecordedRequest asked = server.requestsTo("/reader/react/uptag.ashx").back();
        EXPECT_EQ(asked.queryValue("tag"), c.sent) << c.what;
        EXPECT_EQ(asked.queryValue("up"), c.up) << c.what;
        // The waiting box closes after the answer has been handled. Popping the scene earlier
        // would take the screen away in the middle of the action.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); })) << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    // The same choices on an ordinary blog's service would go to this path, so it must have stayed
    // unused.
    EXPECT_TRUE(server.requestsTo("/rest/blog/uptag.ashx").empty());
}

class BookBlogReadingAsClassTeacher : public BookBlogReading {
protected:
    // The role is written into the zone of the session that the base SetUp signs in, so that call
    // has to come first.
    void SetUp() override {
        BookBlogReading::SetUp();
        constexpr int kTeacherRole = 0x10;
        // Stops here if the class is missing, as the next line uses the pointer without a test.
        ASSERT_NE(session.FindZone(601), nullptr);
        session.FindZone(601)->m_nEduRole = kTeacherRole;
    }
};

// An award takes two requests, the gift first and the award mark second. The writer 1002 is not a
// pupil of the fixture, and tag 65 (64 + 1) has the 0x40 bit set; neither may hide the award.
TEST_F(BookBlogReadingAsClassTeacher, TheAwardGivesTheReadingBlogsFlowerFirstEvenForAStaffWriter) {
    server.on("POST", CBlogShow::kGiftPath, vqtest::jsonReply(R"({"c":200,"v":{"v1":1}})"));
    server.on("GET", "/reader/react/setaward.ashx", vqtest::jsonReply(R"({"result":0})"));
    CBookBlogShow* show = open(R"("class_id":601,"user_id":1002,"tag":65)");
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->GetMenuBits() & Menu::kAward);
    choose(show, Menu::kAward);
    // Both conditions are needed: the mark on the blog shows success, and the pending flag shows
    // that the screen has finished with the award.
    ASSERT_TRUE(harness.stepUntil([&] { return blog->is_award && !show->IsAwardPending(); }));
    ASSERT_EQ(sent(CBlogShow::kGiftPath), 1u);
    vqJson call;
    // The gift call is URL-encoded JSON inside a form field, so it is decoded once more before
    // parsing.
    ASSERT_TRUE(call.parse(vq_url_decode(server.requestsTo(CBlogShow::kGiftPath)[0].formValue("args")).c_str()));
    EXPECT_EQ(call.getChildInt("v", "subid", 0), CBookBlogInfo::kAppId);
    EXPECT_EQ(call.getChildString("v", "subkey", ""), std::string("vqshell://bookblog?id=5"));
    // The server's log is in order of arrival. Filtering it down to the two paths gives their
    // sequence, whatever else was requested in between.
    std::vector<std::string> order;
    for (const vqtest::RecordedRequest& request : server.requests())
        if (request.path == CBlogShow::kGiftPath || request.path == "/reader/react/setaward.ashx")
            order.push_back(request.path);
    EXPECT_EQ(order, (std::vector<std::string>{CBlogShow::kGiftPath, "/reader/react/setaward.ashx"}));
    // The detail field carries the id of the awarding teacher, here the signed-in user 1001.
    EXPECT_EQ(server.requestsTo("/reader/react/setaward.ashx")[0].queryValue("detail"), "1001");
    // The menu is worked out again from the blog, so a second award is no longer on offer.
    EXPECT_FALSE(show->GetMenuBits() & Menu::kAward);
}

// Reading blogs have no class-teacher manager: teaching the class gives the menu's award and deletion, but
// comments and the copied link only to the writer and to holders of the app over the blog's school.
TEST_F(BookBlogReadingAsClassTeacher, OnlyTheAppsPowerOverTheSchoolManagesTheComments) {
    // The writer's case separates two rights: he manages the comments of his own blog without
    // being its manager, so the copied link stays off for him.
    struct Case {
        const char* who;
        std::string extra;
        bool schoolPower;
        bool manages;
        bool commentsManaged;
    } const cases[] = {
        {"the class's teacher", R"("class_id":601,"school_id":501)", false, false, false},
        {"the writer", R"("class_id":601,"school_id":501,"user_id":1001)", false, false, true},
        {"a holder over the school", R"("class_id":601,"school_id":501)", true, true, true},
    };
    for (const Case& c : cases) {
        // Power from an earlier case would carry over in the session, so it is cleared and granted
        // anew for the cases that need it.
        session.appPowerScopes.clear();
        if (c.schoolPower)
            session.appPowerScopes[CBookBlogInfo::kAppId].schools = {501};
        // Leaves just the block of the screen about to open, so that index 0 belongs to this case.
        comments.blocks.clear();
        CBookBlogShow* show = open(c.extra);
        ASSERT_NE(show, nullptr) << c.who;
        EXPECT_EQ(show->IsBlogManager(), c.manages) << c.who;
        EXPECT_EQ(show->GetRecord()->copyOnLongPress, c.manages) << c.who;
        ASSERT_EQ(comments.blocks.size(), 1u) << c.who;
        EXPECT_EQ(comments.blocks[0].managesComments, c.commentsManaged) << c.who;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Holds the server's answer back to look at the screen while a removal is under way: no waiting
// box, no new question and no second request.
TEST_F(BookBlogReadingAsClassTeacher, TheRemovalShowsNoWaitingBoxAndTheMenuTakesNoChoiceMeanwhile) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    // Without the hold the reply could arrive within the next frames, and the second choice would
    // no longer meet a pending removal.
    held.holdUntilReleased = true;
    server.on("GET", "/reader/react/removetalent.ashx", held);
    CBookBlogShow* show = open(R"("class_id":601,"user_id":1001)");
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->GetMenuBits() & Menu::kDelete);
    choose(show, Menu::kDelete);
    ASSERT_TRUE(harness.stepUntil([&] { return sent("/reader/react/removetalent.ashx") == 1; }));
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());
    // The first choice may have opened a box itself, so the number is taken now and compared after
    // the second choice.
    const size_t boxes = dialogs.boxTexts().size();
    choose(show, Menu::kDelete);
    // Gives a wrongly accepted second choice time to send its request before the count is checked.
    harness.steps(3);
    EXPECT_EQ(dialogs.boxTexts().size(), boxes) << "no second question while the removal is out";
    EXPECT_EQ(sent("/reader/react/removetalent.ashx"), 1u);
    // Lets the held reply go, so that the request is not left open when the fixture is torn down.
    server.release();
}

TEST_F(BookBlogReading, TheCommentBarAlwaysOffersCommentsAndAnOpenInputOnTheReadingBlogsApp) {
    // Bits of the comment bar's feature mask as the recorder reports them. The first two cases
    // expect 4 + 8 + 16 + 32 = 60, the deleted one 28, without sharing.
    enum { kComment = 4, kCollect = 8, kLike = 16, kShare = 32 };
    // Tags 5 (1 + 4) and 33 (1 + 32) close comments and sharing by their extra bit, yet the bar
    // must ignore both. Of the three cases, just the manager's deletion (16) takes a feature away.
    struct Case {
        const char* what;
        std::string extra;
        int features;
    } const cases[] = {
        {"comments closed", R"("tag":5)", kComment | kCollect | kLike | kShare},
        {"sharing closed", R"("tag":33)", kComment | kCollect | kLike | kShare},
        {"deleted by a manager", R"("tag":16,"user_id":1001)", kComment | kCollect | kLike},
    };
    for (const Case& c : cases) {
        comments.blocks.clear();
        CBookBlogShow* show = open(c.extra);
        ASSERT_NE(show, nullptr) << c.what;
        ASSERT_EQ(comments.blocks.size(), 1u) << c.what;
        EXPECT_EQ(comments.blocks[0].featureMask, c.features) << c.what;
        EXPECT_EQ(comments.blocks[0].appId, CBookBlogInfo::kAppId) << c.what;
        EXPECT_TRUE(comments.blocks[0].commentAllowed) << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// The bar reports counts after a comment or a like: a new comment count is taken as it is, a like count
// as one like more or less, and a report of the same counts changes nothing.
TEST_F(BookBlogReading, TheBarsCountsReachTheReadingBlog) {
    CBookBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    // The starting counts are set by hand after opening, and the first step's 3 and 5 are each one
    // more than these.
    blog->comment_cnt = 2;  // as the list's count request left them
    blog->thumb_cnt = 4;
    // The steps build on each other and must stay in order. From 2 comments and 4 likes, a report
    // of 3 and 5 sets the like; 5 again leaves it; 4 takes it back; and the last report lowers the
    // comments to 2 without touching the likes.
    struct Step {
        const char* what;
        int comments, likes;
        int commentCnt, thumbCnt;
        bool liked;
    } const steps[] = {
        {"a comment and a like", 3, 5, 3, 5, true},
        {"the same counts again", 3, 5, 3, 5, true},
        {"the like taken back", 3, 4, 3, 4, false},
        {"a comment deleted", 2, 4, 2, 4, false},
    };
    for (const Step& step : steps) {
        // The event carries no numbers. The screen asks the comment service for them, so they are
        // put there before the event is raised.
        comments.commentCount = step.comments;
        comments.likeCount = step.likes;
        EXPECT_TRUE(show->OnCommentEvent(vqCommentServices::kEventCount, nullptr, nullptr, nullptr)) << step.what;
        EXPECT_EQ(blog->comment_cnt, step.commentCnt) << step.what;
        EXPECT_EQ(blog->thumb_cnt, step.thumbCnt) << step.what;
        EXPECT_EQ(blog->is_good, step.liked) << step.what;
    }
}

TEST_F(BookBlogReading, CollectAndShareGoToTheReadingServiceAndTheReadingBlogsLinks) {
    server.on("GET", "/reader/react/collect.ashx", vqtest::jsonReply(R"({"result":0})"));
    CBookBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    constexpr int kCollectButton = 1;
    show->OnCommentEvent(kCollectButton, nullptr, nullptr, nullptr);
    // The second tap comes while the first request is still out and must be ignored. Otherwise
    // there would be two requests, or the collection would be undone.
    show->OnCommentEvent(kCollectButton, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !show->IsCollectPending() && blog->is_collect; }));
    EXPECT_EQ(sent("/reader/react/collect.ashx"), 1u);
    // An act of 1 means collecting, matching the is_collect flag the wait above looks for.
    EXPECT_EQ(server.requestsTo("/reader/react/collect.ashx")[0].queryValue("act"), "1");
    // Sharing passes through the comment service, so the recorder's list shows the link and the
    // app id used. This link has the id alone, without the title that GetShareLink() adds.
    EXPECT_TRUE(show->OnCommentEvent(vqCommentServices::kEventShare, nullptr, nullptr, nullptr));
    ASSERT_EQ(comments.linkedShares.size(), 1u);
    EXPECT_EQ(comments.linkedShares[0].programLink, "vqshell://bookblog?id=5");
    EXPECT_EQ(comments.linkedShares[0].share.appId, CBookBlogShow::kShareAppId);
}

TEST_F(BookBlogReading, TheWriterLinkOpensTheWritersReadingBlogsUnlessTheWriterIsShownAlready) {
    // The writer's list opens during this test and asks for its page at once, so the reply must
    // already be registered.
    server.on("POST", CBookBlogListView::kListPath, vqtest::jsonReply(blogtest::Page(BookItem(6))));
    CBookBlogShow* show = open(R"("class_id":601)");
    ASSERT_NE(show, nullptr);
    // Tapping the interest button must do nothing on a reading blog, so no follow request may
    // appear.
    show->OnInterestTapped();
    EXPECT_TRUE(server.requestsTo("/rest/blog/addfollow").empty()) << "reading blogs have no follow";
    show->OnAuthorTapped();
    harness.steps(2);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* list = scene ? dynamic_cast<CBookBlogListScene*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetRecord(), nullptr);
    // The writer comes from the item that BookItem builds, as this test gives no user_id of its
    // own. The class of the opened blog goes into the record beside him.
    EXPECT_EQ(list->GetRecord()->user_id, 3005);
    EXPECT_EQ(list->GetRecord()->tag, CBlogParam::kPublic);
    EXPECT_EQ(list->GetRecord()->class_id, (std::vector<int>{601}));
    // A second screen of the same writer opened from that list: its writer link stays put.
    vqJson item;
    // Names the same writer, 3005, as the list now lying below this screen.
    item.parse(BookItem(6, R"("user_id":3005)").c_str());
    cocos2d::CCRetained<CBookBlogInfo> other(CBookBlogInfo::create());
    ASSERT_TRUE(other->ParseJson(&item));
    other->ShowBlog();
    CBookBlogShow* second = running();
    ASSERT_NE(second, nullptr);
    // Compared by pointer after the tap: the same running scene means that no further list was
    // pushed on top of the writer's own.
    cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    second->OnAuthorTapped();
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), before);
}

}  // namespace
