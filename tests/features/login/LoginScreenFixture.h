#pragma once

// The login screen on the stage of a started application whose login and API servers are one loopback fake.

#include "app/zones/vqSessionDataStores.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TextField.h"
#include "features/login/signin/CNewLoginScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace logintest {

using cocos2d::ui::CheckBox;
using cocos2d::ui::TextField;
using cocos2d::ui::Widget;


inline constexpr const char* kSignedInPupil =
    R"({"result":0,"uid":2001,"login_name":"pupil01","uname":"Pupil One","user_type":1,"user_role":1})";
inline constexpr const char* kSignedInParent =
    R"({"result":0,"uid":4001,"login_name":"parent01","uname":"Parent One","user_type":2,"user_role":2})";
inline constexpr const char* kSignedInTeacher =
    R"({"result":0,"uid":3001,"login_name":"teacher.li","uname":"Teacher Li","user_type":3,"user_role":3})";

// Counts the home pages shown and the requests to quit (the program goes on); its clock is the test's.
class LoginApp : public vqtest::TestAppBase {
public:
    void QuitApp() override { ++quits; }
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
    bool ShowMainScene() override {
        ++homePages;
        return AppDelegateBase::ShowMainScene();
    }

    int homePages = 0;
    int quits = 0;
};

inline vqtest::CannedReply json(const std::string& body) {
    return vqtest::jsonReply(body);
}

inline vqtest::CannedReply signedIn(const char* body) {
    vqtest::CannedReply reply = json(body);
    reply.headers.emplace_back("Set-Cookie", "sc1=token-1; Path=/");
    return reply;
}

inline std::string md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// The login screen on the stage of a started application whose login and API servers are one loopback fake.
class LoginScreen : public vqtest::SignedInScreenFixture {
protected:
    LoginScreen() {
        server.on("POST", "/rest/user/2001/zone/all", json(R"({"result":0,"zone":[]})"));
        server.on("POST", "/rest/user/3001/zone/all", json(R"({"result":0,"zone":[]})"));
        server.on("POST", "/rest/user/4001/zone/all", json(R"({"result":0,"zone":[]})"));
        server.on("GET", "/rest/userinfo/closefriend2.ashx", json(R"({"result":0,"uis":[]})"));
        server.on("GET", "/rest/policy/metapolicy.ashx", json(R"({"result":0,"data":[]})"));
        server.on("GET", "/rest/policy/getuserpolicy.ashx", json(R"({"result":0,"area":{"version":1}})"));
    }
    ~LoginScreen() override {
        if (scene_)
            leave();
        RemoveGlobalParam("exchange_user");
    }

    using SignedInScreenFixture::launch;
    using SignedInScreenFixture::tap;

    // A landscape window stays landscape. settings: more members of the "setting" section, each with its
    // leading comma.
    void launch(const std::string& settings = "") {
        const cocos2d::CCSize frame = harness.view().getFrameSize();
        const char* angle = frame.width > frame.height ? "90" : "0";
        SignedInScreenFixture::launch(app, server,
                                      R"({"setting":{"LoginServer":")" + server.baseUrl() + "\"" + settings +
                                          R"(},"landscape":{"rotateangle":)" + angle + "}}");
    }
    // A new login scene as the running one.
    void show(vqJson* autoLogin = nullptr, bool autoLoginFlag = false) {
        scene_ = CNewLoginScene::scene(autoLogin, false, autoLoginFlag);
        ASSERT_NE(scene_, nullptr);
        scene_->retain();
        if (harness.director().getRunningScene())
            harness.director().replaceScene(scene_);
        else
            harness.director().runWithScene(scene_);
        harness.step();
        screen = static_cast<CNewLoginScene*>(scene_->getUserData());
    }
    // The screen leaves the stage and goes.
    void leave() {
        harness.director().replaceScene(cocos2d::CCScene::create());
        harness.step();
        CC_SAFE_RELEASE_NULL(scene_);
        screen = nullptr;
    }
    void launchAndShow(const std::string& settings = "") {
        ASSERT_NO_FATAL_FAILURE(launch(settings));
        ASSERT_NO_FATAL_FAILURE(show());
    }
    Widget* widget(const char* panel, const char* subPanel, const char* name) {
        Widget* found = screen->GetWidgetIn(panel, subPanel, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void tap(Widget* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible()) << target->getName();
        SignedInScreenFixture::tap(target);
    }
    void type(Widget* field, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(field));
        harness.typeText(text);
        harness.step();
    }
    std::string text(Widget* field) { return static_cast<TextField*>(field)->getStringValue(); }
    Widget* account() { return widget("mos01", "dengl01", "User-Name"); }
    Widget* password() { return widget("mos01", "dengl01", "Password"); }
    Widget* phone() { return widget("mos02", "dengl02", "User-Name"); }
    Widget* smsCode() { return widget("mos02", "dengl02", "Password"); }
    CheckBox* agreement() { return static_cast<CheckBox*>(widget(nullptr, nullptr, "CheckBox_11")); }
    CheckBox* remember() { return static_cast<CheckBox*>(widget("mos01", "Panel_password", "CheckBox_35")); }
    void agree() {
        if (!agreement()->getSelectedState())
            tap(agreement());
    }
    void signInAs(const char* name, const char* typedPassword) {
        agree();
        type(account(), name);
        type(password(), typedPassword);
        tap(widget("mos01", nullptr, "landing"));
    }
    size_t requestsTo(const std::string& path) {
        const auto all = server.requests();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
    }

    vqtest::FakeHttpServer server;
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
    LoginApp app;
    CNewLoginScene* screen = nullptr;

private:
    cocos2d::CCScene* scene_ = nullptr;
};

}  // namespace logintest
