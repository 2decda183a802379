#pragma once

#include "features/classboard/vqClassShowObject.h"

#include "app/AppDelegateBase.h"
#include "app/public/CAppInfo.h"
#include "app/start/CDirMng.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "runtime/vqWebViewServices.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vqtest {

// A started board of school 501 whose class-board API is a loopback fake, with the page recorded and the
// clock in the test's hand. The signed-in account (4001) has its own folders inside the test's home.
class ClassShowBoardFixture : public AppTestFixture {
protected:
    ClassShowBoardFixture() {
        s_now = 100000;
        vq_set_now_source(&now);
        writeSettings(R"({"setting":{"ClassBoardApi":")" + api.baseUrl() + R"("}})");
        launched = app.applicationDidFinishLaunching();
        // Folders of the account inside this test's home, never one another test process writes.
        CDirMng* folders = app.GetDirMng();
        if (launched && folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(4001))
            std::filesystem::create_directories(app.GetLoginUserDir());
        board = vqClassShowObject::create();
        board->retain();
        board->ParseDeviceInfo(R"({"vendorid":7,"deviceid":601})");
        vqJson klass;
        klass.setInt("classid", 31);
        klass.setInt("schoolid", 501);
        klass.setInt("schoolVersion", 4);
        klass.setInt("cardVendor", 2);
        klass.setInt("facegrant", 1);
        board->ParseClassInfo(&klass);
        board->SetStarted(true);
    }
    ~ClassShowBoardFixture() override {
        // A request still out holds the board; the application lets go of the board's client the same way.
        board->ReleaseHttpClient();
        board->release();
        home->release();
        vq_set_now_source(nullptr);
    }
    void SetUp() override {
        ASSERT_TRUE(launched);
        ASSERT_EQ(app.GetLoginUserDir().find(harness.home().root().string()), 0u) << app.GetLoginUserDir();
    }
    // The fake API stops before any fixture's members go: its handlers read the state the derived
    // fixtures script, and a request a test leaves behind may still be answered on the server's thread.
    void TearDown() override { api.stop(); }

    // The home page is up: cards and faces go to it.
    void showHome() {
        shell.apps[vqClassShowObject::kHomeAppId] = home;
        board->OpenBoardHome();
        ASSERT_TRUE(board->IsCardRouting());
    }
    std::vector<RecordedRequest> sentTo(const std::string& path) {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : api.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    bool stepUntilSent(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return sentTo(path).size() >= count; });
    }
    // One frame after the clock moved on.
    void tickAfter(int64_t seconds) {
        s_now += seconds;
        board->Tick(0.016f);
        harness.step();
    }

    static int64_t now() { return s_now; }
    static inline int64_t s_now = 100000;

    FakeHttpServer api;
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    RecordingWebViews pages;
    ScopedService<vqWebViewServices> pagesRegistered{pages};
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    CAppInfo* home = [] {
        CAppInfo* info = CAppInfo::create();
        info->retain();
        return info;
    }();
    TestAppBase app;
    bool launched = false;
    vqClassShowObject* board = nullptr;
};

}  // namespace vqtest
