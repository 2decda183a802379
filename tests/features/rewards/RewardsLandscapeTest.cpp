#include "tests/features/rewards/RewardsFixture.h"

#include "features/rewards/pickers/vqSelectUserScene.h"
#include "features/rewards/present/vqPresentFlowerScene.h"
#include "features/rewards/stars/vqRedStarListScene.h"
#include "features/rewards/tasks/CTaskList.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An opener of both the picker and the giving screen with an empty choice.
class Opener : public cocos2d::CCObject, public vqSelectUserOpener, public vqPresentFlowerOpener {
public:
    int GetPickerSourceKind() override { return kPlainPick; }
    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int) override {
        auto param = std::make_unique<vqSelectUserParam>();
        param->selectedIds = &selected;
        param->candidates = &candidates;
        return param;
    }
    std::unique_ptr<vqPresentFlowerParam> CreatePresentParam() override {
        auto param = std::make_unique<vqPresentFlowerParam>();
        param->selectedIds = &selected;
        param->candidates = &candidates;
        return param;
    }
    std::vector<int> selected;
    std::vector<vqSelectUserItem> candidates;
};

// The screens' layouts hold on a landscape window too: each screen is made and its list lies in the window.
class RewardsLandscape : public rewards_test::RewardsFixture {
protected:
    RewardsLandscape() : RewardsFixture(cocos2d::CCSize(1920, 1080)) {}
    ~RewardsLandscape() override {
        if (opener)
            opener->release();
    }
    void expectInWindow(cocos2d::CCNode* node, const char* what) {
        ASSERT_NE(node, nullptr) << what;
        const cocos2d::CCPoint origin = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCSize window = harness.director().getWinSize();
        EXPECT_GE(origin.x, -1) << what;
        EXPECT_GE(origin.y, -1) << what;
        EXPECT_LE(origin.x, window.width) << what;
        EXPECT_LE(origin.y, window.height) << what;
    }
    Opener* opener = new Opener();
};

TEST_F(RewardsLandscape, ThePickersGivingStarsAndTaskScreensAreMade) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    opener->candidates.resize(1);
    opener->candidates[0].userId = 2001;
    opener->candidates[0].name = "Amy";
    const std::vector<std::pair<const char*, std::function<cocos2d::CCScene*()>>> screens = {
        {"picker", [&] { return vqSelectUserScene::sceneFor(opener); }},
        {"giving", [&] { return vqPresentFlowerScene::sceneFor(opener); }},
        {"stars", [] { return vqRedStarListScene::scene(); }},
        {"tasks", [] { return CTaskList::scene(); }},
    };
    for (const auto& [what, make] : screens) {
        cocos2d::CCScene* scene = make();
        ASSERT_NE(scene, nullptr) << what;
        harness.director().pushScene(scene);
        harness.steps(2);
        for (const char* name : {"ListView_List", "ListView_tasks", "upload", "Rule"})
            if (cocos2d::CCNode* node = named(name))
                expectInWindow(node, name);
        harness.director().popScene();
        harness.steps(2);
    }
}

}  // namespace
