#pragma once

#include "features/mysetup/assets/vqAssetDetailPage.h"

// The signed-in user's level with its progress and the history of the user's experience. Teachers and staff
// also see the rankings tab.
class vqMySetupExperienceScene : public vqAssetDetailPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_experience_detail.json";
    static constexpr int kRuleKind = 6;

    static vqMySetupExperienceScene* create();
    // The page in a new scene; null when the layout does not load.
    static cocos2d::CCScene* scene();
    // A stored rank holds the level in its hundreds and the progress within it below.
    static int LevelOf(int rank) { return rank / 100; }
    static int ProgressOf(int rank) { return rank % 100; }

    bool init() override;
    void onEnter() override;

    bool onDetailTabClicked(int id, void* p1, void* p2, void* userData);
    bool onRankTabClicked(int id, void* p1, void* p2, void* userData);

private:
    vqMySetupExperienceScene();
    void showLevel(int rank);
    void showTab(bool detail);

    bool m_bDetailTabActive = false;
};
