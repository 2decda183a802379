/*
 * Checks the bar shown under a moments picture: its like and comment counts, its text, its like
 * button and its part in closing the viewer of a deleted post. Posts are built as JSON entries and
 * wrapped in cache items, or served to a person page that makes the bar itself. Clicks go through
 * the fixture's server and dialogs, and the screens tell each other of changes through global
 * parameters that outlive a single test. Replies arrive over several frames, so a test waits for a
 * request or a changed value before it compares.
 */
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsPersonPage.h"
#include "features/moments/screens/vqMomentsToolbar.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/moments/MomentsScreenFixture.h"
#include "ui/widgets/controls/CLCText.h"

namespace moments_test {
namespace {

// Builds a record the way a list reply would. FromEntry gives up its pointer through release(),
// and the returned item takes over the ownership. Text that does not parse is only recorded as a
// failure, and the build goes on.
vqMomentsPostCache::Item ItemOf(const std::string& entryText) {
    vqJson entry;
    EXPECT_TRUE(entry.parse(entryText.c_str()));
    return vqMomentsPostCache::Item(vqMomentsPost::FromEntry(&entry).release());
}

class MomentsToolbarTest : public MomentsScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start()); }
    void TearDown() override {
        // Both parameters are global: the like test leaves the update one set and the viewer test
        // sets the delete one, so either would reach the next test's screens.
        RemoveGlobalParam(vqMomentsCell::kDeleteParam);
        RemoveGlobalParam(vqMomentsCell::kUpdateParam);
    }
    std::shared_ptr<vqMomentsPostCache> cache = std::make_shared<vqMomentsPostCache>();
};

TEST_F(MomentsToolbarTest, CountsShowUpTo999PlusAndThePicturePostsText) {
    // The limit lies between 999, shown as it is, and 1000, shown as "999+". A count of 0 gives an
    // empty label, not "0". The link post keeps its title inside "extra", so the bar's text stays
    // empty for it.
    struct Case {
        int likes, comments;
        bool link;
        const char* likesShown;
        const char* commentsShown;
        const char* text;
    } cases[] = {
        {1000, 3, false, "999+", "3", "Snow"},
        {999, 1000, false, "999", "999+", "Snow"},
        {0, 0, false, "", "", "Snow"},
        {2, 0, true, "2", "", ""},
    };
    for (const Case& c : cases) {
        vqMomentsPostCache::Item item =
            c.link ? ItemOf(R"({"sns_id":5,"user_id":3002,"sns_type":4,"in_time":1700000000,)"
                            R"("sns_cont":"{\"extra\":{\"name\":\"p.png\",\"title\":\"T\",\"key\":\"k\"}}"})")
                   : ItemOf(PostEntry(5, kFriend, "Snow", "a.jpg,64,48"));
        ASSERT_NE(item, nullptr);
        item->setInt("likes", c.likes);
        item->setInt("cnt_comment", c.comments);
        vqMomentsToolbar* bar = vqMomentsToolbar::create(item, cache);
        ASSERT_NE(bar, nullptr);
        bar->updateCounts();
        EXPECT_EQ(bar->GetLikes()->text, c.likesShown) << c.likes;
        EXPECT_EQ(bar->GetComments()->text, c.commentsShown) << c.comments;
        EXPECT_EQ(bar->GetText()->text, c.text);
    }
}

// A like that reaches 1000 shows the count itself and tells the other screens.
TEST_F(MomentsToolbarTest, ALikeShowsItsCountAndAnnouncesTheChange) {
    vqMomentsPostCache::Item item = ItemOf(PostEntry(5, kFriend, "Snow", "a.jpg,64,48"));
    // One below the limit, so that a single like crosses it: 999 + 1 gives the label "1000", where
    // updateCounts alone would show "999+".
    item->setInt("likes", 999);
    cocos2d::CCScene* scene = runScene();
    vqMomentsToolbar* bar = vqMomentsToolbar::create(item, cache);
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    bar->updateCounts();
    click(bar->GetPanel()->FindByName("Button_praise"));
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("/rest/sns/good.ashx").size() == 1; }));
    EXPECT_EQ(server.requestsTo("/rest/sns/good.ashx")[0].formValue("act"), "1");
    // The request being sent is not enough; the count changes later, so the test waits for the
    // item itself before it reads the label.
    ASSERT_TRUE(waitFor([&] { return item->getInt("likes", 0) == 1000; }));
    settle();
    EXPECT_EQ(bar->GetLikes()->text, "1000");
    // Index 0 means that the viewer now stands first among the post's likers.
    EXPECT_EQ(vqMomentsPost::LikerIndex(item.get(), kViewer), 0);
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), GlobalParamInt(1));

    // The viewer already likes the post, so the same button now asks to take the like back, and
    // result 2 refuses it.
    replies["/rest/sns/good.ashx"] = R"({"result":2,"msg":"No"})";
    click(bar->GetPanel()->FindByName("Button_praise"));
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("/rest/sns/good.ashx").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return !dialogs.boxes.empty() && dialogs.boxTexts().back() == "Like failed"; }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_EQ(item->getInt("likes", 0), 1000) << "a refused unlike changes nothing";
}

// A person-page picture opens the viewer with the post's bar; the post deleted in its detail closes the
// viewer when it is back, without reading the post.
TEST_F(MomentsToolbarTest, APersonPagePictureCarriesTheBarThatClosesTheViewerOfADeletedPost) {
    posts = {PostEntry(9, kFriend, "Six", "a.jpg,64,48|b.jpg,64,48")};
    cocos2d::CCScene* scene = vqMomentsPersonPage::scene(kFriend);
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    auto* page = dynamic_cast<vqMomentsPersonPage*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    waitFor([&] { return !page->IsBusy(); });
    settle();
    std::vector<vqMomentsCell*> cells = cellsOf(page->GetList());
    ASSERT_EQ(cells.size(), 1u);
    // The second tile is tapped, though the bar belongs to the post as a whole and shows its text
    // for either picture.
    tap(cells[0]->GetPictureTiles()[1]);
    ASSERT_EQ(viewer.panels.size(), 1u);
    auto* bar = dynamic_cast<vqMomentsToolbar*>(viewer.panels[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetText()->text, "Six");

    // An empty scene plays the viewer. The stack is then person page, viewer, and after the click
    // the post's detail; popping the detail brings the viewer back on top.
    cocos2d::CCScene* shownViewer = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->pushScene(shownViewer);
    harness.steps(2, 0);
    click(bar->GetPanel()->FindByName("Button_check"));
    harness.steps(2, 0);
    cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(dynamic_cast<vqMomentsDetail*>(static_cast<cocos2d::CCObject*>(top->getUserData())), nullptr);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2, 0);

    // The parameter carries the id of the deleted post, 9. It must be set before the bar joins the
    // running scene, since the bar is expected to react within the two steps after that.
    SetGlobalParam(vqMomentsCell::kDeleteParam, GlobalParamInt(9));
    shownViewer->addChild(bar);
    harness.steps(2, 0);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), scene) << "the viewer closed";
}

}  // namespace
}  // namespace moments_test
