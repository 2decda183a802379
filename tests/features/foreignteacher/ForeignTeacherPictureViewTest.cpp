/*
 * Opens the picture screen on lists of addresses and checks its rows, its counter label and its
 * empty panel. SetUp signs a pupil in and runs a scene, open() puts the screen up, and named() and
 * list() reach its controls. No picture is downloaded for the measurement: the test gives the
 * image control a local file and calls onPictureLoaded itself. TearDown empties the shared error
 * texts, which outlive a single test.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherPictureViewScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Screen = vqForeignTeacherPictureViewScene;

class ForeignTeacherPictureView : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001)));
        runScene();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    Screen* open(const std::vector<std::string>& urls) {
        Screen::Open(urls);
        // Open returns nothing and the director changes scenes as it steps, so the screen is
        // looked up only after stepping. Another kind of screen gives null.
        harness.steps(2);
        return dynamic_cast<Screen*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    CLCListView* list() { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named("ListView_11"))); }

    // Members are destroyed in reverse order, so the app goes before the server it was started
    // with.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// One row a non-empty address; a picture of 320 x 280 shown 600 wide makes its row 525 plus the template's
// margin, measured once.
TEST_F(ForeignTeacherPictureView, ARowTakesTheHeightOfItsPictureOnce) {
    Screen* screen = open({"https://example.org/a.png", "", "https://example.org/b.png"});
    ASSERT_NE(screen, nullptr);
    CLCListView* rows = list();
    ASSERT_EQ(rows->GetCellCount(), 2);
    EXPECT_EQ(static_cast<CLCText*>(CLCBase::AsControl(named("Label_31")))->text, "1/2");
    auto* first = dynamic_cast<Screen::Cell*>(rows->GetCellAt(0));
    CLCBase* row = CLCBase::AsControl(rows->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    auto* picture = dynamic_cast<CLCImage*>(row->FindByName("Image_78"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path, "https://example.org/a.png") << "the row asks its picture";
    // Taken before the picture is resized, while both heights still belong to the same layout.
    const float margin = row->getContentSize().height - picture->getContentSize().height;
    picture->setContentSize(cocos2d::CCSize(600, picture->getContentSize().height));
    picture->SetImageFile("ui/ForeignTeacher/cover.png");
    ASSERT_FLOAT_EQ(picture->GetImageSize().width, 320);
    screen->onPictureLoaded(vqForeignTeacherBaseScene::kPictureArrived, picture, nullptr, first);
    EXPECT_EQ(first->height, static_cast<int>(525 + margin));
    EXPECT_FLOAT_EQ(screen->GetCellHeight(first), static_cast<int>(525 + margin));

    // Measuring again at this width would give 280 * 300 / 320 = 262.5 plus the margin, so an
    // unchanged 525 shows that nothing was measured.
    picture->setContentSize(cocos2d::CCSize(300, 100));
    screen->onPictureLoaded(vqForeignTeacherBaseScene::kPictureArrived, picture, nullptr, first);
    EXPECT_EQ(first->height, static_cast<int>(525 + margin)) << "measured once";
}

// No pictures: the empty panel.
TEST_F(ForeignTeacherPictureView, NoPicturesShowTheEmptyPanel) {
    ASSERT_NE(open({"", ""}), nullptr);
    EXPECT_TRUE(named("Panel_5")->isVisible());
    EXPECT_FALSE(list()->isVisible());
}

}  // namespace
