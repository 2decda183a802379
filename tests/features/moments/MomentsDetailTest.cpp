/*
 * Tests the screen for a single post and the screen for writing a comment, both pushed over a
 * running scene, then repeats the basic checks in a wide window. A post reaches the detail either
 * by id, which costs a request, or as an item shared with its owner's cache, which does not.
 * Changes made on these screens are announced through global parameters, and tests read those to
 * see what the screens below would learn. Because the parameters outlive a screen, a test that
 * sets them may have to remove them at its end.
 */
#include "tests/features/moments/MomentsScreenFixture.h"

#include "features/moments/screens/vqMomentsBackground.h"
#include "features/moments/screens/vqMomentsComment.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "engine/core/CCFileUtils.h"
#include "ui/widgets/content/CLCEdit.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using moments_test::kFriend;
using moments_test::kViewer;
using moments_test::MomentsScreenFixture;
using moments_test::PostEntry;

class MomentsDetailTest : public MomentsScreenFixture {
protected:
    // The detail pushed over the running scene, its post answered.
    vqMomentsDetail* openDetail(int postId) {
        // The scene comes with the detail as its first child, and the cast relies on that order. A
        // missing scene is reported with EXPECT because an ASSERT cannot be used in a function
        // that returns a value.
        cocos2d::CCScene* scene = vqMomentsDetail::scene(postId);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* detail = static_cast<vqMomentsDetail*>(scene->getChildren()->objectAtIndex(0));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // A pushed scene takes over on a later frame, so frames run before the wait for loading to
        // end.
        harness.steps(2, 0);
        waitFor([&] { return !detail->IsLoading(); });
        settle();
        return detail;
    }
};

TEST_F(MomentsDetailTest, APostLoadedByIdShowsOnlyThatPostOrTellsItIsGone) {
    ASSERT_NO_FATAL_FAILURE(start());
    runScene();
    const std::string seven = PostEntry(7, kFriend, "Seven");
    const std::string five = PostEntry(5, kFriend, "Five");
    // Post 5 is asked for each time. It is picked out even when post 7 comes first in the list. A
    // reply without a list tells that the post is deleted, while an empty list and a refused reply
    // show neither a cell nor a box, the latter although post 5 is in it.
    const struct {
        const char* what;
        std::string reply;
        int shown;  // 0: no cell
        bool box;
    } cases[] = {
        {"posts 7 and 5", R"({"result":0,"data":[)" + seven + "," + five + "]}", 5, false},
        {"an empty list", R"({"result":0,"data":[]})", 0, false},
        {"no list", R"({"result":0})", 0, true},
        {"a refused reply", R"({"result":2,"data":[)" + five + "]}", 0, false},
    };
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            getReply = c.reply;
        }
        dialogs.boxes.clear();
        // Each round pushes one more detail on top of the last, and the request record keeps
        // growing, so the round is measured from here.
        const size_t before = requestsTo("/rest/sns/gsns.ashx");
        vqMomentsDetail* detail = openDetail(5);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(requestsTo("/rest/sns/gsns.ashx"), before + 1) << c.what;
        EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx").back().queryValue("sns_id"), "5") << c.what;
        EXPECT_EQ(detail->GetCell() ? detail->GetCell()->GetPostId() : 0, c.shown) << c.what;
        EXPECT_EQ(dialogs.boxTexts(), c.box ? std::vector<std::string>{"Deleted"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(MomentsDetailTest, AHandedOverPostIsShownWithoutARequestAndChangedInItsOwnersCache) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    // Taken after the feed has loaded, so any request the detail made for the post would raise it.
    const size_t pages = requestsTo("/rest/sns/gsns.ashx");
    vqMomentsPostCache::Item item = feed->GetCache()->Items().front();
    vqMomentsDetail* detail = vqMomentsDetail::create();
    ASSERT_NE(detail, nullptr);
    // The post is set before the screen is shown; with it in hand, the detail has nothing to load.
    detail->SetPost(item, feed->GetCache());
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
    harness.steps(3, 0);
    settle();
    EXPECT_EQ(requestsTo("/rest/sns/gsns.ashx"), pages);
    ASSERT_NE(detail->GetCell(), nullptr);
    // Compares pointers. Because both screens hold one item, the like made here appears in the
    // feed's item, as the wait below checks.
    EXPECT_EQ(detail->GetCell()->GetItem(), item) << "the same item, not a copy";
    detail->GetCell()->onLikeClicked();
    waitFor([&] { return item->getInt("likes", 0) == 1; });
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), GlobalParamInt(1)) << "the detail announces it";
}

