/*
 * Drives the waiting scene through a launch against a loopback server: login, version check, then
 * either the user data or the download of a newer client. The fixture starts the application with
 * its settings pointing at the fake server, puts a waiting scene on the stage and registers
 * recording services, so a test sees requests, dialogs and saved data. Tests set the reply state
 * first, call startLogin, then step frames until the scene reaches the expected step. The held
 * user data answers arrive only through answerAll. Further tests cover the upgrade offer, the
 * accepted download sources and the splash pictures without a login.
 */
#include "app/launch/vqLaunchWaitingScene.h"
#include "app/launch/vqPollexWaitingScene.h"
#include "app/launch/vqTeachToolWaitingScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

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
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The expected dialog texts are built from these entries: a refused login puts the server's msg
// into the %s, giving "Login failed: wrong code".
constexpr const char* kTables =
    R"({"RscStrings":{"btntxt_retry":"Retry","btntxt_quit":"Quit","classroom_preparing_wait":"Preparing"},)"
    R"("MsgStrings":{"error_loginbywaiting":"Login failed: %s","error_connectfail":"No server",)"
    R"("msg_downloadingnotmalapp":"Downloading","msg_upgrade_saved":"Saved to %s",)"
    R"("msg_upgrade_failed":"Upgrade failed"}})";
// These bytes are both served as the download and hashed for the offer, so a matching digest needs
// no constant of its own.
constexpr const char* kInstaller = "a newer client, as the platform serves it";

