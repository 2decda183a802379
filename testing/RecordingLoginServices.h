#pragma once

#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqLoginServices.h"

#include <memory>

namespace vqtest {

// Stands in for the login screens: keeps the record of an account that must be completed, and makes a
// first-run consent scene while one is available, counting how often it was asked for.
class RecordingLoginServices : public vqLoginServices {
public:
    bool PushSupplementScene(CVQHttpClient::vqLoginParam* given) override {
        record.reset(given);
        return true;
    }
    cocos2d::CCScene* CreateFirstRunConsentScene() override {
        ++consentAsked;
        return consentAvailable ? cocos2d::CCScene::create() : nullptr;
    }

    std::unique_ptr<CVQHttpClient::vqLoginParam> record;
    bool consentAvailable = true;
    int consentAsked = 0;
};

}  // namespace vqtest
