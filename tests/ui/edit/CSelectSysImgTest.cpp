#include "ui/scene/edit/CSelectSysImg.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "tests/ui/edit/StoredListApp.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/edit/CSelectSysImgView.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

class Editor : public vqSessionUserServices {
public:
    int GetFirstPowerZone(int appId) override { return appId == 11 ? 0 : -1; }
};

// The screen that opened the picker: what it was handed.
class Caller : public CEasyScene {
public:
    CREATE_FUNC(Caller);
    void OnReturnFile(const char* path, int width, int height) override {
        returned.push_back(std::string(path) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::vector<std::string> returned;
};

const char* const kList = R"({"list":[
    {"name":"Animals","list":[{"type":23,"image":"https://cdn.test/cat.png","w":400,"h":300},
                              {"type":23,"image":"https://cdn.test/dog.png","w":400,"h":400},
                              {"type":23,"image":"/home/someone/secret.png","w":400,"h":400},
                              "junk", {"type":23,"image":"https://cdn.test/bad.png","w":0,"h":10}]},
    {"name":"","list":[{"type":23,"image":"https://cdn.test/hidden.png","w":10,"h":10}]},
    {"list":[]},
    {"name":"Plants","list":[{"type":23,"image":"https://cdn.test/tree.png","w":200,"h":300}]}]})";

class SystemImages : public EditSceneTest {
protected:
    void SetUp() override {
        EditSceneTest::SetUp();
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        caller = Caller::create();
        own->addChild(caller);
        harness.director().pushScene(own);
        harness.step();
    }
    CSelectSysImg* OpenPicker() {
        cocos2d::CCScene* holder = CSelectSysImg::scene();
        if (!holder)
            return nullptr;
        harness.director().pushScene(holder);
        harness.step();
        return static_cast<CSelectSysImg*>(holder->getUserData());
    }
    CSelectSysImgView* Page(CSelectSysImg* picker) {
        return dynamic_cast<CSelectSysImgView*>(picker->GetPageByType(0));
    }
    static void TapOk(CSelectSysImg* picker) {
        picker->OnHeaderButton(CLCMultiNodeButton::kEventTapped, TappedRow(CSelectSysImg::kOk), nullptr, nullptr);
    }
    static cocos2d::CCNode* Frame(CSelectSysImgView* page, unsigned i) {
        return static_cast<cocos2d::CCNode*>(page->GetFrames()->objectAtIndex(i));
    }

    StoreApp store;
    vqtest::ScopedService<vqAppServices> storeRegistration{&store};
    Caller* caller = nullptr;
};

TEST_F(SystemImages, EachNamedCategoryBecomesAPageOfItsPlatformPictures) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(store.asked, std::vector<std::string>{"SysImg_List"});
    EXPECT_EQ(picker->GetPageCount(), 0);
    store.Answer(0, kList);
    harness.step();
    ASSERT_EQ(picker->GetPageCount(), 2);
    CSelectSysImgView* page = Page(picker);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Animals");
    // The local path of the stored list and the picture without a size are left out.
    ASSERT_EQ(page->GetFrames()->count(), 2u);
    EXPECT_EQ(CSelectSysImgView::ImageOf(Frame(page, 1))->imagePath, "https://cdn.test/dog.png");
    EXPECT_EQ(page->GetCellCount(), 1);
}

TEST_F(SystemImages, AFailedReadLeavesNoPages) {
    for (const auto& [result, text] : std::vector<std::pair<int, const char*>>{
             {-1, kList}, {0, ""}, {0, "{\"list\":"}, {0, "[1,2]"}}) {
        SCOPED_TRACE(text);
        CSelectSysImg* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        store.Answer(result, text);
        harness.step();
        EXPECT_EQ(picker->GetPageCount(), 0);
        picker->OnBackButton(nullptr, 2);
        harness.steps(2);
        EXPECT_EQ(CEasyScene::GetCurrentScene(), caller);
    }
}

TEST_F(SystemImages, OnlyEditorsGetTheSendButton) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->IsEditor());
    EXPECT_EQ(std::count(picker->buttonOrder.begin(), picker->buttonOrder.end(), CCommonScene::kSend), 0);
    store.Answer(0, kList);
    picker->OnBackButton(nullptr, 2);
    harness.steps(2);
    Editor editor;
    vqtest::ScopedService<vqSessionUserServices> editorRegistration{&editor};
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsEditor());
    EXPECT_EQ(std::count(picker->buttonOrder.begin(), picker->buttonOrder.end(), CCommonScene::kSend), 1);
    store.Answer(0, kList);
}

// A tap frames a picture and a second unframes it; OK hands on only a picture whose copy is here.
TEST_F(SystemImages, OkHandsTheChosenDownloadedPictureToTheCaller) {
    CSelectSysImg* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    store.Answer(0, kList);
    harness.step();
    CSelectSysImgView* page = Page(picker);
    ASSERT_NE(page, nullptr);
    auto* cat = static_cast<cocos2d::CCLayerColor*>(Frame(page, 0));
    auto* dog = static_cast<cocos2d::CCLayerColor*>(Frame(page, 1));
    TapOk(picker);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker);
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(cat), nullptr, nullptr);
    EXPECT_EQ(cat->getOpacity(), 255);
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(dog), nullptr, nullptr);
    EXPECT_EQ(cat->getOpacity(), 0);
    EXPECT_EQ(dog->getOpacity(), 255);
    page->OnItemEvent(CLCBase::kEventImageTouch, CSelectSysImgView::ImageOf(dog), nullptr, nullptr);
    EXPECT_EQ(dog->getOpacity(), 0);
    EXPECT_EQ(picker->GetSelectedFrame(), nullptr);

    picker->ToggleImage(dog);
    TapOk(picker);  // not downloaded yet
    harness.step();
    EXPECT_EQ(CEasyScene::GetCurrentScene(), picker);
    EXPECT_TRUE(caller->returned.empty());
    store.cached["https://cdn.test/dog.png"] = WritePicture("dog.png", 40, 40);
    TapOk(picker);
    harness.steps(2);
    EXPECT_EQ(caller->returned, std::vector<std::string>{"https://cdn.test/dog.png 400x400"});
    EXPECT_EQ(CEasyScene::GetCurrentScene(), caller);
}

}  // namespace