vqtest::CannedReply json(const std::string& body) {
    vqtest::CannedReply reply;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

// Gives two lowercase hex digits a byte, so the 32 bytes of SHA-256 become 64 characters. The pair
// buffer holds two digits and the closing zero that snprintf writes.
std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned i = 0; i < size; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

class SavedApps : public vqShellServices {
public:
    // A reply without a count is recorded as -1, which keeps it apart from a real count of 0.
    void SaveAppList(vqJson* reply) override { saved.push_back(reply->getInt("count", -1)); }
    std::vector<int> saved;
};

class TestApp : public vqtest::TestAppBase {
public:
    // Only counts, so the test process goes on and can check how often a quit was asked for.
    void QuitApp() override { ++quits; }
    // The login folder is named after the mode; partial downloads live in its tmp folder.
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqclassshow" : nullptr; }
    int quits = 0;
};

// A launched application object whose login and API servers are one loopback fake, with the waiting
// scene of a classroom mode on the stage.
class LaunchWaitingScene : public vqtest::AppTestFixture {
protected:
    // Text tables, settings and the first routes must be in place before
    // applicationDidFinishLaunching, because the application starts up with them. Holding the user
    // data keeps a launch in its loading step until a test calls answerAll.
    LaunchWaitingScene() {
        userData.holding = true;
        installTextTables(kTables);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        // The file utilities are shared by the whole process, so the old root is kept here and put
        // back by the destructor.
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        writeSettings(R"({"setting":{"LoginServer":")" + server.baseUrl() + R"(","ApiServer":")" +
                      server.baseUrl() + R"(","KVSign":"sign-1"},"upgrade":{"allowloopbackhttp":1}})");
        // The password given to startLogin arrives as auth_code and alone decides the reply:
        // "device-pass" signs in with a session cookie, "no-longer" gives result 10010, and any
        // other code gives result 3. Refused requests are counted too.
        server.on("POST", "/user/sso", [this](const vqtest::RecordedRequest& request) {
            ++logins;
            if (request.formValue("auth_code") == "no-longer")
                return json(R"({"result":10010,"msg":"not signed in here"})");
            if (request.formValue("auth_code") != "device-pass")
                return json(R"({"result":3,"msg":"wrong code"})");
            vqtest::CannedReply reply = json(R"({"result":0,"uid":77,"user_role":2,"login_name":"board"})");
            reply.headers = {{"Set-Cookie", "sc1=tok-77; path=/"}};
            return reply;
        });
        // The record is read when the request comes, so a test can set it after the fixture is
        // built. It travels as JSON text inside a string value; building the body with vqJson
        // takes care of the escaping.
        server.on("GET", "/ssp/kv/pget.ashx", [this](const vqtest::RecordedRequest& request) {
            versionKeys.push_back(request.queryValue("key"));
            vqJson body;
            body.setInt("result", 0);
            body.setStdString("value", versionRecord);
            std::string text;
            body.toString(&text);
            return json(text);
        });
        server.on("GET", "/rest/common/app_setting.ashx", json(R"({"result":0,"ver":1})"));
        vqtest::CannedReply file;
        file.contentType = "application/octet-stream";
        file.body = kInstaller;
        server.on("GET", "/rest/dl/client-300.bin", file);
        // The result is only kept here, since a fatal gtest assertion cannot be used in a
        // constructor; SetUp checks it before a scene is made.
        launched = app.applicationDidFinishLaunching();
        if (launched)
            app.OnPlatformReady();
        // Registered after the launch because the path contains the device kind, which is asked of
        // the application. With no question mark before them, the &-parts belong to the path and
        // must match as well.
        server.on(
            "GET",
            "/rest/user/subscribeapp/" + std::to_string(app.GetDeviceKind()) + "&client_ver=256&clienttype=0",
            json(R"({"result":0,"count":4})"));
    }
    ~LaunchWaitingScene() override {
        if (scene)
            scene->release();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }
    void SetUp() override {
        ASSERT_TRUE(launched);
        freshScene();
    }
    // A new waiting scene on the stage in place of the test's last one.
    void freshScene(vqLaunchWaitingScene* (*make)() = &vqLaunchWaitingScene::create) {
        // The fixture holds one reference to the current scene. It is given up before the pointer
        // is overwritten, and the destructor gives up the last one.
        if (scene)
            scene->release();
        scene = make();
        ASSERT_NE(scene, nullptr);
        // create returns an object that the director's stack alone would keep alive; this
        // reference lets tests read the scene after it has left the stage.
        scene->retain();
        // The waiting scene is a child of this holder, and startLogin and the stage tests rely on
        // its parent being a CCScene.
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(scene);
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        // An empty stack first gets a plain scene at the bottom, so that the holder lies above
        // another scene and can leave by a pop.
        if (director->getSceneStackCount() == 0)
            director->pushScene(cocos2d::CCScene::create());
        director->pushScene(holder);
        // The director changes scenes between frames, so the holder is on the stage only after a
        // step.
        harness.step();
    }

    bool startLogin(int mode, const char* name, const char* password, const char* token) {
        vqLaunchLogin login;
        login.mode = mode;
        login.loginName = name;
        login.password = password;
        login.token = token;
        // False means that the login was turned down at once and no request went out.
        return GetShellServices().StartLogin(static_cast<cocos2d::CCScene*>(scene->getParent()), login);
    }
    // Signs the board in and answers its user data, without a version to offer: the launch is done.
    bool finishLaunch() {
        versionRecord = "";
        // Two answers are still pending once the subscribed apps have come in: the zones and the
        // friends. Both are held, so answerAll delivers them and the scene is done without another
        // step.
        if (!startLogin(0, "board", "device-pass", "") ||
            !harness.stepUntil([&] { return scene->GetPendingAnswers() == 2; }))
            return false;
        userData.answerAll();
        return scene->GetStep() == vqLaunchWaitingScene::kDone;
    }
    bool stepUntilStep(int step) {
        return harness.stepUntil([&] { return scene->GetStep() == step; });
    }
    // The offer of version 300 at url, with the installer's digest when given.
    void offer(const std::string& url, const std::string& sha256 = "") {
        // Version 200 is below the client's 256, so it is CurVersion 300 that makes this an
        // upgrade. An empty digest leaves InstallSha256 out of the record altogether.
        versionRecord = R"({"Version":200,"CurVersion":300,"InstallUrl":")" + url + R"(")" +
                        (sha256.empty() ? "" : R"(,"InstallSha256":")" + sha256 + R"(")") + "}";
    }

    // Before the server, whose routes count and answer from them.
    int logins = 0;
    std::vector<std::string> versionKeys;
    std::string versionRecord;
    vqtest::FakeHttpServer server;
    vqtest::RecordingDialogs dialogs;
    // Each registration is declared after the object it registers. Members are destroyed in
    // reverse order, so a service is unregistered before it goes away.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::FakeSessionData userData;
    vqtest::ScopedService<vqSessionDataServices> userDataRegistered{userData};
    SavedApps shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    // Declared after the server and the services, so the application is destroyed while they still
    // exist.
    TestApp app;
    bool launched = false;
    std::string resourceRoot;
    vqLaunchWaitingScene* scene = nullptr;
};

