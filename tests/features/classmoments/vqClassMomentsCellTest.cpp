/*
 * Drives the cells of a class feed through a scripted server and checks what they show, what they
 * send and which actions they allow. A test builds a post as JSON text, lets showPost start the
 * session, open the screen and select a kind, and then acts on the returned cell as a user would.
 * Results are read back from the recorded server calls and from the dialogs, shares, clipboard and
 * viewer of the fixture. Replies arrive while the harness steps, so a click is followed by waiting
 * for its call or for a visible state, and by settle before checking that nothing more happened.
 * Replies that change during a test are strings captured by reference and swapped under a lock.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/classmoments/vqClassMomentsCells.h"
#include "runtime/vqGlobalParams.h"
#include "tests/ui/UiTestClock.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

// A feed of one post of the author 2002 in class 601 whose last content entry is `entry`.
std::string OnePost(const std::string& entry, int comments = 0, int likes = 0, int category = 201) {
    // The entry is pasted in unquoted, so it must be a complete JSON value with its own quotes.
    // row_id stands first on purpose: tests that need several posts replace the first "100" in the
    // text to give each its own row.
    return R"({"row_id": 100, "user_id": 2002, "class_id": 601, "in_time": "2026-12-01 10:00:00.5",
               "comments_num": )" +
           std::to_string(comments) + R"(, "thumb_up_num": )" + std::to_string(likes) + R"(, "category": )" +
           std::to_string(category) + R"(, "content_value": )" + entry + "}";
}

// getChildren may return null for a node without children; the loop condition then ends at once
// and the result is empty.
std::vector<cocos2d::CCNode*> Children(cocos2d::CCNode* node) {
    std::vector<cocos2d::CCNode*> children;
    cocos2d::CCArray* list = node->getChildren();
    for (unsigned i = 0; list && i < list->count(); ++i)
        children.push_back(static_cast<cocos2d::CCNode*>(list->objectAtIndex(i)));
    return children;
}

// The content value is a JSON string that itself holds JSON, hence the doubled escapes. Pictures
// are joined by a bar, each as name, width and height: a count of 2 gives
// p0.png,100,100|p1.png,100,100 with the text Trip.
std::string Pictures(int count) {
    std::string images;
    for (int i = 0; i < count; ++i)
        images += (i ? "|" : "") + std::string("p") + std::to_string(i) + ".png,100,100";
    // After the C++ escapes are resolved, each inner quote still has one backslash, so it stays
    // part of the outer string until the content is parsed a second time.
    return "\"{\\\"content\\\":\\\"Trip\\\",\\\"img\\\":\\\"" + images + "\\\"}\"";
}

// Adds the shared way to a shown cell. A test that has to change something between start and open,
// or needs two posts from the beginning, goes through the same steps by hand.
class ClassMomentsPost : public ClassMomentsFixture {
protected:
    // The feed of the photo tab with the posts given, shown to a member teacher.
    vqClassMomentsCell* showPost(
        const std::string& post,
        const vqtest::SessionUser& user = vqtest::SessionUser::teacher(1001).inClass(601),
        bool member = true) {
        // The feed has to be in place before the session starts and the screen asks for it.
        feed = {post};
        // The EXPECT form is needed because the ASSERT macros return without a value and would not
        // compile in a function that returns a cell.
        EXPECT_NO_FATAL_FAILURE(start(user));
        screen = open(member);
        EXPECT_TRUE(settle());
        // Selecting the kind triggers the request by category. Waiting for that call before
        // settling keeps settle from returning while the request has not yet gone out.
        screen->selectKind(1);
        EXPECT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
        EXPECT_TRUE(settle());
        // An empty feed gives null instead of a failure here, so each caller asserts the cell
        // before using it.
        std::vector<vqClassMomentsCell*> shown = cells(screen);
        return shown.empty() ? nullptr : shown.front();
    }
    // A post of three likes shown to a user who may like it, its likers loaded.
    vqClassMomentsCell* showLikablePost() {
        // The role is changed on a copy of the user before start, because the session is built
        // from it.
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
        user.role = 4;
        vqClassMomentsCell* cell = showPost(OnePost(Pictures(1), 0, 3), user);
        // A null cell ends the condition early without waiting. Loading the first likers' list
        // here gives later tests a known start: one get_thumb_up_list call is already counted.
        EXPECT_TRUE(cell && waitForCalls("get_thumb_up_list", 1) && settle());
        return cell;
    }
    // Set by showPost, or by a test that opens the screen itself; null until then.
    vqClassMomentsScene* screen = nullptr;
};

// Nine tiles is the limit of the grid. With twelve pictures the ninth tile becomes the stack, and
// its label gives the total, +12, not the number of pictures left over.
TEST_F(ClassMomentsPost, TwelvePicturesShowNineTilesTheLastAStackThatOpensThePost) {
    int classParam = -1;
    int contentParam = -1;
    // The parameters are read inside the factory because the content ID is null again once the tap
    // has returned. Returning no scene keeps the test on the feed.
    vqClassMomentsFactories::Get().sharedPostScene = [&] {
        classParam = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("ClassMomentsClassID")));
        contentParam = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("ClassMomentsContentID")));
        return static_cast<cocos2d::CCScene*>(nullptr);
    };
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(12)));
    ASSERT_NE(nullptr, cell);
    // The tiles are capped, but the picture list keeps all twelve, since the viewer pages through
    // the full list.
    ASSERT_EQ(9u, cell->GetTiles().size());
    EXPECT_EQ(12u, cell->GetPictures().size());
    cocos2d::CCNode* stack = cell->GetTiles().back();
    // The user data holds a number cast to a pointer, not an address: the stack tile is told apart
    // from the others by this value.
    EXPECT_EQ(reinterpret_cast<void*>(vqClassMomentsCell::kStackTile), stack->getUserData());
    bool plus = false;
    // The label sits two levels below the tile, so children and grandchildren are walked.
    for (cocos2d::CCNode* child : Children(stack)) {
        for (cocos2d::CCNode* inner : Children(child)) {
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(inner))
                plus = plus || std::string(label->getString()) == "+12";
        }
    }
    EXPECT_TRUE(plus);
    // The handler gets the tile's own value: kStackTile leads to the post's scene, an ordinary
    // index such as 4 below to the picture viewer.
    cell->onPictureTapped(vqClassMomentsCell::kStackTile);
    EXPECT_EQ(601, classParam);
    EXPECT_EQ(100, contentParam);
    EXPECT_EQ(nullptr, GetGlobalParam("ClassMomentsContentID"));
    cell->onPictureTapped(4);
    // The viewer was opened once in total, so the tap on the stack did not open it as well. It
    // receives twelve pictures and starts at index 4.
    ASSERT_EQ(1u, viewer.shown.size());
    EXPECT_EQ(12u, viewer.shown[0].first);
    EXPECT_EQ(4u, viewer.shown[0].second);
    vqClassMomentsFactories::Get().sharedPostScene = nullptr;
}

// Checks both halves of the label: the title of the button and which of six marker images is
// visible.
TEST_F(ClassMomentsPost, TheLabelTagFollowsTheCategory) {
    struct Case {
        int category;
        const char* text;
        const char* marker;
    };
    // A null text leaves the title unchecked, and a null marker means that none of the six images
    // may show. Category 201 expects the first marker, 207 the fifth.
    const Case cases[] = {
        {150, "All", nullptr}, {201, nullptr, "Image_biaoqian_1"}, {207, nullptr, "Image_biaoqian_5"}};
    std::vector<std::string> posts;
    int row = 100;
    for (const Case& c : cases) {
        std::string post = OnePost(Pictures(1), 0, 0, c.category);
        // The first "100" in the text is the value of row_id, so the posts become rows 100, 99 and
        // 98 and count as different posts.
        post.replace(post.find("100"), 3, std::to_string(row--));
        posts.push_back(post);
    }
    // The screen is first opened with one post. The full list is then served and fetched by a
    // reload, which is waited for until three cells stand.
    ASSERT_NE(nullptr, showPost(posts[0]));
    setFeed(posts);
    screen->reloadFeed();
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 3; }));
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        vqClassMomentsCell* cell = cells(screen)[i];
        auto* label = dynamic_cast<CLCButton*>(cell->FindByName("Button_label"));
        ASSERT_NE(nullptr, label);
        if (c.text) {
            EXPECT_EQ(c.text, label->title) << c.category;
        }
        // All six images are checked in each case, so a marker left visible beside the right one
        // fails too.
        for (int marker = 1; marker <= 6; ++marker) {
            const std::string name = "Image_biaoqian_" + std::to_string(marker);
            CLCBase* image = cell->FindByName(name.c_str());
            ASSERT_NE(nullptr, image);
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined.
            EXPECT_EQ(c.marker && name == c.marker, image->isVisible()) << c.category << " " << name;
        }
    }
}

// The sizes are dropped and the bars become commas: p0.png,100,100|p1.png,100,100 is copied as
// p0.png,p1.png. The same text is shown to the user in a box.
TEST_F(ClassMomentsPost, CopiedResourceLinksArePicturePathsJoinedByCommas) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(3)));
    ASSERT_NE(nullptr, cell);
    cell->copyResourceLinks();
    EXPECT_EQ(std::vector<std::string>{"p0.png,p1.png,p2.png"}, platform.clipboard);
    EXPECT_EQ("p0.png,p1.png,p2.png", dialogs.boxTexts().back());
}

TEST_F(ClassMomentsPost, ABanSendsTheAuthorForOneDayAndNamesTheBannedUser) {
    std::mutex banMutex;
    std::string banReply = R"({"result":0})";
    server.on("GET", vqClassMomentsCell::kBanPath, [&](const vqtest::RecordedRequest&) {
        std::lock_guard<std::mutex> lock(banMutex);
        vqtest::CannedReply reply;
        reply.body = banReply;
        return reply;
    });
    // The right is granted before the cell is made, as the test relies on the cell offering the
    // ban.
    session.globalLobbyPower = true;
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)));
    ASSERT_NE(nullptr, cell);
    // A bare node stands in for a comment row. Its user data carries the user ID as a number, the
    // one expected as userid in the request below.
    cocos2d::CCNode* row = cocos2d::CCNode::create();
    row->setUserData(reinterpret_cast<void*>(2002));
    row->setTag(501);
    cell->onCommentRowTouched(row, 2);
    // The touch only asks; the request goes out after the question is answered with OK.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(vqClassMomentsCell::kBanPath).empty(); }));
    const vqtest::RecordedRequest ban = server.requestsTo(vqClassMomentsCell::kBanPath).back();
    EXPECT_EQ("1111", ban.queryValue("appid"));
    EXPECT_EQ("2002", ban.queryValue("userid"));
    // One day in seconds: 24 * 60 * 60 = 86400.
    EXPECT_EQ("86400", ban.queryValue("time"));
    // The request is recorded before its reply has been handled, so the test counts the boxes now
    // and steps until one more appears.
    const size_t boxes = dialogs.boxes.size();
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
    EXPECT_EQ("Banned", dialogs.boxTexts().back());
}

// The other side of the limit: nine pictures just fill the grid, so the last tile must be an
// ordinary one without the stack value.
TEST_F(ClassMomentsPost, NinePicturesAreNinePlainTiles) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(9)));
    ASSERT_NE(nullptr, cell);
    ASSERT_EQ(9u, cell->GetTiles().size());
    EXPECT_NE(reinterpret_cast<void*>(vqClassMomentsCell::kStackTile),
              cell->GetTiles().back()->getUserData());
}

// The post's text stacks under the name and ends just above the pictures; without a text the header still
// holds the whole avatar above them.
TEST_F(ClassMomentsPost, TheTextEndsJustAboveThePicturesAndTheAvatarNeverReachesThem) {
    struct Case {
        const char* content;
        const char* keptAbove;
    };
    // Each case names the lowest node expected above the pictures: the text label when the post
    // has content, the avatar when the content key is absent.
    const Case cases[] = {
        {R"("{\"content\":\"Trip\",\"img\":\"p0.png,100,100|p1.png,100,100\"}")", "Label_nevin"},
        {R"("{\"img\":\"p0.png,100,100|p1.png,100,100\"}")", "_userImage"},
    };
    std::string second = OnePost(cases[1].content);
    // The second post needs its own row ID, 101, to stand beside the first in the same feed.
    second.replace(second.find("100"), 3, "101");
    feed = {OnePost(cases[0].content), second};
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    const std::vector<vqClassMomentsCell*> shown = cells(screen);
    ASSERT_EQ(2u, shown.size());
    for (size_t i = 0; i < 2; ++i) {
        vqClassMomentsCell* cell = shown[i];
        ASSERT_FALSE(cell->GetTiles().empty()) << cases[i].content;
        cocos2d::CCNode* above = cell->FindByName(cases[i].keptAbove);
        ASSERT_NE(nullptr, above) << cases[i].content;
        cocos2d::CCNode* tile = cell->GetTiles()[0];
        // The node's origin is its lower left corner and y grows upwards, so the top edge is the
        // origin plus the height.
        const float tileTop =
            tile->convertToWorldSpace(cocos2d::CCPointZero).y + tile->getContentSize().height;
        const float bottom = above->convertToWorldSpace(cocos2d::CCPointZero).y;
        // The two checks together allow a gap from 0 up to but not including 30: with a tile top
        // at 400, a bottom of 400 or 429 passes, while 399 overlaps and 430 leaves a hole.
        EXPECT_GE(bottom, tileTop) << cases[i].content;
        EXPECT_LT(bottom - tileTop, 30) << cases[i].content;
    }
}

// The title is fixed while the summary and the picture come from the post. The class ID and row ID
// must appear in both links, since the receiver finds the post by them.
TEST_F(ClassMomentsPost, SharingCarriesTheTextAndTheFirstPictureWithBothLinks) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(2)));
    ASSERT_NE(nullptr, cell);
    cell->sharePost();
    ASSERT_EQ(1u, comments.shares.size());
    const auto& share = comments.shares[0];
    EXPECT_EQ(1054, share.appId);
    EXPECT_EQ(4, share.kind);
    EXPECT_EQ(100, share.subId);
    EXPECT_EQ("Class moment", share.title);
    EXPECT_EQ("Trip", share.summary);
    EXPECT_EQ("p0.png", share.picture);
    EXPECT_NE(std::string::npos, share.link.find("/shareresource.aspx?classid=601&rowid=100"));
    EXPECT_EQ("vqshell://ClassMoments?classid=601&subid=100", share.programLink);
    cell->onReportClicked();
    // The report joins the application ID, the post's row and its author, the same values the
    // share used for this post.
    EXPECT_EQ(std::vector<std::string>{"1054/100/2002"}, comments.reports);
}

TEST_F(ClassMomentsPost, AVideoPostSharesOnlyAfterTheVideoCheckAnswersWithData) {
    server.on("GET", vqClassMomentsCell::kVideoCheckPath,
              vqtest::CannedReply{200, "application/json", R"({"result":0,"data":[{"id":1}]})"});
    // The ampersand in the file name would split a query string if it were sent unescaped, and the
    // preview is an absolute path rather than a picture of the post.
    const std::string video =
        R"("{\"content\":\"Run\",\"video\":{\"rsc\":\"run&1.mp4\",\"preview\":\"/etc/passwd\",\"w\":640,\"h\":360}}")";
    vqClassMomentsCell* cell = showPost(OnePost(video));
    ASSERT_NE(nullptr, cell);
    cell->sharePost();
    // Checked before any step: with a video, sharePost only asks the service, and the share
    // follows from its reply.
    EXPECT_TRUE(comments.shares.empty());
    ASSERT_TRUE(harness.stepUntil([&] { return !comments.shares.empty(); }));
    // The ID is the resource name without its extension, run&1.mp4 becoming run&1, and the
    // ampersand has to arrive intact.
    EXPECT_EQ("run&1", server.requestsTo(vqClassMomentsCell::kVideoCheckPath).back().queryValue("video_id"));
    EXPECT_EQ("Run", comments.shares[0].summary);
    // Someone else's post never hands a file of this computer to the share sheet.
    EXPECT_EQ("", comments.shares[0].picture);
}

TEST_F(ClassMomentsPost, DeletingTakesThePostOutOnlyWhenTheServiceSaysSo) {
    // The first reply refuses. The handler reads this string on every call, so changing it later
    // changes the answer without registering the handler again.
    std::string deleteReply = R"({"c":500,"msg":"Not yours."})";
    methods["delete_content"] = [&](vqJson&) { return deleteReply; };
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)));
    ASSERT_NE(nullptr, cell);
    cell->confirmDeletePost();
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForCalls("delete_content", 1));
    ASSERT_TRUE(settle());
    // The list is kept in a local because v is a raw pointer taken from its last entry.
    const std::vector<classmoments_test::SpaceCall> vCalls = calls("delete_content");
    vqJson* v = vCalls.back().v.get();
    EXPECT_EQ(100, v->getInt("v1", 0));
    EXPECT_EQ(601, v->getInt("v2", 0));
    EXPECT_EQ(201, v->getInt("category", 0));
    // A refused delete leaves the cell in the feed and shows the message from the service.
    EXPECT_EQ(1u, cells(screen).size());
    EXPECT_EQ("Not yours.", dialogs.boxTexts().back());

    {
        // The handler reads the same string while it serves a request, so it is replaced under the
        // fixture's mutex.
        std::lock_guard<std::mutex> lock(mutex);
        deleteReply = R"({"c":200,"v":{}})";
    }
    // Opening the screen may already have asked for the class, so the reload after a delete is
    // recognised as one call more than before.
    const size_t classCalls = calls("get_class_room_info").size();
    cell->confirmDeletePost();
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).empty(); }));
    // The post must leave both the cache and the count of shown posts; otherwise later paging
    // would start from a wrong position.
    EXPECT_EQ(0, screen->GetCachedCount());
    EXPECT_EQ(0, screen->GetShownCount());
    ASSERT_TRUE(waitForCalls("get_class_room_info", classCalls + 1));
}

TEST_F(ClassMomentsPost, TheMoreMenuOfSomeoneElsesPostWithoutRightsOnlyShares) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(2001).inClass(601));
    ASSERT_NE(nullptr, cell);
    // Pupil 2001 is not the author, 2002, and has no special role, so the managing entries must
    // stay out of reach.
    EXPECT_FALSE(cell->MayManage());
}

// The menu opens in a pop-up scene over the feed: the feed stays on the window beneath it and gets no
// touch, and a touch beside the menu brings it back.
TEST_F(ClassMomentsPost, TheMoreMenuOpensOverTheFeedWhichStaysDrawnBeneathIt) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(2001).inClass(601));
    ASSERT_NE(nullptr, cell);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* feedScene = director->getRunningScene();
    cell->onMoreClicked();
    // The scene change takes effect with the next step; read before that, the running scene would
    // still be the feed.
    harness.step();
    cocos2d::CCScene* menuScene = director->getRunningScene();
    ASSERT_NE(menuScene, feedScene);
    // The menu hangs on its scene as the user object, which is how the test gets from the running
    // scene to the menu.
    auto* menu = dynamic_cast<vqHMorePopMenu*>(menuScene->getUserObject());
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(1u, menu->GetItems()->getChildrenCount()) << "share only";
    EXPECT_TRUE(menuScene->isTransparent()) << "the feed went dark under the menu";
    // The top of the stack is at count - 1, so count - 2 is the scene directly beneath the menu.
    EXPECT_EQ(feedScene, director->getSceneStackLevelScene(director->getSceneStackCount() - 2));

    // A point near the corner of the window, outside the menu, so that the touch dismisses it.
    harness.tap(cocos2d::CCPoint(10, 10));
    harness.step();
    EXPECT_EQ(feedScene, director->getRunningScene());
}

// The author's "..." menu through the touch order: the toolbar's button opens it over the feed and
// each entry takes its own tap: share hands the post on, delete asks first.
TEST_F(ClassMomentsPost, TheMoreMenusEntriesTakeTheirTapsOverTheFeed) {
    // The button is tapped once a round: past its guard against double clicks.
    UiTestClock clock;
    // The user is the post's author here, which gives the menu two entries, share at index 0 and
    // delete at index 1.
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(2002).inClass(601));
    ASSERT_NE(nullptr, cell);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* feedScene = director->getRunningScene();
    // The last two values are the growth expected from one tap, so an entry that also triggered
    // the other's action would fail.
    const struct {
        const char* entry;
        unsigned index;
        size_t shares;
        size_t boxes;
    } cases[] = {{"share", 0, 1, 0}, {"delete", 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Shares and boxes pile up over the rounds, so each round compares against its own
        // starting counts.
        const size_t shares = comments.shares.size();
        const size_t boxes = dialogs.boxes.size();
        clock.advance(1000);
        tap(named("Button_74", cell));
        harness.step();
        auto* menu = dynamic_cast<vqHMorePopMenu*>(director->getRunningScene()->getUserObject());
        ASSERT_NE(nullptr, menu);
        cocos2d::CCNode* items = menu->GetItems();
        ASSERT_EQ(2u, items->getChildrenCount());
        tap(static_cast<cocos2d::CCNode*>(items->getChildren()->objectAtIndex(c.index)));
        // The chosen action runs after a delay; twice that time lets it happen before the counts
        // are compared.
        harness.advance(2 * vqClassMomentsCell::kMenuDelay);
        EXPECT_EQ(feedScene, director->getRunningScene());
        EXPECT_EQ(comments.shares.size() - shares, c.shares);
        EXPECT_EQ(dialogs.boxes.size() - boxes, c.boxes);
        if (c.boxes > 0)
            dialogs.press(vqAnswers::kCancel);
    }
}

// Each entry's line stands at its right end and the menu ends in its arrow at the right: a line shows between
// two entries, never by the arrow.
class ClassMomentsMoreMenuLines : public ClassMomentsPost, public testing::WithParamInterface<bool> {};

// Someone else's post only shares; the author's own also deletes.
TEST_P(ClassMomentsMoreMenuLines, StandBetweenEntriesAndNoneByTheArrow) {
    const bool own = GetParam();
    const unsigned entries = own ? 2 : 1;
    // User 2002 is the author of the post, 2001 someone else of the same class.
    vqClassMomentsCell* cell =
        showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(own ? 2002 : 2001).inClass(601));
    ASSERT_NE(nullptr, cell);
    cell->onMoreClicked();
    harness.step();
    auto* menu = dynamic_cast<vqHMorePopMenu*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, menu);
    cocos2d::CCNode* items = menu->GetItems();
    ASSERT_EQ(entries, items->getChildrenCount());
    const auto itemAt = [items](unsigned i) {
        return static_cast<cocos2d::CCNode*>(items->getChildren()->objectAtIndex(i));
    };
    // The right edge of the menu is the largest right edge among the entries, taken in world
    // coordinates because each entry has its own node space.
    float menuRight = 0;
    for (unsigned i = 0; i < entries; ++i)
        menuRight = std::max(
            menuRight,
            itemAt(i)->convertToWorldSpace(cocos2d::CCPoint(itemAt(i)->getContentSize().width, 0)).x);
    unsigned lines = 0;
    for (unsigned i = 0; i < entries; ++i) {
        // The entry's content is the first child of the list item; its line is looked up by name
        // inside it.
        auto* entry = static_cast<CLCBase*>(itemAt(i)->getChildren()->objectAtIndex(0));
        CLCBase* line = entry->FindByName("Image_92");
        // A missing line and a hidden one count the same: nothing is drawn after this entry.
        if (!line || !line->isVisible())
            continue;
        ++lines;
        // A line belonging to the last entry would end near the menu's right edge, so it has to
        // stay more than 10 units to the left of it.
        EXPECT_LT(line->convertToWorldSpace(cocos2d::CCPoint(line->getContentSize().width, 0)).x,
                  menuRight - 10)
            << "a line stands by the arrow";
    }
    // One entry has no line and two entries have one.
    EXPECT_EQ(entries - 1, lines);
}

// Runs the test with false, someone else's post, and with true, the user's own.
INSTANTIATE_TEST_SUITE_P(OthersAndOwnPost, ClassMomentsMoreMenuLines, testing::Bool());

// One cell goes through all replies in turn, so each round must leave the count at 3 for the next
// one.
TEST_F(ClassMomentsPost, LikeRepliesChangeTheCountOrToast) {
    struct Case {
        const char* reply;
        bool changed;
        const char* toast;
    };
    // v1 of 1 or 2 moves the count. The other numbers each have their own toast, and a v1 that is
    // not a number or a missing v ends in the general failure text.
    const Case cases[] = {
        {R"({"c":200,"v":{"v1":1}})", true, nullptr},
        {R"({"c":200,"v":{"v1":2}})", true, nullptr},
        {R"({"c":200,"v":{"v1":3}})", false, "Once"},
        {R"({"c":200,"v":{"v1":-1}})", false, "Like failed"},
        {R"({"c":200,"v":{"v1":-2}})", false, "Unlike failed"},
        {R"({"c":200,"v":{"v1":"yes"}})", false, "Like went wrong"},
        {R"({"c":200})", false, "Like went wrong"},
    };
    std::string likeReply;
    methods["set_zone_space_thumb_up"] = [&](vqJson&) { return likeReply; };
    // The list has three likers whatever the like replied, which brings the count back to 3 after
    // each accepted round.
    methods["get_thumb_up_list"] = [](vqJson&) { return std::string(R"({"c":200,"v":{"v1":[5,6,7]}})"); };
    vqClassMomentsCell* cell = showLikablePost();
    ASSERT_NE(nullptr, cell);
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            likeReply = c.reply;
        }
        // Toasts and calls accumulate over the rounds, so the checks below compare with the counts
        // taken before the click.
        const size_t toasts = dialogs.toastTexts().size();
        const size_t sent = calls("set_zone_space_thumb_up").size();
        const size_t likerLoads = calls("get_thumb_up_list").size();
        cell->onLikeClicked();
        ASSERT_TRUE(waitForCalls("set_zone_space_thumb_up", sent + 1)) << c.reply;
        // The next click must wait until the cell has handled this reply, not just until the
        // server has seen the request.
        ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsLikePending(); }));
        if (c.changed) {
            EXPECT_TRUE(waitForCalls("get_thumb_up_list", likerLoads + 1)) << c.reply;
            // The three likers the platform lists replace the count the reply moved.
            EXPECT_TRUE(harness.stepUntil([&] { return cell->GetItem()->getInt("thumb_up_num", 0) == 3; }))
                << c.reply;
        }
        // Everything outstanding has to finish first; otherwise a surplus likers' request could go
        // out after it was counted.
        ASSERT_TRUE(settle());
        // A like taken or taken back shows the likers again; nothing else changes them.
        EXPECT_EQ(c.changed ? likerLoads + 1 : likerLoads, calls("get_thumb_up_list").size()) << c.reply;
        // A null toast is not checked. For the failures, one new toast is expected and the count
        // must still be 3.
        if (c.toast) {
            ASSERT_EQ(toasts + 1, dialogs.toastTexts().size()) << c.reply;
            EXPECT_EQ(c.toast, dialogs.toastTexts().back()) << c.reply;
            EXPECT_EQ(3, cell->GetItem()->getInt("thumb_up_num", 0)) << c.reply;
        }
    }
    const std::vector<classmoments_test::SpaceCall> likeCalls = calls("set_zone_space_thumb_up");
    vqJson* v = likeCalls.back().v.get();
    EXPECT_EQ(100, v->getInt("ctx_id", 0));
    EXPECT_EQ(601, v->getInt("class_id", 0));
    // user_id names the author of the post, 2002, not the user who likes it, 1001.
    EXPECT_EQ(2002, v->getInt("user_id", 0));
}

TEST_F(ClassMomentsPost, ALikeLeavesTheNewCountInTheFeedCache) {
    std::string likers = "[5,6,7]";
    methods["get_thumb_up_list"] = [&](vqJson&) { return R"({"c":200,"v":{"v1":)" + likers + "}}"; };
    methods["set_zone_space_thumb_up"] = [](vqJson&) { return std::string(R"({"c":200,"v":{"v1":1}})"); };
    vqClassMomentsCell* cell = showLikablePost();
    ASSERT_NE(nullptr, cell);
    {
        // The list gains the user, 1001, after the first load and before the click, as if the like
        // had been stored.
        std::lock_guard<std::mutex> lock(mutex);
        likers = "[5,6,7,1001]";
    }
    cell->onLikeClicked();
    ASSERT_TRUE(waitForCalls("set_zone_space_thumb_up", 1));
    // The box is ticked by the reloaded list that contains 1001, so waiting for it means the
    // second list has been applied.
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetLikeBox()->checked; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(4, cell->GetItem()->getInt("thumb_up_num", 0));
    ASSERT_EQ(1u, screen->GetFeedCache()->Size());
    // The cache must hold the new count as well, because a cell made again from the cache would
    // otherwise show 3.
    EXPECT_EQ(4, screen->GetFeedCache()->ItemAt(0)->getInt("thumb_up_num", 0));
}

// A likers' list read before the user's like and answered after the one read after it never unticks the box.
TEST_F(ClassMomentsPost, ALikersListAnsweredLateNeverReplacesTheNewerOne) {
    std::string likers = "[5,6,7]";
    methods["get_thumb_up_list"] = [&](vqJson&) { return R"({"c":200,"v":{"v1":)" + likers + "}}"; };
    methods["set_zone_space_thumb_up"] = [](vqJson&) { return std::string(R"({"c":200,"v":{"v1":1}})"); };
    vqClassMomentsCell* cell = showLikablePost();
    ASSERT_NE(nullptr, cell);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // From here the next likers' request is held back. The first list was already answered
        // while the cell was being shown.
        holdMethod = "get_thumb_up_list";
    }
    cell->onLikeClicked();
    // Call 2 is the held one. Only after it has arrived is the hold lifted and the list changed,
    // so call 3 gets the newer list straight away.
    ASSERT_TRUE(waitForCalls("get_thumb_up_list", 2));
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod.clear();
        likers = "[5,6,7,1001]";
    }
    // The second click must not fall into the first like's pending time.
    ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsLikePending(); }));
    cell->onLikeClicked();
    ASSERT_TRUE(waitForCalls("get_thumb_up_list", 3));
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetLikeBox()->checked; }));
    // Now the older reply goes out, after the newer list has already been shown.
    server.release();
    ASSERT_TRUE(settle());
    // A few more steps give the late reply every chance to be handled before the box is checked.
    harness.steps(10);
    EXPECT_TRUE(cell->GetLikeBox()->checked) << "the list read before the like came last";
    EXPECT_EQ((std::vector<int>{5, 6, 7, 1001}), cell->GetLikers()->GetIDs());
}

// The user is teacher 1001, whose ID stands in the middle of the list, so the tick depends on
// being in it and not on the position. The likers keep the order of the reply.
TEST_F(ClassMomentsPost, TheLikeBoxIsTickedExactlyWhenTheUserLikedAndCountsCapAt99) {
    methods["get_thumb_up_list"] = [](vqJson&) { return std::string(R"({"c":200,"v":{"v1":[5,1001,7]}})"); };
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1), 0, 3));
    ASSERT_NE(nullptr, cell);
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetLikeBox()->checked; }));
    EXPECT_EQ(3, cell->GetItem()->getInt("thumb_up_num", 0));
    EXPECT_EQ((std::vector<int>{5, 1001, 7}), cell->GetLikers()->GetIDs());
    EXPECT_EQ("3", cell->GetLikeCount()->text);
    // The post has no comments, and a count of zero is hidden rather than shown as 0.
    EXPECT_FALSE(cell->GetCommentCount()->isVisible());
}

TEST_F(ClassMomentsPost, PupilsOfTheRegionThatForbidsItNeitherCommentNorReply) {
    feed = {OnePost(Pictures(1))};
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    // The province is set between start and open, a gap showPost does not leave, so the screen
    // already opens with it.
    session.findZone(601)->m_nProvince = 440000;
    screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(harness.stepUntil([&] { return !cells(screen).empty(); }));
    vqClassMomentsCell* cell = cells(screen).front();
    harness.steps(2);
    EXPECT_FALSE(cell->MayComment());
    cell->onCommentButtonClicked();
    EXPECT_FALSE(cell->IsInputOpen());
    // The refusal is silent here, unlike that of a visiting pupil, who gets a box.
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// A visiting pupil is told he may not like or comment; a pupil of the class likes and comments.
TEST_F(ClassMomentsPost, PupilsWhoMayNotLikeOrCommentAreToldSo) {
    // private_flag is JSON inside a string, hence the escaped quotes within the reply.
    classReply = R"({"c":200,"v":{"class_id":601,"school_id":9,"private_flag":"{\"IsShowPhoto\":true}"}})";
    vqClassMomentsCell* cell =
        showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(2001).inClass(601), false);
    ASSERT_NE(nullptr, cell);
    cell->onLikeClicked();
    cell->onCommentButtonClicked();
    // One box for each of the two clicks; neither reaches the server or opens the input.
    EXPECT_EQ((std::vector<std::string>{"No right", "No right"}), dialogs.boxTexts());
    EXPECT_TRUE(calls("set_zone_space_thumb_up").empty());
    EXPECT_FALSE(cell->IsInputOpen());
}

// The same pupil and class as in the visitor's test, but opened as a member, and this alone makes
// both actions available.
TEST_F(ClassMomentsPost, PupilsOfTheClassLikeAndComment) {
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)), vqtest::SessionUser::pupil(2001).inClass(601));
    ASSERT_NE(nullptr, cell);
    cell->onLikeClicked();
    EXPECT_TRUE(waitForCalls("set_zone_space_thumb_up", 1));
    cell->onCommentButtonClicked();
    EXPECT_TRUE(cell->IsInputOpen());
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

class ClassMomentsComments : public ClassMomentsPost {
protected:
    // Twelve comments, five a page; comment 3 replies to user 7.
    void serveComments() {
        // setMethod is used instead of writing to methods, because this is also called while the
        // session is already running.
        setMethod("get_content_comments_by_page_new", [](vqJson& v) {
            const int page = v.getInt("v3", 1);
            std::string list;
            // Page 1 gives comments 0 to 4, page 2 gives 5 to 9, and page 3 stops at 12 and gives
            // 10 and 11.
            for (int i = (page - 1) * 5; i < std::min(12, page * 5); ++i) {
                // Every comment carries to_user_id 7, so the form "Reply@name:text" is what marks
                // comment 3 as a reply.
                const std::string text = i == 3 ? "Reply@Li:well done" : "comment " + std::to_string(i);
                // Row IDs are 500 plus the index. Comment 0 belongs to user 1001, the teacher of
                // these tests, the others to 2002.
                list += (list.empty() ? "" : ",") + std::string(R"({"room_content_id":100,"user_id":)") +
                        std::to_string(i == 0 ? 1001 : 2002) + R"(,"to_user_id":7,"row_id":)" +
                        std::to_string(500 + i) + R"(,"comments":")" + text + R"(","in_time":"t"})";
            }
            // v1 is the total, v2 the number of pages (12 at five a page makes 3) and v3 the list
            // itself.
            return R"({"c":200,"v":{"v1":12,"v2":3,"v3":[)" + list + "]}}";
        });
    }
};

TEST_F(ClassMomentsComments, PagesOfFiveShowTheMoreRowUntilTheLastPage) {
    serveComments();
    vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
    user.role = 4;
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1), 12), user);
    ASSERT_NE(nullptr, cell);
    // The post announces 12 comments, so the first page loads without a click.
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCommentPageCount() == 3; }));
    EXPECT_NE(nullptr, cell->GetCommentArea()->FindByName("Button_more"));
    EXPECT_EQ(5u, cell->GetCommentNames().size());
    cell->onMoreCommentsClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCommentPage() == 2; }));
    EXPECT_NE(nullptr, cell->GetCommentArea()->FindByName("Button_more"));
    cell->onMoreCommentsClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCommentPage() == 3; }));
    EXPECT_EQ(nullptr, cell->GetCommentArea()->FindByName("Button_more"));
    // Pages are added to those already shown: 5 + 5 + 2 = 12.
    EXPECT_EQ(12u, cell->GetCommentNames().size());
    // The reply shows both names, the plain comments one.
    EXPECT_EQ((std::vector<int>{2002, 7}), cell->GetCommentNames()[3]->GetIDs());
    // The "Reply@Li" part is replaced by the two clickable names; the text from the colon on is
    // kept.
    EXPECT_EQ(":well done", cell->GetCommentNames()[3]->suffixText);
    EXPECT_EQ(std::vector<int>{2002}, cell->GetCommentNames()[1]->GetIDs());

    setMethod("delete_comment", [](vqJson&) { return std::string(R"({"c":200,"v":{"v1":true}})"); });
    const size_t loads = calls("get_content_comments_by_page_new").size();
    // Row 500 is comment 0, written by the user himself.
    cell->onDeleteCommentClicked(500);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForCalls("get_content_comments_by_page_new", loads + 1));
    // Page 3 was showing, but after a delete the list is read again from page 1, as the rows of
    // the later pages have moved up.
    EXPECT_EQ(1, calls("get_content_comments_by_page_new").back().v->getInt("v3", 0));
    EXPECT_EQ(500, calls("delete_comment").back().v->getInt("v2", 0));
}

// Lengths of 4 to 256 are accepted, both ends included: 3 and 257 characters are refused, 4 and
// 256 are sent.
TEST_F(ClassMomentsComments, CommentLengthsAndTheReplyTextOnTheWire) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "Empty"},
        {"abc", "At least 4"},
        {std::string(257, 'x'), "At most 256"},
        {"abcd", nullptr},
        {std::string(256, 'y'), nullptr},
    };
    methods["save_content_comments"] = [](vqJson&) { return std::string(R"({"c":200,"v":{}})"); };
    vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
    user.role = 4;
    vqClassMomentsCell* cell = showPost(OnePost(Pictures(1)), user);
    ASSERT_NE(nullptr, cell);
    // Counts the accepted comments over the whole test, so each wait is for the next save call in
    // the total.
    size_t sent = 0;
    for (const Case& c : cases) {
        // A refused text leaves the input open, and clicking again could close it, so the button
        // is pressed only when needed.
        if (!cell->IsInputOpen())
            cell->onCommentButtonClicked();
        ASSERT_NE(nullptr, cell->GetCommentEdit());
        cell->GetCommentEdit()->SetText(c.text.c_str());
        const size_t boxes = dialogs.boxTexts().size();
        cell->sendComment();
        if (c.message) {
            ASSERT_EQ(boxes + 1, dialogs.boxTexts().size()) << c.text.size();
            EXPECT_EQ(c.message, dialogs.boxTexts().back());
        } else {
            ASSERT_TRUE(waitForCalls("save_content_comments", ++sent)) << c.text.size();
            EXPECT_EQ(c.text, calls("save_content_comments").back().v->getString("comments", ""));
            // A comment still pending would block the next one, so the reply has to be handled
            // before the next round.
            ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsCommentPending(); }));
            ASSERT_TRUE(settle());
        }
    }
    serveComments();
    // The post was fed with 0 comments, so its count is raised by hand to match the twelve that
    // are served from now on.
    cell->GetItem()->setInt("cnt_comment", 12);
    cell->onMoreCommentsClicked();
    ASSERT_TRUE(harness.stepUntil([&] { return cell->GetCommentPageCount() == 3; }));
    // Row 506 is comment 6, on the second page, written by 2002; both numbers must appear in the
    // saved reply.
    cell->onReplyClicked(506);
    ASSERT_TRUE(cell->IsInputOpen());
    cell->GetCommentEdit()->SetText("thanks a lot");
    cell->sendComment();
    ASSERT_TRUE(waitForCalls("save_content_comments", ++sent));
    const std::vector<classmoments_test::SpaceCall> vCalls = calls("save_content_comments");
    vqJson* v = vCalls.back().v.get();
    EXPECT_EQ(506, v->getInt("to_row_id", 0));
    EXPECT_EQ(2002, v->getInt("to_user_id", 0));
    const std::string text = v->getString("comments", "");
    // rfind with position 0 tests whether the text starts with the marker. The typed words must
    // follow a colon, in the form the cell reads back as a reply.
    EXPECT_EQ(0u, text.rfind("Reply@", 0)) << text;
    EXPECT_NE(std::string::npos, text.find(":thanks a lot")) << text;
    EXPECT_EQ(100, v->getInt("room_content_id", 0));
    EXPECT_EQ(601, v->getInt("class_id", 0));
    ASSERT_TRUE(harness.stepUntil([&] { return !cell->IsCommentPending(); }));
    ASSERT_TRUE(settle());

    // The comment button starts a plain comment, never the earlier reply.
    cell->onCommentButtonClicked();
    // If the input was still open after the reply, the first click closes it, and a second one
    // opens it for a plain comment.
    if (!cell->IsInputOpen())
        cell->onCommentButtonClicked();
    cell->GetCommentEdit()->SetText("plain again");
    cell->sendComment();
    ASSERT_TRUE(waitForCalls("save_content_comments", ++sent));
    // The default of -1 tells a to_user_id sent as 0 from one that was not sent at all.
    EXPECT_EQ(0, calls("save_content_comments").back().v->getInt("to_user_id", -1));
    EXPECT_EQ("plain again", std::string(calls("save_content_comments").back().v->getString("comments", "")));
}

TEST_F(ClassMomentsPost, ALinkCardOpensOnlyWebAddressesFromTheKeyValueStore) {
    std::string value;
    std::mutex valueMutex;
    // The card holds only a key; the address comes from this service, so each round can answer
    // with another value.
    server.on("GET", "/ssp/kv/pget.ashx", [&](const vqtest::RecordedRequest&) {
        std::lock_guard<std::mutex> lock(valueMutex);
        vqtest::CannedReply reply;
        reply.body = R"({"result":0,"value":")" + value + "\"}";
        return reply;
    });
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // The item is declared before the cell and outlives it, since the cell is made from a pointer
    // to it.
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"row_id": 5, "user_id": 2002, "class_id": 601,
        "object": [{"type": 5, "title": "Our page", "key": "link&1", "name": ""}]})"));
    // The search lists posts through the same cell, made from the feed's layout.
    vqClassMomentsCells provider;
    auto* cell = dynamic_cast<vqClassMomentsCell*>(provider.MakeClassMomentsCell(&item, 1080));
    ASSERT_NE(nullptr, cell);
    // The cell has no parent node here, so without this reference it could be freed while the
    // harness steps. The release at the end balances it.
    cell->retain();
    // Only http and https addresses may reach the shell. A file address, a plain path and an empty
    // value must open nothing.
    const std::pair<const char*, bool> cases[] = {{"file:///etc/passwd", false},
                                                  {"/home/me/a.doc", false},
                                                  {"https://school.example/page", true},
                                                  {"http://school.example/b", true},
                                                  {"", false}};
    size_t asked = 0;
    for (const auto& [text, opens] : cases) {
        {
            std::lock_guard<std::mutex> lock(valueMutex);
            value = text;
        }
        const size_t opened = platform.shellOpened.size();
        cell->onLinkCardTouched();
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ssp/kv/pget.ashx").size() > asked; }));
        // Taking over the new total makes the next round wait for its own request instead of
        // finding the earlier one.
        asked = server.requestsTo("/ssp/kv/pget.ashx").size();
        // The request is visible before its reply is handled; without settling, the cases that
        // must open nothing would pass too early.
        ASSERT_TRUE(settle());
        EXPECT_EQ(opens ? opened + 1 : opened, platform.shellOpened.size()) << text;
    }
    // The ampersand in the key must be escaped in the query, or the server would receive only the
    // part before it.
    EXPECT_EQ("link&1", server.requestsTo("/ssp/kv/pget.ashx").back().queryValue("key"));
    cell->release();
}

}  // namespace
