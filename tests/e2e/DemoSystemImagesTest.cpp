#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/FakeDownloadImageNodes.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/edit/CSelectSysImg.h"
#include "ui/scene/edit/CSelectSysImgView.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The system-picture picker reading the list the platform keeps in its key-value store, through the real
// application object and its API client; the picture nodes stand in for the transfers.
class DemoSystemImages : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    void TearDown() override {
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.steps(2);
    }

    vqtest::FakeDownloadImageNodes nodes;
};

TEST_F(DemoSystemImages, ThePickerShowsTheCategoriesAndPicturesThePlatformKeeps) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    cocos2d::CCScene* holder = CSelectSysImg::scene();
    ASSERT_NE(holder, nullptr);
    harness.director().pushScene(holder);
    auto* picker = static_cast<CSelectSysImg*>(holder->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetPageCount() > 0; }));
    harness.step();
    EXPECT_EQ(picker->GetPageCount(), 2);
    auto* page = dynamic_cast<CSelectSysImgView*>(picker->GetPageByType(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "School");
    // The stored item naming a file of this computer is not shown.
    std::vector<std::string> shown;
    for (unsigned i = 0; i < page->GetItems()->count(); ++i)
        shown.push_back(CSelectSysImgView::ImageOf(
                            static_cast<cocos2d::CCNode*>(page->GetItems()->objectAtIndex(i)))->imagePath);
    EXPECT_EQ(shown, std::vector<std::string>{platform.baseUrl() + "/rest/dl/school-logo"});
}

}  // namespace
