#pragma once

#include "app/AppDelegateBase.h"
#include "base/vqEdition.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/login/vqLoginFeature.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

// A client program whose own scheme is `scheme`, which nobody trusted launched. An empty scene stands for
// the home page, which replaces the login screen as in the program.
class DemoSchemeApp : public vqtest::TestAppBase {
public:
    explicit DemoSchemeApp(std::string scheme) : scheme_(std::move(scheme)) {}
    const char* GetAppNameById(int appId) override { return appId == 11 ? scheme_.c_str() : nullptr; }
    bool IsOwnAppURI(const char* text) override {
        return text && std::strncmp(text, scheme_.c_str(), scheme_.size()) == 0;
    }
    pid_t GetLaunchingParentPid() override { return 0; }
    bool ShowMainScene() override {
        cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
        return AppDelegateBase::ShowMainScene();
    }

private:
    std::string scheme_;
};

// Start URIs against the demo platform through the shipped login screen, in the program of the given
// edition (the student program's by default).
class DemoStartUriFixture : public vqtest::AppTestFixture {
protected:
    explicit DemoStartUriFixture(const char* scheme, std::optional<Edition> edition = std::nullopt)
        : editionScope(edition ? std::make_unique<vqEdition::ScopedForTest>(*edition) : nullptr),
          app(scheme) {
        platform.pointClientAt(harness.home().dataRoot(), vqtest::kTestAppDataFolder);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoStartUriFixture() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    bool signedInAs(const char* loginName) {
        return harness.stepUntil(
            [&] { return app.IsLoggedIn() && std::strcmp(app.GetLoginName(), loginName) == 0; });
    }
    std::string codeUsed(const char* code) {
        return platform.db().selectOne("SELECT used FROM auth_codes WHERE code = ?", {std::string(code)},
                                       "none");
    }

    // First, so that every part below is made in the program's edition.
    std::unique_ptr<vqEdition::ScopedForTest> editionScope;
    std::string resourceRoot;
    vqtest::DemoPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::LoginSessionStores stores;
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    DemoSchemeApp app;
};
