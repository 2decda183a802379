#pragma once

#include "ui/widgets/popups/vqMySetupServices.h"

// The personal settings' pages that other features open; the entries not answered here say that their
// page is not in this version.
class vqMySetupScreens : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateMsgCenterHomeScene() override;
    cocos2d::CCScene* CreateGoldCoinScene() override;
    cocos2d::CCScene* CreateExperienceScene() override;
    // The exchange for a link's wanted count (0 none, else 1 to 999; any other opens nothing); the link's
    // "autobuy" is not taken. The payment app's other entries are not provided here yet.
    cocos2d::CCScene* CreatePaymentEntryScene(const std::string& entry,
                                              const std::vector<int>& numbers) override;
    // The exchange asks before every exchange: autoBuy is not taken.
    cocos2d::CCScene* CreateGoldCoinRechargeScene(int amount, bool autoBuy) override;
    cocos2d::CCScene* CreateNetCheckScene() override;
    // Mode 1 is the page after a clear, shown over the login screen.
    cocos2d::CCScene* CreateClearDataScene(int mode) override;
    cocos2d::CCScene* CreateModifyPasswordScene() override;
    cocos2d::CCScene* CreateNickNameScene() override;
    cocos2d::CCScene* CreateLoginNameScene() override;
    cocos2d::CCScene* CreateChangePhoneScene() override;
    cocos2d::CCScene* CreateCipherPwdScene() override;
    cocos2d::CCScene* CreateBannerEditorScene() override;
};
