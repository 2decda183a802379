#pragma once

#include "runtime/vqLoginServices.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
class CCScene;
}
class CAreaInfo;

// The personal settings' screens that pop-ups and the login screen open. The settings feature registers
// them at start-up; until then the network button of a pop-up opens nothing and the login screen cannot
// show the clear-data choice.
class vqMySetupServices {
public:
    static constexpr const char* kServiceName = "vqMySetupServices";
    virtual ~vqMySetupServices() = default;

    // The network-check screen in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateNetCheckScene() { return nullptr; }
    // The clear-data settings screen in a new scene (autoreleased), or null; the login screen asks for
    // mode 1.
    virtual cocos2d::CCScene* CreateClearDataScene(int /*mode*/) { return nullptr; }
    // The gold-coin top-up screen in a new scene (autoreleased), or null; amount 0 leaves the choice to the
    // user, autoBuy buys at once.
    virtual cocos2d::CCScene* CreateGoldCoinRechargeScene(int /*amount*/, bool /*autoBuy*/) { return nullptr; }
    // The signed-in user's gold-coin page, the message centre's home and the experience (level) page, each
    // in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateGoldCoinScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateMsgCenterHomeScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateExperienceScene() { return nullptr; }
    // The signed-in user's password-change screen in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateModifyPasswordScene() { return nullptr; }
    // The signed-in user's nickname, login-name and phone-number screens in a new scene (autoreleased), or
    // null.
    virtual cocos2d::CCScene* CreateNickNameScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateLoginNameScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateChangePhoneScene() { return nullptr; }
    // The area picker in a new scene (autoreleased), or null. It starts at *area and writes the area chosen
    // there; the caller keeps area valid while the picker shows.
    virtual cocos2d::CCScene* CreateSelectAreaScene(CAreaInfo** /*area*/) { return nullptr; }
    // The pay-password settings screen in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateCipherPwdScene() { return nullptr; }
    // The editor of the banner picture of the area or school the user manages, in a new scene
    // (autoreleased), or null.
    virtual cocos2d::CCScene* CreateBannerEditorScene() { return nullptr; }
    // The scene of another entry of the payment app (a top-up, a purchase) with its number arguments, in a
    // new scene (autoreleased); null while the settings do not provide it.
    virtual cocos2d::CCScene* CreatePaymentEntryScene(const std::string& /*entry*/,
                                                      const std::vector<int>& /*numbers*/) {
        return nullptr;
    }
    // The storage page of one chat's files in a new scene (autoreleased), or null; it keeps the session
    // (retained) and asks the chat entry operations for its peer.
    virtual cocos2d::CCScene* CreateStorageDetailScene(cocos2d::CCObject* /*chatSession*/) { return nullptr; }
};

inline vqMySetupServices& GetMySetupServices() {
    return vqServiceSlot<vqMySetupServices>::get();
}

// The password change a signed-in user of that role reaches: pupils change their password, everybody else
// goes through password recovery in its change mode. A new scene (autoreleased), or null.
inline cocos2d::CCScene* CreatePasswordChangeScene(int userRole) {
    constexpr int kPupilRole = 1;
    constexpr int kFindPasswordChangeMode = 3;
    return userRole == kPupilRole ? GetMySetupServices().CreateModifyPasswordScene()
                                  : GetLoginServices().CreateFindPasswordScene(kFindPasswordChangeMode);
}
