/*
 * Opens the moments screens one above the other in a portrait and in a landscape window and checks
 * that pop-ups and lists do not reach past the left or right edge. The window size is the test
 * parameter and goes to the fixture's constructor, so it holds before the first screen is built.
 * Each scene is pushed and stepped, and its screen is then taken from the scene's user data.
 */
#include "features/moments/screens/vqMomentsMessage.h"
#include "features/moments/screens/vqMomentsPersonPage.h"
#include "features/moments/screens/vqMomentsPublish.h"
#include "features/moments/screens/vqMomentsShare.h"
#include "features/moments/screens/vqMomentsToolbar.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "tests/features/moments/MomentsScreenFixture.h"

namespace moments_test {
namespace {

// The screens of the notices, publishing, the person page, sharing and the photo bar in a tall and a wide
// window: each finds every widget it looks up, and its pop-ups and lists stay within the window's width.
class MomentsWindowSizes : public MomentsScreenFixture, public ::testing::WithParamInterface<cocos2d::CCSize> {
protected:
    MomentsWindowSizes() : MomentsScreenFixture(GetParam()) {}
    // Shows the scene for two frames and returns its screen, or null when there is no scene or the
    // screen is of another type. The user data is an untyped pointer, so it is first cast to
    // CCObject, which the dynamic cast needs.
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2, 0);
        return dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    }
    // Compares the box in the coordinates of the control's parent. A null control ends only this
    // helper, not the test that called it.
    void expectWithin(CLCBase* control) {
        ASSERT_NE(control, nullptr);
        const cocos2d::CCRect box = control->boundingBox();
        EXPECT_GE(box.getMinX(), 0) << control->name;
        EXPECT_LE(box.getMaxX(), GetParam().width) << control->name;
    }
};

TEST_P(MomentsWindowSizes, EachScreenFindsItsWidgetsAndItsPopupsFitTheWindow) {
    ASSERT_NO_FATAL_FAILURE(start());
    // An empty scene lies at the bottom, so that the pushed screens have a running scene below
    // them.
    runScene(cocos2d::CCScene::create());
    // The publishing scene gets the address of this variable, so it has to live as long as the
    // screens do.
    char refresh = 0;
    auto* publish = push<vqMomentsPublish>(vqMomentsPublish::scene(&refresh));
    ASSERT_NE(publish, nullptr);
    publish->OpenAddPicture();
    expectWithin(publish->GetAddPopup());
    EXPECT_NE(publish->GetAddPopup()->FindByName("Button_connect"), nullptr);

    auto* notices = push<vqMomentsMessage>(vqMomentsMessage::scene(0));
    ASSERT_NE(notices, nullptr);
    notices->openClear();
    expectWithin(notices->GetClearPopup());
    expectWithin(notices->GetList());

    auto* page = push<vqMomentsPersonPage>(vqMomentsPersonPage::scene(kViewer));
    ASSERT_NE(page, nullptr);
    // The list is measured once the page's request is over, when its rows are laid out.
    waitFor([&] { return !page->IsBusy(); });
    settle();
    EXPECT_EQ(page->GetHeaderRows(), 3);
    expectWithin(page->GetList());
    page->openMore();
    expectWithin(page->GetMorePopup());

    vqJson share;
    share.setInt("type", 4);
    share.setStdString("url", "https://example.org/");
    ASSERT_NE(push<vqMomentsShare>(vqMomentsShare::scene(&share)), nullptr);

    vqJson entry;
    ASSERT_TRUE(entry.parse(PostEntry(5, kFriend, "Snow", "a.jpg,64,48").c_str()));
    vqMomentsToolbar* bar = vqMomentsToolbar::create(vqMomentsPostCache::Item(vqMomentsPost::FromEntry(&entry).release()),
                                                     std::make_shared<vqMomentsPostCache>());
    ASSERT_NE(bar, nullptr);
    // The bar is in no scene here, so its panel is measured by content size and not by position.
    EXPECT_LE(bar->GetPanel()->getContentSize().width, GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, MomentsWindowSizes,
                         ::testing::Values(cocos2d::CCSize(1080, 1920), cocos2d::CCSize(1920, 1080)));

}  // namespace
}  // namespace moments_test
