#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

// The platform's four legal documents, each opened as a page of the public site when a touch on its row
// ends.
class vqMySetupHomeScene::vqMySetupAgreementScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/yinshi.json";

    static vqMySetupAgreementScene* create();
    static cocos2d::CCScene* scene();
    bool init() override;
    void onRowTouched(cocos2d::CCNode* node, int phase);

private:
    vqMySetupAgreementScene() = default;
    // The privacy row: a copy of the service row where the school row was, which moves down by its height.
    CLCBase* addPrivacyRow(CLCBase* root);
};
