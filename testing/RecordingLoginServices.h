#pragma once

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqLoginServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the login screens: records what each login scene was asked for and makes one while
// scenes are made, keeps the record of an account that must be completed, and makes a first-run consent
// scene while one is available, counting how often it was asked for. It answers whether a login scene is
// idle or logging in from its fields, and records the logins handed to the showing scene.
class RecordingLoginServices : public vqLoginServices {
public:
    struct Request {
        std::string autoLogin;  // its JSON text, or "none"
        bool flag;
        bool startInQrMode;
    };
    cocos2d::CCScene* CreateLoginScene(vqJson* autoLoginJson, bool flag, bool startInQrMode) override {
        std::string text = "none";
        if (autoLoginJson) {
            text.clear();
            autoLoginJson->toString(&text);
        }
        requests.push_back({text, flag, startInQrMode});
        last = makesScenes ? cocos2d::CCScene::create() : nullptr;
        return last;
    }
    bool PushSupplementScene(CVQHttpClient::vqLoginParam* given) override {
        record.reset(given);
        return true;
    }
    bool IsLoginSceneIdle() override { return idle; }
    bool IsLoggingIn() override { return loggingIn; }
    bool SetAutoLoginInfo(vqJson* info) override {
        std::string text;
        info->toString(&text);
        autoLogins.push_back(text);
        return idle;
    }
    cocos2d::CCScene* CreateFindPasswordScene(int mode) override {
        findPasswordModes.push_back(mode);
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateQRCodeGenerationScene() override {
        ++codeScenes;
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreatePersonalInfoScene(int userId, const std::string& displayName,
                                              const std::string& loginName) override {
        personalInfo.push_back(std::to_string(userId) + " " + displayName + " " + loginName);
        return cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateSelectAccountScene() override {
        return selectAccountScene ? selectAccountScene() : nullptr;
    }
    bool PushSmsDeviceCheck(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback,
                            int userValue) override {
        smsChecks.push_back({target, callback, userValue});
        return true;
    }
    // The last SMS device check reports that the platform accepted the code (event 1001).
    void PassSmsDeviceCheck() {
        const SmsCheck check = smsChecks.back();
        (check.target->*check.callback)(1001, check.userValue);
    }
    cocos2d::CCScene* CreateFirstRunConsentScene() override {
        ++consentAsked;
        return consentAvailable ? cocos2d::CCScene::create() : nullptr;
    }

    struct SmsCheck {
        cocos2d::CCObject* target;
        SEL_vqSmsCheckResult callback;
        int userValue;
    };
    std::vector<SmsCheck> smsChecks;  // each SMS device check pushed
    std::vector<Request> requests;
    cocos2d::CCScene* last = nullptr;  // the login scene made last (autoreleased), or null
    bool makesScenes = true;
    std::unique_ptr<CVQHttpClient::vqLoginParam> record;
    bool consentAvailable = true;
    int consentAsked = 0;
    bool idle = false;                    // a login scene shows and waits for input
    bool loggingIn = false;               // a login screen waits for its answer
    std::vector<std::string> autoLogins;  // the JSON text of each login handed to the showing scene
    std::vector<int> findPasswordModes;   // of each password recovery scene made
    int codeScenes = 0;                   // scenes of codes for others to scan made
    std::vector<std::string> personalInfo;  // "<user id> <display name> <login name>" of each page made
    // Makes the account switch; none without it.
    std::function<cocos2d::CCScene*()> selectAccountScene;
};

}  // namespace vqtest