TEST_F(LaunchWaitingScene, LogsInChecksTheVersionAndLoadsTheUserDataBeforeTheLaunchGoesOn) {
    // The version equals the client's own 256 and so is no upgrade; the unreachable InstallUrl is
    // not fetched.
    versionRecord = R"({"Version":256,"InstallUrl":"http://127.0.0.1:1/x"})";
    // The subscribed apps answer only once the three pending answers are seen.
    vqtest::CannedReply apps = json(R"({"result":0,"count":4})");
    apps.holdUntilReleased = true;
    // The same path as in the constructor, so this held reply takes the place of the one that
    // answers at once.
    server.on("GET",
              "/rest/user/subscribeapp/" + std::to_string(app.GetDeviceKind()) + "&client_ver=256&clienttype=0",
              apps);
    ASSERT_TRUE(startLogin(1, "board", "device-pass", ""));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kLoadingUserData));
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(versionKeys, std::vector<std::string>{"vqApp_Version_win"});
    // Subscribed apps, zones and friends are all outstanding; release lets the first through and
    // leaves two.
    EXPECT_EQ(scene->GetPendingAnswers(), 3);
    server.release();

    // The subscribed apps are kept; the launch waits for the zones and friends as well.
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetPendingAnswers() == 2; }));
    EXPECT_EQ(shell.saved, std::vector<int>{4});
    EXPECT_EQ(scene->GetStep(), vqLaunchWaitingScene::kLoadingUserData);
    // The last answers finish the launch within this call, which is why no step comes before the
    // checks.
    userData.answerAll();
    EXPECT_EQ(scene->GetStep(), vqLaunchWaitingScene::kDone);
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(app.IsLaunchComplete());
}

// Either number may announce the upgrade if it is above 256: 100 with 257 does, and so does 257
// with 1. An equal number does not, and text that cannot be parsed counts as no offer.
TEST(UpgradeOffer, OnlyANewerVersionInTheRecordStartsAnUpgrade) {
    struct Case {
        const char* record;
        bool upgrades;
    } const cases[] = {
        {R"({"Version":256})", false},
        {R"({"Version":100,"CurVersion":257})", true},
        {R"({"Version":257,"CurVersion":1})", true},
        {R"({"CurVersion":256})", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases) {
        vqUpgradeOffer offer;
        EXPECT_EQ(vqUpgradeOffer::Parse(c.record, 256, &offer), c.upgrades) << c.record;
    }
}

TEST_F(LaunchWaitingScene, WithoutACodeOrTokenNothingIsSent) {
    EXPECT_FALSE(startLogin(1, "board", "", ""));
    EXPECT_FALSE(startLogin(1, "", "device-pass", ""));
    // A few frames pass first, so that a request sent after all would have a chance to be counted.
    harness.steps(3);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(scene->GetStep(), vqLaunchWaitingScene::kIdle);
}

TEST_F(LaunchWaitingScene, ARefusedLoginOffersRetryAndQuit) {
    ASSERT_TRUE(startLogin(0, "board", "wrong", ""));
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kLoginFailed));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Login failed: wrong code");
    // The dialog is handed text keys marked with @, not the translated words, so the labels are
    // compared as keys.
    EXPECT_EQ(dialogs.boxes[0].labels.at(vqLaunchWaitingScene::kRetryButton), "@btntxt_retry");
    EXPECT_EQ(dialogs.boxes[0].labels.at(vqLaunchWaitingScene::kQuitButton), "@btntxt_quit");
    EXPECT_FALSE(dialogs.waitingShown);

    // Retry sends the login again; a second press while it is under way sends nothing more.
    dialogs.press(vqLaunchWaitingScene::kRetryButton);
    EXPECT_EQ(scene->GetStep(), vqLaunchWaitingScene::kLoggingIn);
    dialogs.press(vqLaunchWaitingScene::kRetryButton);
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kLoginFailed));
    // One login from the start and one from the first Retry; the press during kLoggingIn added
    // none.
    EXPECT_EQ(logins, 2);
    dialogs.press(vqLaunchWaitingScene::kQuitButton);
    EXPECT_EQ(app.quits, 1);
}

