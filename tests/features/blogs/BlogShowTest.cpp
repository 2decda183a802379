/*
 * Checks the reading of one blog: what its menu, links and comment bar offer, and how following,
 * collecting, awarding and deleting behave when taps repeat or replies fail. Plain rules run as
 * tables of cases; the rest builds a CBlogInfo from JSON, calls ShowBlog() and takes the CBlogShow
 * from the user object of the running scene. An item that carries its body opens without a content
 * request, while one without a body has to fetch it first. The screen works on the record it was
 * opened from, so the tests read results from that record as well as from the screen. Actions
 * enter through the screen's event methods.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/public/vqBlogCells.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/show/CBlogShow.h"
#include "features/blogs/show/vqBlogContents.h"
#include "features/blogs/show/vqBlogMenu.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqEventIds.h"
#include "app/public/vqCommentServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingComments.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using blogtest::Item;
using Menu = vqBlogMenu;

// Each case lists just the facts that matter and leaves the others at their defaults. Designated
// initialisers have to follow the order in which the Facts members are declared. The whole mask is
// compared, so a right too many fails like a missing one. firstPowerZone 0 marks the national
// administrator, so its default must differ from 0: the plain teachers leave it out and get no
// right to recommend.
TEST(BlogMenu, TheMenuOffersWhatTheUserCouldDo) {
    struct Case {
        const char* who;
        // The tag is a set of bits added to the 1 in these cases: 0x11 has 0x10 for a deleted
        // blog, 0x41 has 0x40 for a staff writer's, and 9 has 8 for a recommended one.
        Menu::Facts facts;
        int bits;
    } cases[] = {
        {"a pupil reading another's blog", {.me = 2001, .userType = 1, .writer = 2002}, 0},
        {"a pupil reading their own",
         {.me = 2001, .userType = 1, .writer = 2001},
         Menu::kEdit | Menu::kDelete},
        {"the writer of a deleted blog",
         {.me = 2001, .userType = 1, .writer = 2001, .tag = 0x11},
         Menu::kDelete},
        {"a proxy", {.me = 3001, .userType = 2, .writer = 2001, .proxy = 3001}, Menu::kEdit | Menu::kDelete},
        {"a teacher of the class",
         {.me = 1001, .userType = 3, .writer = 2001, .classId = 601, .teachesClass = true},
         Menu::kAward | Menu::kManagerDelete},
        {"a teacher of the class, awarded",
         {.me = 1001, .userType = 3, .writer = 2001, .awarded = true, .classId = 601, .teachesClass = true},
         Menu::kManagerDelete},
        {"a teacher, a staff writer's blog",
         {.me = 1001, .userType = 3, .writer = 1002, .tag = 0x41, .classId = 601, .teachesClass = true},
         0},
        {"a national administrator",
         {.me = 9, .userType = 3, .writer = 2001, .tag = 1, .firstPowerZone = 0},
         Menu::kAward | Menu::kRecommend | Menu::kEdit | Menu::kManagerDelete},
        {"a national administrator, recommended",
         {.me = 9, .userType = 3, .writer = 2001, .tag = 9, .firstPowerZone = 0},
         Menu::kAward | Menu::kRecommend | Menu::kCancelRecommend | Menu::kEdit | Menu::kManagerDelete},
        {"an area manager",
         {.me = 9, .userType = 3, .writer = 2001, .firstPowerZone = 5, .hasAreaPower = true},
         Menu::kAward | Menu::kManagerDelete},
        {"a link with a show flag", {.me = 2001, .userType = 1, .writer = 2001, .explicitShowFlag = true}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Menu::Bits(c.facts), c.bits) << c.who;
}

// The template is treated as text and not run as a format: the first %d becomes the id, and a
// later %s or %n stays as it stands. A template without %d, the empty one included, gives an empty
// link.
TEST(BlogShareLinks, TheWebTemplateTakesTheIdForItsFirstNumberOnly) {
    struct Case {
        const char* pattern;
        std::string url;
    } cases[] = {
        {"https://share.example/blog/%d.html", "https://share.example/blog/42.html"},
        {"https://share.example/b?id=%d&x=%s%n", "https://share.example/b?id=42&x=%s%n"},
        {"https://share.example/%s", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBlogShow::WebShareUrl(c.pattern, 42), c.url) << c.pattern;
}

class BlogReading : public vqtest::SignedInScreenFixture {
protected:
    // The reply for the view path is registered before any blog is opened, and the scene runs
    // first because a blog's screen is shown on top of it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), blogtest::kTexts));
        server.on("GET", CBlogInfo::kViewPath, vqtest::jsonReply(R"({"result":0})"));
        runScene();
    }
    // Called from SetUp(), after the whole object is built, so an override in a derived fixture
    // decides who signs in.
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::pupil(2001); }
    // Opens blog 5, whose body is an empty list, so that no content request is needed. The extra
    // text is one or more JSON members without a leading comma, for example "tag":5. The result is
    // null when no blog screen came up.
    CBlogShow* open(const std::string& extra = "") {
        vqJson item;
        item.parse(
            Item(5, "Five & #more", R"("content":"{\"list\":[]}")" + (extra.empty() ? "" : "," + extra))
                .c_str());
        // Replaces the record of an earlier open(), so a test that opens two blogs must not expect
        // the first one in this member afterwards.
        blog.reset(CBlogInfo::create());
        EXPECT_TRUE(blog->ParseJson(&item));
        blog->ShowBlog();
        harness.steps(2);
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    }
    size_t sent(const std::string& path) const { return server.requestsTo(path).size(); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Declared last and so released first, while the app still exists. The hold lets a test read
    // the record whatever the screen does with it.
    cocos2d::CCRetained<CBlogInfo> blog;
};

TEST_F(BlogReading, TheCopiedLinkCarriesTheTitleEncodedSoItAddsNoParameter) {
    CBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    // The space becomes "+", "&" becomes %26 and "#" becomes %23. Left as they are, "&" would
    // start another parameter and "#" would end the query.
    EXPECT_EQ(show->GetShareLink(), "vqshell://blog?id=5&title=Five+%26+%23more");
    EXPECT_EQ(show->GetMenuBits(), 0) << "a pupil reading another's blog";
    // The button for more stands in the title bar just when the menu has something to offer: none
    // for 0 bits, exactly one for the own blog.
    EXPECT_EQ(std::count(show->buttonOrder.begin(), show->buttonOrder.end(), CCommonScene::kMore), 0);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    CBlogShow* own = open(R"("user_id":2001)");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetMenuBits(), vqBlogMenu::kEdit | vqBlogMenu::kDelete);
    EXPECT_EQ(std::count(own->buttonOrder.begin(), own->buttonOrder.end(), CCommonScene::kMore), 1);
}

TEST_F(BlogReading, TwoQuickFollowTapsSendOneRequestAndTheReplyKeepsItsOwnDirection) {
    server.on("GET", "/rest/blog/addfollow", vqtest::jsonReply(R"({"result":0})"));
    server.on("GET", "/rest/blog/removefollow", vqtest::jsonReply(R"({"result":0})"));
    CBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    // The second tap comes while the first request is still on its way and must be dropped. If it
    // were taken, it would send a second request or turn the direction round.
    show->OnInterestTapped();
    show->OnInterestTapped();
    EXPECT_TRUE(show->IsFollowPending());
    ASSERT_TRUE(harness.stepUntil([&] { return !show->IsFollowPending(); }));
    EXPECT_EQ(sent("/rest/blog/addfollow"), 1u);
    // 3005 is the writer of the test item, the one to be followed, and not the signed-in user.
    EXPECT_EQ(server.requestsTo("/rest/blog/addfollow")[0].queryValue("opp_user_id"), "3005");
    EXPECT_TRUE(blog->followed);
    EXPECT_TRUE(show->GetRecord()->interested) << "the header shows the writer followed";
    // A tap after the reply goes the other way, since the record now says that the writer is
    // followed.
    show->OnInterestTapped();
    ASSERT_TRUE(
        harness.stepUntil([&] { return sent("/rest/blog/removefollow") == 1 && !show->IsFollowPending(); }));
    EXPECT_FALSE(blog->followed);
}

TEST_F(BlogReading, AFailedContentRequestLetsGoOfTheCell) {
    server.on("GET", CBlogInfo::kContentPath, vqtest::jsonReply(R"({"result":1,"msg":"gone"})"));
    vqJson item;
    // No body in this item, so ShowBlog() has to ask for it before anything can be shown.
    item.parse(Item(5, "Five").c_str());
    blog.reset(CBlogInfo::create());
    ASSERT_TRUE(blog->ParseJson(&item));
    // A step empties the autorelease pool, so the count taken next holds lasting owners only. The
    // request adds its own hold, and after the failure the count must be back at this number.
    harness.step();
    const unsigned held = blog->retainCount();
    blog->ShowBlog();
    EXPECT_TRUE(dialogs.IsWaitingBoxShown());
    ASSERT_TRUE(harness.stepUntil(
        [&] { return sent(CBlogInfo::kContentPath) == 1 && !dialogs.IsWaitingBoxShown(); }));
    harness.steps(2);
    EXPECT_EQ(blog->retainCount(), held);
    EXPECT_TRUE(blog->content.empty());
}

TEST_F(BlogReading, ACellWhoseListWentWhileItsBodyCameOpensNothing) {
    // The body arrives as JSON text inside the "msg" string, hence the escaped quotes. The reply
    // is a success, so the blog stays closed because its cell is gone and not because of an error.
    server.on("GET", CBlogInfo::kContentPath, vqtest::jsonReply(R"({"result":0,"msg":"{\"list\":[]}"})"));
    cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    vqJson item;
    item.parse(Item(5, "Five").c_str());
    // A plain pointer instead of the fixture's retained member, so that the test itself does not
    // keep the cell alive. It must not be used after the step below, since the request may drop
    // the last hold.
    CBlogInfo* cell = CBlogInfo::create();
    ASSERT_TRUE(cell->ParseJson(&item));
    cell->ShowBlog();
    harness.step();  // the autorelease pool lets go: only the request holds the cell
    ASSERT_TRUE(harness.stepUntil(
        [&] { return sent(CBlogInfo::kContentPath) == 1 && !dialogs.IsWaitingBoxShown(); }));
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), before);
}

class BlogReadingAsTeacher : public BlogReading {
protected:
    vqtest::SessionUser user() override { return vqtest::SessionUser::teacher(1001).inClass(601, 501); }
    // The class zone exists only after the base has signed the teacher in, so the role is set
    // afterwards. It has to be there before open(), because the menu is worked out from it. The
    // null check also stops here when the sign-in failed, as an ASSERT in the base returns from
    // the base's function alone.
    void SetUp() override {
        BlogReading::SetUp();
        constexpr int kTeacherRole = 0x10;
        ASSERT_NE(session.FindZone(601), nullptr);
        session.FindZone(601)->m_nEduRole = kTeacherRole;
    }
};

// An award takes two requests: the gift of the flower, then its recording on the blog. When the
// recording fails, the next attempt must repeat the recording alone, or the pupil would get two
// flowers.
TEST_F(BlogReadingAsTeacher, AFlowerIsGivenOnceThoughItsRecordingFailsFirst) {
    server.on("POST", CBlogShow::kGiftPath, vqtest::jsonReply(R"({"c":200,"v":{"v1":1}})"));
    int awards = 0;
    // The first recording is refused and each later one accepted; the counter also tells the loop
    // which attempt has reached the server.
    server.on("GET", "/rest/blog/setaward.ashx", [&awards](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(++awards == 1 ? R"({"result":1,"msg":"busy"})" : R"({"result":0})");
    });
    CBlogShow* show = open(R"("class_id":601,"user_id":2001)");
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->GetMenuBits() & vqBlogMenu::kAward);
    // The award chosen from the menu, twice, each confirmed twice: the gift goes once, the recording twice.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The menu hands over the chosen entry as a node whose user data is the menu bit itself, a
        // number cast to a pointer.
        cocos2d::CCNode* choice = cocos2d::CCNode::create();
        choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(vqBlogMenu::kAward)));
        show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
        // Choosing only raises the question; this answer starts the award. The same answer again
        // must do nothing while the award is pending.
        show->OnMenuConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
        show->OnMenuConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
        // Both conditions are needed: the count shows that this attempt reached the server, and
        // the pending flag shows that its reply has been handled, so that the record can be read.
        ASSERT_TRUE(harness.stepUntil([&] { return awards == attempt && !show->IsAwardPending(); }));
        if (attempt == 1) {
            EXPECT_FALSE(blog->is_award) << "a failed recording awards nothing";
            EXPECT_TRUE(show->GetMenuBits() & vqBlogMenu::kAward) << "and the award is offered again";
        }
    }
    EXPECT_EQ(sent(CBlogShow::kGiftPath), 1u) << "one red flower for one award";
    EXPECT_EQ(sent("/rest/blog/setaward.ashx"), 2u);
    // The recording names the teacher who gives the award.
    EXPECT_EQ(server.requestsTo("/rest/blog/setaward.ashx")[1].queryValue("detail"), "1001");
    EXPECT_TRUE(blog->is_award);
    EXPECT_FALSE(show->GetMenuBits() & vqBlogMenu::kAward) << "no second award is offered";
}

// The tag 65 is 0x41, the staff writer's blog of the menu cases. A long press copies text just for
// the one who manages the blog, so both answers have to change together.
TEST_F(BlogReadingAsTeacher, AClassTeacherManagesAPupilsBlogButNotAStaffWritersOne) {
    vqApp::GetLoginUserInfo()->m_nUserType = 3;
    CBlogShow* pupils = open(R"("class_id":601,"user_id":2001)");
    ASSERT_NE(pupils, nullptr);
    EXPECT_TRUE(pupils->IsBlogManager());
    EXPECT_TRUE(pupils->GetRecord()->copyOnLongPress);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    CBlogShow* staff = open(R"("class_id":601,"user_id":1002,"tag":65)");
    ASSERT_NE(staff, nullptr);
    EXPECT_FALSE(staff->IsBlogManager());
    EXPECT_FALSE(staff->GetRecord()->copyOnLongPress);
}

}  // namespace

namespace {

// The list drops the blog because the service accepted the deletion, not because the reader closed
// the notice. The test therefore leaves the screen with the notice still open.
TEST_F(BlogReading, AWritersDeletionEmptiesTheListsOnceTheServiceTookItWhateverClosesTheNotice) {
    server.on(
        "POST", CBlogListView::kListPath,
        vqtest::jsonReply(blogtest::Page(Item(5, "Five", R"("user_id":2001,"content":"{\"list\":[]}")"))));
    server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    server.on("GET", "/rest/blog/removetalent.ashx", vqtest::jsonReply(R"({"result":0})"));
    CBlogListView* list = CBlogListView::create();
    // The filter is set before InitView(), so that the first page is asked for with it.
    list->query.tag = CBlogParam::kPublic;
    list->InitView(cocos2d::CCSize(1080, 1600), 2, false);
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    ASSERT_TRUE(harness.stepUntil([&] { return list->FindItem(5) != nullptr && !list->IsLoading(); }));
    CBlogInfo* listed = list->FindItem(5);
    // Opened from the cell of the list and not through open(), so that the screen and the list
    // share one record and the mark left by the deletion reaches the list.
    listed->ShowBlog();
    harness.steps(2);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CBlogShow* show = scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->GetMenuBits() & vqBlogMenu::kDelete);
    cocos2d::CCNode* choice = cocos2d::CCNode::create();
    choice->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(vqBlogMenu::kDelete)));
    show->OnMenuSelected(CNodeSelect::kChosen, nullptr, choice, nullptr);
    show->OnMenuConfirmed(0, vqAnswers::kOk, nullptr, nullptr);
    // remove_pending on the shared record shows that the successful reply has been handled. The
    // list owns this cell, so the pointer is not touched again once the screen is popped.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return sent("/rest/blog/removetalent.ashx") == 1 && listed->remove_pending; }));
    // The back key leaves before the notice is touched away.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    EXPECT_EQ(list->FindItem(5), nullptr) << "the list no longer shows the deleted blog";
}

}  // namespace

namespace {

class BlogReadingWithComments : public BlogReading {
protected:
    // Declared before its registration, so it exists first and is destroyed last. Both are built
    // before SetUp() runs, so each screen opened by a test finds the service.
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// Tag bits take entries away from the bar: 5 is 1 + 4 and closes the comments, 33 is 1 + 32 and
// closes sharing for others but not for the writer, and 17 is 1 + 16, a deleted blog, which not
// even its writer can share.
TEST_F(BlogReadingWithComments, TheCommentBarOffersWhatTheBlogAllows) {
    enum { kComment = 4, kCollect = 8, kLike = 16, kShare = 32 };
    struct Case {
        const char* what;
        std::string extra;
        int features;
    } cases[] = {
        {"an open blog", R"("tag":1)", kComment | kCollect | kLike | kShare},
        {"comments closed", R"("tag":5)", kCollect | kLike | kShare},
        {"sharing closed, another's blog", R"("tag":33)", kComment | kCollect | kLike},
        {"sharing closed, the own blog", R"("tag":33,"user_id":2001)", kComment | kCollect | kLike | kShare},
        {"deleted by a manager", R"("tag":17,"user_id":2001)", kComment | kCollect | kLike},
    };
    for (const Case& c : cases) {
        // Emptied in each pass, so that the size of 1 says that this opening made exactly one
        // comment block.
        comments.blocks.clear();
        CBlogShow* show = open(c.extra);
        ASSERT_NE(show, nullptr) << c.what;
        ASSERT_EQ(comments.blocks.size(), 1u) << c.what;
        EXPECT_EQ(comments.blocks[0].featureMask, c.features) << c.what;
        EXPECT_EQ(comments.blocks[0].contentId, "5") << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(BlogReadingWithComments, TwoQuickCollectTapsSendOneRequestAndTheShareCarriesTheBlogsLinks) {
    server.on("GET", "/rest/blog/collect.ashx", vqtest::jsonReply(R"({"result":0})"));
    CBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->GetCommentBlock(), nullptr);
    constexpr int kCollectButton = 1;
    // As with following, the second tap falls into the pending request and is dropped; otherwise
    // it could send a second request and the count would not stay at 1.
    show->OnCommentEvent(kCollectButton, nullptr, nullptr, nullptr);
    show->OnCommentEvent(kCollectButton, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !show->IsCollectPending(); }));
    ASSERT_EQ(sent("/rest/blog/collect.ashx"), 1u);
    EXPECT_EQ(server.requestsTo("/rest/blog/collect.ashx")[0].queryValue("act"), "1");
    EXPECT_TRUE(blog->is_collect);
    EXPECT_EQ(blog->cnt_collect, 1);

    EXPECT_TRUE(show->OnCommentEvent(vqCommentServices::kEventShare, nullptr, nullptr, nullptr));
    ASSERT_EQ(comments.linkedShares.size(), 1u);
    // The program link handed to a share holds the id alone, unlike the copied link, which also
    // carries the title; here the title travels in a field of its own, not encoded.
    EXPECT_EQ(comments.linkedShares[0].programLink, "vqshell://blog?id=5");
    EXPECT_EQ(comments.linkedShares[0].share.title, "Five & #more");
    EXPECT_EQ(comments.linkedShares[0].share.link, "") << "no web template without a login reply's";
}

}  // namespace

namespace {

// Title and body of a hit are JSON texts inside strings, so they are parsed a second time: the
// heading "Found" comes out of title_content.
TEST_F(BlogReading, ASearchHitBecomesACardThatOpensItsBlog) {
    vqJson hit;
    ASSERT_TRUE(hit.parse(R"({"talent_id":12,"user_id":2002,"title_content":"{\"title\":\"Found\"}",)"
                          R"("talent_content":"{\"list\":[]}"})"));
    cocos2d::CCNode* cell = vqBlogs::MakeSearchCell(&hit, 1080);
    ASSERT_NE(cell, nullptr);
    // No hit and a hit without data both give no card, and OpenCell() refuses a node that is not a
    // blog's card, so a caller can try it on any cell.
    EXPECT_EQ(vqBlogs::MakeSearchCell(nullptr, 1080), nullptr);
    vqJson empty;
    EXPECT_EQ(vqBlogs::MakeSearchCell(&empty, 1080), nullptr);
    EXPECT_FALSE(vqBlogs::OpenCell(cocos2d::CCNode::create()));
    ASSERT_TRUE(vqBlogs::OpenCell(cell));
    harness.steps(2);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CBlogShow* show = scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetRecord()->text, "Found");
    EXPECT_TRUE(server.requestsTo(CBlogInfo::kContentPath).empty()) << "the hit carried the body";
}

}  // namespace

namespace {

// The reply holds three blogs and the list must show two: the blog being read is dropped from its
// own list of further ones, whatever the service sends.
TEST_F(BlogReading, TheWritersOtherPublicBlogsFollowTheBlogAndOpenOnATap) {
    server.on("POST", CBlogListView::kListPath,
              vqtest::jsonReply(blogtest::Page(Item(5, "Five") + "," +
                                               Item(6, "Six", R"("content":"{\"list\":[]}")") + "," +
                                               Item(7, "Seven"))));
    CBlogShow* show = open();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return sent(CBlogListView::kListPath) == 1; }));
    const vqtest::RecordedRequest asked = server.requestsTo(CBlogListView::kListPath)[0];
    // The request is for the writer's blogs and not the reader's, limited to the public ones by
    // tag 1.
    EXPECT_EQ(asked.formValue("user_id"), "3005");
    EXPECT_EQ(asked.formValue("tag"), "1");
    EXPECT_EQ(asked.formValue("page_size"), "6");
    EXPECT_EQ(asked.formValue("sort"), "2");
    CLCText* six = nullptr;
    std::vector<std::string> titles;
    // This runs once in every frame until it succeeds, so the titles are cleared each time;
    // otherwise they would add up over the frames. Rows of further blogs are told from other texts
    // by the user data they carry.
    ASSERT_TRUE(harness.stepUntil([&] {
        titles.clear();
        CListView* list = show->GetListView();
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* text = dynamic_cast<CLCText*>(list->GetCellAt(i)->GetNode());
                text && text->getUserData()) {
                titles.push_back(text->text);
                if (text->text == "Six")
                    six = text;
            }
        return titles.size() == 2;
    }));
    EXPECT_EQ(titles, (std::vector<std::string>{"Six", "Seven"})) << "the shown blog is left out";
    ASSERT_NE(six, nullptr);
    // "Six" is tapped because its item has a body and can open without a content request; "Seven"
    // has none.
    EXPECT_TRUE(show->OnWriterBlogTapped(CLCBase::kEventItemTouch, six, nullptr, nullptr));
    harness.steps(2);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CBlogShow* opened = scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetBlog()->talent_id, 6);
}

}  // namespace

namespace {

// Blank lines and spaces at the start are skipped, then the text up to the line break counts. A
// Chinese character takes two units and three bytes, so 25 of them (50 units) are cut to 20, which
// is 20 * 3 = 60 bytes; of 45 letters, 40 remain. Text with nothing but blanks gives an empty
// line.
TEST(BlogContents, AHeadingLineIsItsFirstLineCutAfterFortyWidthUnits) {
    const std::string chinese25 = [] {
        std::string text;
        for (int i = 0; i < 25; ++i)
            text += "\xe4\xb8\xad";  // one Chinese character, two width units
        return text;
    }();
    struct Case {
        std::string text;
        std::string line;
    } cases[] = {
        {"  \n Chapter one\nmore", "Chapter one"},
        {"\xef\xbc\xa1\xef\xbc\xa2", "AB"},  // full-width letters fold
        {chinese25, chinese25.substr(0, 20 * 3)},
        {std::string(45, 'a'), std::string(40, 'a')},
        {" \n\n ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqBlogContents::HeadingLine(c.text), c.line) << c.text;
}

// Looks for a child sprite whose right edge lies on the right edge of the row: anchor 1 at x =
// width. The comparison is exact, so the sprite has to be placed with the very same width. A node
// without children may have no array at all, hence the null test.
bool HasArrowAtRight(cocos2d::CCNode* row, float width) {
    cocos2d::CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* sprite = dynamic_cast<cocos2d::CCSprite*>(children->objectAtIndex(i)))
            if (sprite->getPositionX() == width && sprite->getAnchorPoint().x == 1)
                return true;
    return false;
}

TEST_F(BlogReading, ABlogAskingForContentsListsTheFirstTextOfEachSection) {
    // Two sections, split by the item of type 55. In the first, "Intro" is the heading and the
    // second text is passed over; in the second, the empty text does not count, so "Part two" is
    // the heading. The quotes are escaped because the body is a string inside the item's JSON.
    const std::string body =
        R"({\"list\":[{\"type\":10,\"text\":\"Intro\"},{\"type\":10,\"text\":\"not a heading\"},)"
        R"({\"type\":55,\"linetype\":1},{\"type\":10,\"text\":\"\"},{\"type\":10,\"text\":\"Part two\"}]})";
    vqJson item;
    // 257 is 1 + 256, and the 256 asks for the table of contents. The item is built by hand
    // because open() puts in an empty body.
    ASSERT_TRUE(item.parse(Item(5, "Five", R"("tag":257,"content":")" + body + "\"").c_str()));
    blog.reset(CBlogInfo::create());
    ASSERT_TRUE(blog->ParseJson(&item));
    blog->ShowBlog();
    harness.steps(2);
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CBlogShow* show = scene ? dynamic_cast<CBlogShow*>(scene->getUserObject()) : nullptr;
    ASSERT_NE(show, nullptr);
    std::vector<std::string> lines;
    int arrows = 0;
    CListView* list = show->GetListView();
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetCellAt(i)->GetNode());
        // Group 3 holds the lines of the contents, so the same texts in the body of the blog
        // further down are not counted.
        if (row && row->layoutOrder == 3)
            if (auto* text = dynamic_cast<CLCText*>(row)) {
                lines.push_back(text->text);
                arrows += HasArrowAtRight(text, show->mainSize.width) ? 1 : 0;
            }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Intro", "Part two"}));
    EXPECT_EQ(arrows, 2) << "each line ends in its arrow";
}

}  // namespace