TEST_F(MomentsDetailTest, DeletingThePostHereClosesTheScreenAndAnnouncesTheDeletion) {
    posts = {PostEntry(8, kViewer, "Mine")};
    ASSERT_NO_FATAL_FAILURE(start());
    runScene();
    cocos2d::CCScene* below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    vqMomentsDetail* detail = openDetail(8);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetCell(), nullptr);
    // The screen closes itself after the deletion, which drops the scene's hold on it. This extra
    // reference keeps the pointer usable for the checks that follow, and release() below gives it
    // back.
    detail->retain();
    detail->GetCell()->confirmDeletePost();
    dialogs.press(vqAnswers::kOk);
    waitFor([&] { return GetGlobalParam(vqMomentsCell::kDeleteParam) != nullptr; });
    // The director changes scenes between frames, so the screen below is running only after some
    // steps.
    harness.steps(3, 0);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kDeleteParam), GlobalParamInt(8));
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), GlobalParamInt(1));
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), detail->getParent());
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), below);
    detail->release();
    // Global parameters outlast the test. Left in place, they would break tests that expect these
    // names to be unset.
    RemoveGlobalParam(vqMomentsCell::kDeleteParam);
    RemoveGlobalParam(vqMomentsCell::kUpdateParam);
}

TEST_F(MomentsDetailTest, TheHeaderOutsideTheListShowsTheBackgroundAndInsideItShowsNone) {
    ASSERT_NO_FATAL_FAILURE(start());
    runScene();
    vqMomentsDetail* shipped = openDetail(3);
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->HasHeader());
    ASSERT_NE(shipped->GetBackground(), nullptr);
    EXPECT_EQ(shipped->GetBackground()->GetDefaultPicture(), "ui/Moments/background.png");

    // A layout that puts the header in the list, from a folder of its own.
    const std::string root = harness.home().root().string() + "/layouts/";
    // The fixture file is found from the source folder named in the environment, or from the
    // current directory when the variable is not set.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    const std::string fixture =
        std::string(source ? source : ".") + "/tests/features/moments/fixtures/circle_header_in_list.json";
    // copy_file() does not create folders, so the target's folder has to exist first.
    std::filesystem::create_directories(root + "ui/Moments");
    std::filesystem::copy_file(fixture, root + vqMomentsTemplates::kLayout);
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::string shippedRoot = files->getResourceRootPath();
    // The resource root is switched only while the second detail is opened, and put back before
    // the first ASSERT, which could otherwise leave the test with the wrong root still set.
    files->setResourceRootPath(root);
    vqMomentsDetail* inList = openDetail(3);
    files->setResourceRootPath(shippedRoot);
    ASSERT_NE(inList, nullptr);
    EXPECT_FALSE(inList->HasHeader());
    EXPECT_EQ(inList->GetBackground(), nullptr) << "no header, no background to change";
    // The header is not merely unused in this layout: its row is taken out of the list as well.
    EXPECT_EQ(inList->GetList()->FindRow("Panel_bj"), nullptr);
}