TEST_F(LaunchWaitingScene, AnUnreachableServerOffersRetry) {
    app.GetShareSettings()->setChildString("setting", "LoginServer", "http://127.0.0.1:1");
    // The server entries were filled before the setting changed, so they are loaded again to take
    // up the unreachable address.
    app.GetServerEntries().Load(app.GetShareSettings());
    ASSERT_TRUE(startLogin(1, "board", "device-pass", ""));
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kLoginFailed));
    // Without any reply there is no server message to fill in, so the box shows the connection
    // text instead of "Login failed".
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No server"});
}

TEST_F(LaunchWaitingScene, TheNewerClientIsSavedAndShownNeverStarted) {
    offer(server.baseUrl() + "/rest/dl/client-300.bin", sha256Hex(kInstaller));
    ASSERT_TRUE(startLogin(1, "board", "device-pass", ""));
    // The step is kUpgradeFailed even though the file was saved, because this launch does not go
    // on. The dialog text tells the two outcomes apart, and the missing user data requests show
    // that loading never began.
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kUpgradeFailed));
    const std::string path = scene->GetInstallerPath();
    ASSERT_FALSE(path.empty());
    // Binary mode keeps line end conversion on Windows from changing the bytes that are compared.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kInstaller);
    EXPECT_EQ(dialogs.boxTexts().back(), "Saved to " + path);
    EXPECT_EQ(scene->GetPendingAnswers(), 0);
    EXPECT_TRUE(shell.saved.empty());
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(app.quits, 1);
}

// A wrong digest is found only after the file has been fetched, hence one download. Another host
// or another scheme is refused from the URL alone, hence none.
TEST_F(LaunchWaitingScene, AnUpgradeFromElsewhereOrWithAnotherDigestFails) {
    struct Case {
        std::string url;
        std::string sha256;
        size_t downloads;
    } const cases[] = {
        {server.baseUrl() + "/rest/dl/client-300.bin", std::string(64, 'a'), 1},
        {"http://127.0.0.2:" + std::to_string(server.port()) + "/rest/dl/client-300.bin", "", 0},
        {"ftp://127.0.0.1/client-300.bin", "", 0},
    };
    for (const Case& c : cases) {
        // Each case ends its scene in kUpgradeFailed, so the next one needs a new scene that has
        // not started.
        freshScene();
        offer(c.url, c.sha256);
        dialogs.boxes.clear();
        // The server's request list grows over all cases; counting from this index leaves out the
        // downloads of earlier ones.
        const size_t before = server.requests().size();
        ASSERT_TRUE(startLogin(1, "board", "device-pass", "")) << c.url;
        ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kUpgradeFailed)) << c.url;
        size_t downloads = 0;
        for (size_t i = before; i < server.requests().size(); ++i)
            downloads += server.requests()[i].method == "GET" &&
                         server.requests()[i].path == "/rest/dl/client-300.bin";
        EXPECT_EQ(downloads, c.downloads) << c.url;
        EXPECT_EQ(dialogs.boxTexts().back(), "Upgrade failed") << c.url;
        // The path stays empty when no download was begun. If there is one, the rejected file must
        // be gone from the disk.
        if (!scene->GetInstallerPath().empty()) {
            EXPECT_FALSE(std::filesystem::exists(scene->GetInstallerPath())) << c.url;
        }
        EXPECT_TRUE(shell.saved.empty());
    }
}

