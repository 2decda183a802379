#include "features/classboard/vqClassShowDeviceInfoScene.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqClassShowWaitingScene.h"

#include "app/AppDelegateBase.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Step = vqClassShowWaitingScene::Step;

constexpr const char* kTables =
    R"({"MsgStrings":{"msg_info_classshow_loading":"loading",)"
    R"("msg_info_classshow_querydeviceinfo":"querying device",)"
    R"("msg_info_classshow_failedquerydeviceinfo":"device refused",)"
    R"("msg_info_classshow_sockfailedquerydeviceinfo":"device unreachable",)"
    R"("msg_info_classshow_querybindclass":"querying class",)"
    R"("msg_info_classshow_sockfailedquerybindclass":"class unreachable",)"
    R"("msg_info_classshow_logining":"signing in","msg_info_classshow_loginerror":"sign-in failed",)"
    R"("msg_error_classshow_devicetips":"Serial %s","msg_error_classshow_deviceinfo":"Device %s"}})";

constexpr const char* kBoundClass =
    R"({"result":0,"classid":31,"schoolid":9,"grade":3,"citycode":"0571","cardVendor":2,)"
    R"("schoolVersion":4,"facegrant":1})";

vqtest::CannedReply json(const std::string& body, int status = 200) {
    vqtest::CannedReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

// Answers a path with its scripted replies in turn; the last one stays.
class Script {
public:
    void on(vqtest::FakeHttpServer& server, const std::string& path) {
        server.on("POST", path, [this, path](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            std::deque<vqtest::CannedReply>& queue = replies[path];
            vqtest::CannedReply reply = queue.front();
            if (queue.size() > 1)
                queue.pop_front();
            return reply;
        });
    }
    void set(const std::string& path, std::deque<vqtest::CannedReply> sequence) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[path] = std::move(sequence);
    }

private:
    std::mutex mutex;
    std::map<std::string, std::deque<vqtest::CannedReply>> replies;
};

class TestApp : public vqtest::TestAppBase {
public:
    void QuitApp() override { ++quits; }
    int quits = 0;
};

// A board's start-up scene on the stage, with the class-board API and the platform as loopback fakes.
class ClassShowStartup : public vqtest::AppTestFixture {
protected:
    static constexpr const char* kConfigPath = "/classshow/api/queryVendorConfig";
    static constexpr const char* kClassPath = "/classshow/api/queryDeviceClassInfo";

    ClassShowStartup() {
        installTextTables(kTables);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        writeSettings(R"({"setting":{"LoginServer":")" + server.baseUrl() + R"(","ApiServer":")" +
                      server.baseUrl() + R"(","ClassBoardApi":")" + boardApi.baseUrl() +
                      R"(/"},"classshow":{"vendorid":7,"deviceid":601,"display":"Door 3","autoupgrade":false}})");
        server.on("POST", "/user/sso", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(loginMutex);
            loginCodes.push_back(request.formValue("auth_code"));
            if (request.formValue("auth_code") != "device-pass" || refusals > 0) {
                --refusals;
                return json(R"({"result":3,"msg":"wrong code"})");
            }
            vqtest::CannedReply reply = json(R"({"result":0,"uid":4001,"user_role":2,"login_name":"board"})");
            reply.headers = {{"Set-Cookie", "sc1=tok-4001; path=/"}};
            return reply;
        });
        server.on("GET", "/rest/common/app_setting.ashx", json(R"({"result":0,"ver":1})"));
        script.on(boardApi, kConfigPath);
        script.on(boardApi, kClassPath);
        script.set(kConfigPath, {json(R"({"result":0,"config":"{\"vendorid\":7,\"deviceid\":601,\"display\":\"Door 3\"}"})")});
        script.set(kClassPath, {json(kBoundClass)});
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
        server.on(
            "GET",
            "/rest/user/subscribeapp/" + std::to_string(app.GetDeviceKind()) + "&client_ver=256&clienttype=0",
            json(R"({"result":0,"count":4})"));
    }
    ~ClassShowStartup() override {
        if (scene) {
            scene->SetBoard(nullptr);
            scene->release();
        }
        board->release();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }
    void SetUp() override {
        ASSERT_TRUE(launched);
        board = vqClassShowObject::create();
        board->retain();
        scene = vqClassShowWaitingScene::create();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        scene->SetBoard(board);
        board->SetWaitingScene(scene);
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(scene);
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        if (director->getSceneStackCount() == 0)
            director->pushScene(cocos2d::CCScene::create());
        director->pushScene(holder);
        harness.step();
    }

    bool start(const char* password = "device-pass") {
        vqLaunchLogin login;
        login.loginName = "22298989898";
        login.password = password;
        return scene->StartLogin(login);
    }
    bool stepUntilStep(int step) {
        return harness.stepUntil([&] { return scene->GetStep() == step; });
    }
    std::string status() {
        auto* label = dynamic_cast<CLCText*>(scene->FindControl("Label_4"));
        return label ? label->text : "(no label)";
    }
    size_t logins() {
        std::lock_guard<std::mutex> lock(loginMutex);
        return loginCodes.size();
    }
    size_t requestsTo(const std::string& path) {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : boardApi.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The servers' handlers write these: they go after the servers.
    std::mutex loginMutex;
    std::vector<std::string> loginCodes;
    int refusals = 0;
    Script script;
    vqtest::FakeHttpServer server;
    vqtest::FakeHttpServer boardApi;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::FakeSessionData userData;
    vqtest::ScopedService<vqSessionDataServices> userDataRegistered{userData};
    vqShellServices shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    TestApp app;
    bool launched = false;
    std::string resourceRoot;
    vqClassShowObject* board = nullptr;
    vqClassShowWaitingScene* scene = nullptr;
};

TEST_F(ClassShowStartup, TheBoundBoardSignsInLoadsItsDataAndStarts) {
    userData.holding = true;
    ASSERT_TRUE(start());
    ASSERT_TRUE(stepUntilStep(Step::kLoadingUserData));
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 4001);
    EXPECT_FALSE(board->IsStarted());
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetPendingAnswers() == 2; }));
    userData.answerAll();
    EXPECT_EQ(scene->GetStep(), Step::kStarted);
    EXPECT_TRUE(board->IsStarted());
    EXPECT_EQ(board->GetClassId(), 31);
    EXPECT_EQ(board->GetSchoolId(), 9);
    EXPECT_EQ(board->GetCityCode(), "0571");
    EXPECT_TRUE(board->IsFaceGranted());
    EXPECT_EQ(status(), "loading");
    EXPECT_EQ(platform.classBoardInfos.size(), 1u);

    // The device record went to the vendor query; the identity, with the device id as serial, to the class query.
    std::vector<vqtest::RecordedRequest> sent = boardApi.requests();
    ASSERT_EQ(sent.size(), 2u);
    vqJson record;
    ASSERT_TRUE(record.parse(sent[0].body.c_str()));
    EXPECT_EQ(record.getInt("vendorid", 0), 7);
    EXPECT_EQ(record.getInt("deviceid", 0), 601);
    EXPECT_STREQ(record.getString("display", ""), "Door 3");
    vqJson identity;
    ASSERT_TRUE(identity.parse(sent[1].body.c_str()));
    EXPECT_EQ(identity.getString("deviceserial", ""), app.GetDeviceName());
    EXPECT_EQ(identity.getString("display", nullptr), nullptr);
}

