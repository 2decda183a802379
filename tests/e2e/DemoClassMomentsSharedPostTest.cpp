/*
 * Opens a post on its own page from the photo feed and checks that the page shows the same post,
 * with as many pictures, as the feed cell it came from. The feed has to be filled before the tile
 * is tapped, and the page fills its cell some frames after it opens.
 */
#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/zones/vqZoneList.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

namespace {

// A post's own page, opened from its last picture tile in the feed, against the demo platform.
class DemoClassMomentsSharedPost : public vqtest::DemoClassMomentsShell {};

TEST_F(DemoClassMomentsSharedPost, ThePostsLastPictureTileOpensThePostByItself) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);
    feed->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(feed).size() == 5; }));
    ASSERT_TRUE(settle());
    vqClassMomentsCell* many = cells(feed)[2];
    ASSERT_EQ(12u, many->GetPictures().size());
    many->onPictureTapped(vqClassMomentsCell::kStackTile);
    harness.step();
    // The user data is an untyped pointer, so it is cast to CCObject first; the dynamic cast then
    // gives null if another kind of screen is running.
    auto* page = dynamic_cast<vqClassMomentsShareScene*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->cell() != nullptr; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(many->GetRowId(), page->cell()->GetRowId());
    EXPECT_EQ(12u, page->cell()->GetPictures().size());
    EXPECT_TRUE(recordedDialogs.boxTexts().empty());
}

}  // namespace
