#pragma once

#include "ui/widgets/popups/vqMySetupServices.h"

// The personal settings' pages that other features open; the entries not answered here say that their
// page is not in this version.
class vqMySetupScreens : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateMsgCenterHomeScene() override;
    cocos2d::CCScene* CreateGoldCoinScene() override;
    cocos2d::CCScene* CreateExperienceScene() override;
    // The exchange or the coin top-up for a link's wanted count or product place (0 to 999; any other opens
    // nothing); the link's "autobuy" is not taken.
    cocos2d::CCScene* CreatePaymentEntryScene(const std::string& entry,
                                              const std::vector<int>& numbers) override;
    // The client's own callers may ask for the exchange to run by itself once the user comes back from buying
    // coins; a link's "autobuy" is never taken, since a link may not spend the user's coins unasked.
    cocos2d::CCScene* CreateGoldCoinRechargeScene(int amount, bool autoBuy) override;
    // The area picker writing a chosen county into *area; null (after saying why) without an area list.
    cocos2d::CCScene* CreateSelectAreaScene(CAreaInfo** area) override;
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