// What one reply to the vendor query does: the next step, or the retry with its delay and status.
TEST_F(ClassShowStartup, EachVendorReplyGoesOnOrRetriesAfterItsDelay) {
    struct Case {
        const char* name;
        vqtest::CannedReply reply;
        int step;
        float retry;
        const char* status;
    } cases[] = {
        {"neither result nor code", json(R"({"config":"{\"vendorid\":7}"})"), Step::kDeviceFailed, 10,
         "device refused"},
        {"a result other than 0", json(R"({"result":2,"config":"{}"})"), Step::kDeviceFailed, 10, "device refused"},
        {"no config", json(R"({"result":0})"), Step::kDeviceFailed, 10, "device refused"},
        {"a config that does not parse", json(R"({"result":0,"config":"{vendor"})"), Step::kDeviceFailed, 10,
         "device refused"},
        {"a config of the wrong type", json(R"({"result":0,"config":7})"), Step::kDeviceFailed, 10,
         "device refused"},
        {"a body that is not JSON", json("<html>"), Step::kDeviceFailed, 10, "device refused"},
        {"a server error", json("{}", 502), Step::kDeviceFailed, 3, "device unreachable"},
        // Last: the board goes on to sign in.
        {"code 0 without result", json(R"({"code":0,"config":"{\"vendorid\":7}"})"), Step::kLoggingIn, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.set(kConfigPath, {c.reply});
        ASSERT_TRUE(start());
        ASSERT_TRUE(harness.stepUntil([&] { return scene->GetStep() != Step::kQueryingDevice &&
                                                   scene->GetStep() != Step::kQueryingClass; }));
        EXPECT_EQ(scene->GetStep(), c.step);
        if (c.step != Step::kDeviceFailed) {
            // Nothing is left in flight when the test ends.
            ASSERT_TRUE(stepUntilStep(Step::kStarted));
            continue;
        }
        EXPECT_EQ(status(), c.status);
        const size_t asked = requestsTo(kConfigPath);
        scene->OnTick(c.retry - 0.1f);
        EXPECT_EQ(scene->GetStep(), Step::kDeviceFailed);
        scene->OnTick(0.2f);
        EXPECT_EQ(scene->GetStep(), Step::kQueryingDevice);
        ASSERT_TRUE(harness.stepUntil([&] { return requestsTo(kConfigPath) == asked + 1; }));
        ASSERT_TRUE(harness.stepUntil([&] { return scene->GetStep() == Step::kDeviceFailed; }));
    }
}

TEST_F(ClassShowStartup, AnUnboundBoardShowsItsBindingCodeAndAsksEveryTwoSecondsUntilBound) {
    script.set(kClassPath, {json(R"({"result":0})"), json(R"({"result":0,"classid":0})"), json(kBoundClass)});
    ASSERT_TRUE(start());
    ASSERT_TRUE(stepUntilStep(Step::kClassFailed));
    cocos2d::CCScene* shown = scene->GetDeviceInfoScene();
    ASSERT_NE(shown, nullptr);
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
    auto* info = dynamic_cast<vqClassShowDeviceInfoScene*>(shown->getChildren()->objectAtIndex(0));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetBindCode(), nullptr);
    EXPECT_EQ(info->GetBindCode()->GetText(),
              "vqshell://divavu/binddevice?vendorid=7&deviceid=601&deviceserial=" + app.GetDeviceName());
    auto* serial = dynamic_cast<CLCText*>(info->FindControl("Label_1"));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->text, "Serial " + app.GetDeviceName());

    // Still unbound two seconds later: the same code stays up.
    EXPECT_FLOAT_EQ(scene->GetCountdown(), 2);
    scene->OnTick(2.1f);
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo(kClassPath) == 2 && scene->GetStep() == Step::kClassFailed; }));
    EXPECT_EQ(scene->GetDeviceInfoScene(), shown);

    // Bound at the third question: the code goes and the board signs in.
    scene->OnTick(2.1f);
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetStep() >= Step::kLoggingIn; }));
    EXPECT_EQ(scene->GetDeviceInfoScene(), nullptr);
    harness.step();
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
    EXPECT_EQ(board->GetClassId(), 31);
    ASSERT_TRUE(stepUntilStep(Step::kStarted));
}