TEST_F(LaunchWaitingScene, AFinishedSceneLeavesTheStageWhenEnteredAgain) {
    ASSERT_TRUE(finishLaunch());
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // The stack holds the plain scene, the holder and now a third. Popping the third enters the
    // holder again, and the finished scene then pops it too, so one remains.
    director->pushScene(cocos2d::CCScene::create());
    harness.step();
    director->popScene();
    // The test's pop and the scene's own pop each take effect in a later frame, so two steps are
    // needed.
    harness.steps(2);
    EXPECT_EQ(director->getSceneStackCount(), 1);
    EXPECT_NE(director->getRunningScene(), scene->getParent());
    EXPECT_EQ(app.quits, 0);
}

// A single tool's own process: the tool went and only the waiting scene is left to show.
TEST_F(LaunchWaitingScene, AFinishedSceneEnteredAgainAsTheLastSceneQuits) {
    ASSERT_TRUE(finishLaunch());
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* holder = static_cast<cocos2d::CCScene*>(scene->getParent());
    // Popping to the root drops the director's reference to the holder; without this one it would
    // be freed before replaceScene uses it.
    holder->retain();
    director->popToRootScene();
    harness.step();
    // The holder takes the root's place and is the only scene on the stack. With nothing below to
    // go back to, the scene quits the application instead of popping.
    director->replaceScene(holder);
    harness.step();
    ASSERT_EQ(director->getSceneStackCount(), 1);
    EXPECT_EQ(app.quits, 1);
    // The holder is taken off the stage before the test gives up its reference.
    director->replaceScene(cocos2d::CCScene::create());
    harness.step();
    holder->release();
}

