#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

// What a user whose account has no phone for the closing's code can do: call the customer service.
class vqMySetupHomeScene::OnHelpScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/zhuxiao.json";

    static OnHelpScene* create();
    bool init() override;

    bool onServiceClicked(int id, void* p1, void* p2, void* userData);

private:
    OnHelpScene() = default;
};