TEST_F(MomentsDetailTest, TheCommentScreenSendsAnyNonEmptyTextAndCountsIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A bare item with just the post and author ids is enough for this screen. It has no comment
    // count, which lets the test see when one is first written.
    auto item = std::make_shared<vqJson>();
    item->setInt("mid", 7);
    item->setInt("uid", kFriend);
    runScene();
    vqMomentsComment* screen = vqMomentsComment::create();
    ASSERT_NE(screen, nullptr);
    screen->SetPost(item);
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    harness.steps(3, 0);
    EXPECT_EQ(screen->GetInput()->maxTextCount, vqMomentsComment::kMostCharacters);
    // The input is still empty here, so a box appears and nothing is sent; the total of two
    // requests at the end confirms it.
    screen->send();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Write something"});
    {
        std::lock_guard<std::mutex> lock(mutex);
        addReply = R"({"result":5,"msg":"Not now"})";
    }
    // A single character is enough on this screen, unlike the input in a cell, which asks for at
    // least 4.
    screen->GetInput()->SetText("!");
    screen->send();
    waitFor([&] { return requestsTo("/rest/sns/addcomment.ashx") == 1; });
    settle();
    EXPECT_EQ(screen->GetInput()->GetText(), std::string("!")) << "a refused comment keeps its text";
    // Asks for the node without creating it. Reading the number with a default of 0 could not tell
    // a missing count from a stored zero.
    EXPECT_FALSE(item->findNode("cnt_comment", false));
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), screen->getParent());
    {
        std::lock_guard<std::mutex> lock(mutex);
        addReply = R"({"result":0})";
    }
    // Sends again without typing, which works only because the refused text was kept. The missing
    // count is treated as 0 and becomes 1.
    screen->send();
    waitFor([&] { return item->getInt("cnt_comment", 0) == 1; });
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/rest/sns/addcomment.ashx");
    // One refused and one accepted request; the click on an empty input left no trace.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].formValue("cont"), "!");
    EXPECT_EQ(sent[1].formValue("to_user_id"), std::to_string(kFriend));
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), GlobalParamInt(1));
    RemoveGlobalParam(vqMomentsCell::kUpdateParam);
}

// The three screens in a landscape window, from their landscape layouts.
class MomentsLandscape : public MomentsScreenFixture {
protected:
    MomentsLandscape() : MomentsScreenFixture(cocos2d::CCSize(1920, 1080)) {}
};

TEST_F(MomentsLandscape, TheFeedTheDetailAndTheCommentScreenFindTheirWidgetsInAWideWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqMomentsScene* feed = openFeed();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(postIdsOf(feed).size(), 5u);
    const cocos2d::CCRect list = feed->GetList()->boundingBox();
    // The list must lie within the 1920 wide window and be narrower than it, so posts are not
    // stretched over the full width.
    EXPECT_GE(list.getMinX(), 0);
    EXPECT_LE(list.getMaxX(), 1920);
    EXPECT_LT(list.size.width, 1920) << "the posts keep a readable column";
    ASSERT_NE(feed->GetBackground(), nullptr);
    click(CLCBase::AsControl(named("huanbeijing", feed)));
    ASSERT_NE(feed->GetBackground()->GetPopup(), nullptr);
    // The space inside the name is part of it; the lookup goes by the exact name in the layout.
    EXPECT_NE(feed->GetBackground()->GetPopup()->FindByName("Button_ default"), nullptr);
    feed->keyBackClicked();

    // Repeats the steps for opening a detail by id, since that helper belongs to the other test
    // class.
    cocos2d::CCScene* scene = vqMomentsDetail::scene(100);
    ASSERT_NE(scene, nullptr);
    auto* detail = static_cast<vqMomentsDetail*>(scene->getChildren()->objectAtIndex(0));
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2, 0);
    waitFor([&] { return !detail->IsLoading(); });
    EXPECT_TRUE(detail->HasHeader());
    ASSERT_NE(detail->GetCell(), nullptr);
    EXPECT_EQ(detail->GetCell()->GetPostId(), 100);

    // This screen is only created, not pushed: its input has to be found in the layout by the time
    // create() returns.
    vqMomentsComment* comment = vqMomentsComment::create();
    ASSERT_NE(comment, nullptr);
    EXPECT_NE(comment->GetInput(), nullptr);
}

}  // namespace
