#pragma once

#include "app/public/vqHomePageActions.h"
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/public/CAppInfo.h"
#include "features/home/vqHomePages.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingAppEntries.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "ui/scene/vqLayerScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vqtest {

// Every id the dispatcher knows, and one it does not.
const std::vector<int> kDispatchedAppIds = {
    14,   1002, 1005, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1026, 1030, 1031, 1032,  1033, 1034,
    1036, 1044, 1048, 1054, 1056, 1057, 1058, 1060, 1062, 1063, 1065, 1068, 1069, 1070,  1071, 1072,
    1073, 1074, 1083, 1093, 1104, 1118, 1121, 1122, 1125, 1130, 1131, 1132, 1133, 1138,  1146, 1147,
    1154, 1155, 1162, 1165, 1171, 1175, 1187, 1209, 1230, 1231, 1242, 1333, 1334, 99999, 4242, 1094};

// The home page's root layer, recording the panel asked of it.
class FakeHomePage : public cocos2d::CCLayer, public vqHomePageActions {
public:
    CREATE_FUNC(FakeHomePage);
    void OpenChangeLogoPanel() override { ++logoPanels; }
    void ClearStartingFlag() override { ++startingCleared; }
    bool RequestRecommendations() override { return false; }
    int logoPanels = 0;
    int startingCleared = 0;
};

class DispatchApp : public vqtest::StudentShellApp {
public:
    cocos2d::CCScene* CreateHomeScene() override {
        FakeHomePage* page = FakeHomePage::create();
        home = page;
        return vqWrapLayer(page);
    }
    // The program stays: the test counts the quits.
    void QuitApp() override { ++quits; }
    FakeHomePage* home = nullptr;
    int quits = 0;
};

// The shell's application object, started, with the home feature's tab pages (the home page a fake one), the
// features' entries, the shell's services, the platform, the dialogs, the login scenes, the chat and the web
// views recorded.
class ShellDispatchFixture : public vqtest::AppTestFixture {
protected:
    ShellDispatchFixture() : AppTestFixture("vqstudent") {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":"https://api.school.test"}})");
        app.AttachServices(appServices);
        app.SetMultipleInstancesAllowed(true);
    }
    void SetUp() override {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // The placeholders are common screens with their layout.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~ShellDispatchFixture() override {
        for (auto& [id, record] : shell.apps)
            record->release();
    }

    void logIn() {
        auto* user = new CUserLoginInfo();
        user->m_nUserID = 42;
        user->m_strLoginName = "ann";
        app.SetLoginUserInfo(user);
        ASSERT_TRUE(app.IsLoggedIn());
    }
    // The user's record of the app, of that version.
    void giveRecord(int appId, int version, const char* name = "") {
        CAppInfo* record = CAppInfo::create();
        record->retain();
        record->m_nAppId = appId;
        record->m_nVersion = version;
        record->m_strName = name;
        if (shell.apps[appId])
            shell.apps[appId]->release();
        shell.apps[appId] = record;
    }
    // Opens the app with the URI's parameters, or with none for a null query.
    cocos2d::CCScene* open(int appId, const char* query, int* handled = nullptr, bool noParams = false) {
        std::string text = "vqstudent://app";
        if (query)
            text += std::string("?") + query;
        CURI uri(text.c_str());
        return app.OpenApp(appId, noParams || !query, query ? &uri : nullptr, handled);
    }

    vqtest::RecordingPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::RecordingShell shell;
    vqtest::RecordingLoginServices logins;
    vqtest::RecordingWebViews webViews;
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::ScopedService<vqLoginServices> loginsRegistered{logins};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqHomePages homePages;
    vqtest::ScopedService<vqHomeServices> homePagesRegistered{homePages};
    vqtest::RecordingAppEntries entries{kDispatchedAppIds};
    DispatchApp app;
};

}  // namespace vqtest