// The entries may be full URLs, bare hosts with a port, or empty. Hosts are compared without
// regard to case or port, so an entry with port 8443 accepts the same host on 9000. The host is
// read from its proper place in the URL: a listed name that is only a prefix, stands before an @
// or appears in the query does not count. The second argument also admits plain http, but only for
// a listed loopback host.
TEST(UpgradeSource, TakesHttpsFromAPlatformHostOnly) {
    const vqUpgradeSource production({"https://api.quillan.test", "files.quillan.test:8443", ""}, false);
    const vqUpgradeSource demo({"http://127.0.0.1:8080", "https://api.quillan.test"}, true);
    struct Case {
        // Holds a reference, so both sources must outlive the table, as they do here.
        const vqUpgradeSource& source;
        const char* url;
        bool accepted;
    } const cases[] = {
        {production, "https://api.quillan.test/dl/client.exe", true},
        {production, "HTTPS://FILES.quillan.test:9000/client.exe", true},
        {production, "http://api.quillan.test/dl/client.exe", false},
        {production, "https://api.quillan.test.evil.test/client.exe", false},
        {production, "https://api.quillan.test@evil.test/client.exe", false},
        {production, "https://evil.test/?u=https://api.quillan.test/", false},
        {production, "file:///tmp/client.exe", false},
        {production, "api.quillan.test/client.exe", false},
        {production, "", false},
        {demo, "http://127.0.0.1:8080/rest/dl/client.bin", true},
        {demo, "http://api.quillan.test/client.exe", false},
        {demo, "http://127.0.0.2:8080/rest/dl/client.bin", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source.Accepts(c.url), c.accepted) << c.url;
}

// The folder is cut at the last separator of either kind, and the new name is joined with a
// forward slash. Text without a separator is taken whole as the folder, so "launch.png" gives
// "launch.png/pollexlaunch.png" and empty text gives just the slash and the name.
TEST(LaunchSplashPicture, LiesInTheFolderOfTheLayoutsPicture) {
    struct Case {
        const char* current;
        const char* path;
    } cases[] = {
        {"ui/ADlaunchScene/launch.png", "ui/ADlaunchScene/pollexlaunch.png"},
        {"ui\\ADlaunchScene\\launch.png", "ui\\ADlaunchScene/pollexlaunch.png"},
        {"launch.png", "launch.png/pollexlaunch.png"},
        {"", "/pollexlaunch.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqLaunchWaitingScene::SplashPathBeside(c.current, "pollexlaunch.png"), c.path) << c.current;
}

// Gives every scene class a factory of one function type. A pointer to a function returning a
// derived pointer does not convert to one returning the base pointer, so create itself might not
// fit freshScene.
template <typename Scene>
vqLaunchWaitingScene* make() {
    return Scene::create();
}

TEST_F(LaunchWaitingScene, EachModeShowsItsSplashPicture) {
    struct Case {
        const char* name;
        vqLaunchWaitingScene* (*make)();
        const char* picture;
    } cases[] = {
        {"exam", &make<vqPollexWaitingScene>, "ui/ADlaunchScene/pollexlaunch.png"},
        {"class IDE", &make<vqClassIDEWaitingScene>, "ui/ADlaunchScene/1000-1.png"},
        {"lesson preparation", &make<vqBeiKeIDEWaitingScene>, "ui/ADlaunchScene/1000-1.png"},
        {"class tools", &make<vqClasstoolsWaitingScene>, "ui/ADlaunchScene/1000-3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal assertion inside freshScene leaves only that function; this wrapper ends the
        // test as well, before a null scene is used.
        ASSERT_NO_FATAL_FAILURE(freshScene(c.make));
        // The cast gives null both when the control is missing and when it is of another class, so
        // one check covers both.
        auto* image = dynamic_cast<CLCImage*>(scene->FindControl("Image_7"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetTypeText(), c.picture);
        EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("VQ_SOURCE_DIR")) + "/res/" + c.picture));
    }
}

// The line under the splash picture comes from the text tables, in the client's language.
TEST_F(LaunchWaitingScene, TheWaitingLineIsInTheClientsLanguage) {
    ASSERT_NO_FATAL_FAILURE(freshScene(&make<vqClassIDEWaitingScene>));
    auto* waiting = dynamic_cast<CLCText*>(scene->FindControl("Label_loading"));
    ASSERT_NE(waiting, nullptr);
    // This is the table's text for classroom_preparing_wait, so the label shows the looked-up
    // words and not the key.
    EXPECT_EQ(waiting->GetDisplayText(), "Preparing");
}

TEST_F(LaunchWaitingScene, ATeacherModeGoesOnWithoutAUserWhomThePlatformNoLongerSignsIn) {
    ASSERT_NO_FATAL_FAILURE(freshScene(&make<vqClassIDEWaitingScene>));
    // This code makes the server answer with result 10010. The class IDE scene then finishes the
    // launch with nobody logged in and shows no dialog.
    ASSERT_TRUE(startLogin(0, "teacher", "no-longer", ""));
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kDone));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_TRUE(app.IsLaunchComplete());

    // The shared scene keeps asking the user instead.
    ASSERT_NO_FATAL_FAILURE(freshScene());
    // Login and reply are the same as before; only the scene class differs, so the different
    // outcome comes from the scene.
    ASSERT_TRUE(startLogin(0, "teacher", "no-longer", ""));
    ASSERT_TRUE(stepUntilStep(vqLaunchWaitingScene::kLoginFailed));
    EXPECT_EQ(dialogs.boxTexts().back(), "Login failed: not signed in here");
}

}  // namespace