TEST_F(ClassShowStartup, AnUnreachableClassServiceIsAskedAgainAfterThreeSeconds) {
    script.set(kClassPath, {json("", 503), json(kBoundClass)});
    ASSERT_TRUE(start());
    ASSERT_TRUE(stepUntilStep(Step::kClassFailed));
    EXPECT_EQ(status(), "class unreachable");
    EXPECT_EQ(scene->GetDeviceInfoScene(), nullptr);
    EXPECT_FLOAT_EQ(scene->GetCountdown(), 3);
    scene->OnTick(3.1f);
    ASSERT_TRUE(stepUntilStep(Step::kStarted));
}

TEST_F(ClassShowStartup, ARefusedLoginWaitsTwiceAsLongEachTimeUntilAccepted) {
    {
        std::lock_guard<std::mutex> lock(loginMutex);
        refusals = 2;
    }
    ASSERT_TRUE(start());
    ASSERT_TRUE(stepUntilStep(Step::kLoginFailed));
    EXPECT_EQ(status(), "sign-in failed");
    EXPECT_FLOAT_EQ(scene->GetCountdown(), 4);
    scene->OnTick(4.1f);
    ASSERT_TRUE(harness.stepUntil([&] { return logins() == 2 && scene->GetStep() == Step::kLoginFailed; }));
    EXPECT_FLOAT_EQ(scene->GetCountdown(), 8);
    scene->OnTick(8.1f);
    ASSERT_TRUE(stepUntilStep(Step::kStarted));
    EXPECT_EQ(logins(), 3u);
}

TEST_F(ClassShowStartup, WithoutADeviceRecordTheStartSendsNothing) {
    app.GetShareSettings()->remove("classshow", true);
    EXPECT_FALSE(start());
    harness.steps(3);
    EXPECT_TRUE(boardApi.requests().empty());
    EXPECT_EQ(scene->GetStep(), Step::kNew);
}

TEST_F(ClassShowStartup, ThePlatformsDeviceTextComesBeforeTheSettings) {
    platform.deviceInfoText = R"({"vendorid":29,"deviceid":5})";
    ASSERT_TRUE(start());
    ASSERT_TRUE(boardApi.waitForRequests(1));
    vqJson record;
    ASSERT_TRUE(record.parse(boardApi.requests()[0].body.c_str()));
    EXPECT_EQ(record.getInt("vendorid", 0), 29);
    EXPECT_EQ(record.getInt("deviceid", 0), 5);
}

TEST_F(ClassShowStartup, FiveLogoTapsWithinEightSecondsQuit) {
    struct Case {
        const char* name;
        std::vector<int64_t> taps;
        int quits;
    } cases[] = {
        {"five within eight seconds", {100, 101, 102, 103, 107}, 1},
        {"four, then a fifth nine seconds after the first", {100, 101, 102, 103, 109}, 0},
        {"a new count from the late tap", {100, 101, 102, 103, 109, 110, 111, 112, 113}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.quits = 0;
        vqClassShowWaitingScene* fresh = vqClassShowWaitingScene::create();
        for (int64_t tap : c.taps)
            fresh->CountLogoTap(tap);
        EXPECT_EQ(app.quits, c.quits);
    }
}

}  // namespace
