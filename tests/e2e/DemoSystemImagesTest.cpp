#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CTouchClearMsg.h"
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

    CSelectSysImg* openPicker() {
        cocos2d::CCScene* holder = CSelectSysImg::scene();
        if (!holder)
            return nullptr;
        harness.director().pushScene(holder);
        auto* picker = static_cast<CSelectSysImg*>(holder->getUserData());
        EXPECT_TRUE(harness.stepUntil([&] { return picker->GetPageCount() > 0; }));
        harness.step();
        return picker;
    }
    static std::vector<std::string> shownImages(CSelectSysImgView* page) {
        std::vector<std::string> shown;
        for (unsigned i = 0; i < page->GetItems()->count(); ++i)
            shown.push_back(CSelectSysImgView::ImageOf(
                                static_cast<cocos2d::CCNode*>(page->GetItems()->objectAtIndex(i)))->imagePath);
        return shown;
    }
    cocos2d::CCNode* item(CSelectSysImgView* page, unsigned i) {
        return static_cast<cocos2d::CCNode*>(page->GetItems()->objectAtIndex(i));
    }
    CSelectSysImgView* page(CSelectSysImg* picker, int index) {
        picker->SelectPage(index);
        harness.step();
        return dynamic_cast<CSelectSysImgView*>(picker->GetPageByType(index));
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

// A list editor moves a picture to another category and sends the list: the platform keeps it and every
// picker shows it from then on.
TEST_F(DemoSystemImages, AnEditorsChangedListIsWhatThePlatformKeeps) {
    vqtest::LoginSessionStores stores;
    installTextTables(R"({"MsgStrings":{"msg_selectsysimg_clip":"Cut the picture?"}})");
    ASSERT_TRUE(signIn("pupil29", "pupil123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return GetSessionUserServices().GetFirstPowerZone(CSelectSysImg::kEditorApp) == 0; }));
    CSelectSysImg* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsEditor());
    CSelectSysImgView* school = page(picker, 0);
    ASSERT_NE(school, nullptr);
    const std::string logo = platform.baseUrl() + "/rest/dl/school-logo";
    ASSERT_EQ(shownImages(school), std::vector<std::string>{logo});
    school->RunAction(vqStoredListPage::Action::Cut, item(school, 0));
    CTouchClearMsg* question = nullptr;
    cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
            question = box;
    ASSERT_NE(question, nullptr);
    question->OnButton(question->GetButton(CTouchClearMsg::kOk), cocos2d::ui::TOUCH_EVENT_ENDED);
    CSelectSysImgView* banners = page(picker, 1);
    ASSERT_NE(banners, nullptr);
    std::vector<std::string> expected = shownImages(banners);
    ASSERT_FALSE(expected.empty());
    banners->RunAction(vqStoredListPage::Action::Paste, item(banners, 0));
    expected.insert(expected.begin(), logo);
    EXPECT_EQ(shownImages(banners), expected);

    picker->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // Read again once stored: the pages are made anew from what the platform keeps, the one left last
    // shown first and the other not made until it is chosen.
    ASSERT_TRUE(harness.stepUntil([&] {
        return picker->GetPageCount() == 2 && !picker->GetPageByType(0) && picker->GetPageByType(1);
    }));
    harness.step();
    EXPECT_TRUE(page(picker, 0)->GetItems()->count() == 0);
    CSelectSysImgView* reread = page(picker, 1);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(shownImages(reread), expected);
    // The item the pickers never showed is kept as it was read.
    EXPECT_NE(dbValue("SELECT value FROM kv WHERE app_id = 11 AND key = 'SysImg_List'", {}).find("/etc/passwd"),
              std::string::npos);
}

}  // namespace
