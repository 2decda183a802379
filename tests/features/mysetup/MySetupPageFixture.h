#pragma once

#include "app/start/CDirMng.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingShell.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {

constexpr const char* kMySetupTexts =
    R"({"RscStrings":{"mysetup_cur_version":"Version %d","mysetup_rank":"Level %d",)"
    R"("mysetup_clear_cache":"Cache","mysetup_net_setting":"Network settings","mysetup_net_check":"Network check",)"
    R"("mysetup_login_password":"Login password","mysetup_red_stars":"Red stars","teacher_certif_already":"Certified",)"
    R"("teacher_certif_checking":"Checking","teacher_certif_no":"Not certified","teacher_certif_fail":"Refused",)"
    R"("news_unknow_gender":"Unknown","mysetup_phone":"Phone","mysetup_pad":"Pad","mysetup_meanwhile":" all",)"
    R"("mysetup_online":" online","mysetup_targeted_push":"Targeted push","mysetup_loading":"Measuring...",)"
    R"("mysetup_cache_file_size":"Cache %s","mysetup_banner_prompt":"Banner of %s",)"
    R"("mysetup_banner_clearprompt":"Remove the banner of %s?","mysetup_update_banner_prompt":"Save for %s?"},)"
    R"("MsgStrings":{"msg_feature_not_in_version":"%s: not in this version","msg_mysetup_newest_version":"newest %d",)"
    R"("msg_mysetup_is_updateversion":"update %d to %d"}})";

// A signed-in user of the application object (App), against the test's API server, with a recording shell
// that names the newest version and the apps of the user's list.
template <class App = TestAppBase>
class MySetupPageFixtureOf : public SignedInScreenFixture {
protected:
    void start(const SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, user, kMySetupTexts));
    }
    // The user's folders (the temporary one among them) as a login makes them.
    void makeLoginFolders(int userId) {
        CDirMng* folders = app.GetDirMng();
        ASSERT_TRUE(folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(userId));
    }
    // Pushes the scene and answers what runs a frame later.
    void push(cocos2d::CCScene* scene) {
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
    }
    void pop() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // A tap a while after the last, which a button takes as a new click.
    void tapLater(const char* name, cocos2d::CCNode* root = nullptr) {
        clock.advance(1000);
        tap(name, root);
    }
    bool checked(const char* name, cocos2d::CCNode* root = nullptr) {
        auto* box = dynamic_cast<CLCCheckButton*>(named(name, root));
        return box && box->checked;
    }
    std::string textOf(const char* name, cocos2d::CCNode* root = nullptr) {
        auto* label = dynamic_cast<CLCText*>(named(name, root));
        return label ? label->text : "<none>";
    }
    bool shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        return node && node->isVisible();
    }

    UiTestClock clock;
    FakeHttpServer api;
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    RecordingLoginServices logins;
    ScopedService<vqLoginServices> loginsRegistered{logins};
    App app;
};

using MySetupPageFixture = MySetupPageFixtureOf<>;

}  // namespace vqtest
