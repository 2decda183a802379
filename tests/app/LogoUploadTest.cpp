#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kOwnId = 7;
const std::string kJpegStart("\xFF\xD8\xFF\xE0", 4);

// A screen (or a page's call) waiting for the upload, and a picture control showing the own picture.
class Waiter : public cocos2d::CCObject {
public:
    void OnUploaded(int result, int userData) {
        results.push_back(result);
        ids.push_back(userData);
    }
    void OnPageAnswer(int flag, void*, const char* json) { answers.emplace_back(flag, json ? json : ""); }
    void ShowLogo(int id, bool isGroup) { shown.emplace_back(id, isGroup); }
    std::vector<int> results;
    std::vector<int> ids;
    std::vector<std::pair<int, std::string>> answers;
    std::vector<std::pair<int, bool>> shown;
};

std::string bucketOf(const char* type) {
    std::string key;
    return CResourceRef(type, "1").GetStorageLocation(&key, 0);
}

std::string objectKeyOf(const std::string& reference) {
    std::string key;
    CResourceRef(reference.c_str()).GetStorageLocation(&key, 0);
    return key;
}

class LogoUploads : public vqtest::AppTestFixture {
protected:
    void SetUp() override {
        api.on("GET", "/rest/userinfo/ulogo_changed.ashx", vqtest::CannedReply{});
        api.on("POST", "/action/client", vqtest::CannedReply{});
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + api.baseUrl() + "\"}}");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.OnPlatformReady();
        auto* user = new CUserLoginInfo();
        user->m_nUserID = kOwnId;
        app.SetLoginUserInfo(user);
        keys.setKeys(vqStorageKeys{store.endpoint(), "logo-id", "logo-secret", "logo-token"});
        auto cache = std::make_unique<vqUploadCache>();
        cache->SetTransport("", store.resolveList({bucketOf("userlogo"), bucketOf("grouplogo")}));
        // The application's own background thread knows no loopback store.
        CBackgroundThread::DestroyBackgroundThread();
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(cache)));
        app.GetLogoNotices().AddLogoListener(&waiter, userlogo_selector(Waiter::ShowLogo));
    }
    void TearDown() override {
        CBackgroundThread::DestroyBackgroundThread();
        app.GetLogoNotices().RemoveLogoListener(&waiter);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        fs::path path = harness.home().root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    bool uploaded() {
        return harness.stepUntil([&] { return !waiter.results.empty() || !waiter.answers.empty(); });
    }
    // The paths (with their queries) of the picture-change notices the server got, sorted.
    std::vector<std::string> notices(size_t expected) {
        EXPECT_TRUE(api.waitForRequests(expected));
        std::vector<std::string> found;
        for (const auto& request : api.requests())
            if (request.path == "/rest/userinfo/ulogo_changed.ashx")
                found.push_back(request.query);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::optional<std::string> stored(const std::string& reference) {
        std::string key;
        const std::string bucket = CResourceRef(reference.c_str()).GetStorageLocation(&key, 0);
        return store.object(bucket, key);
    }

    vqtest::FakeHttpServer api;
    vqtest::FakeObjectStore store{"logo-id", "logo-secret", "logo-token"};
    vqtest::ScopedStorageKeys keys;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::TestAppBase app;
    Waiter waiter;
};

// The limits of an avatar: under 512 pixels each way and at most 512 KB, and only a picture.
TEST_F(LogoUploads, OnlyPicturesWithinTheLimitsAreUploaded) {
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        bool started;
        bool tooLargeBox;
    } cases[] = {
        {"exactly the size limit", kJpegStart + std::string(524288 - 4, 'j'), 511, 511, true, false},
        {"a PNG", std::string("\x89PNG\r\n\x1A\n", 8) + "png", 100, 100, true, false},
        {"a byte over the limit", kJpegStart + std::string(524289 - 4, 'j'), 100, 100, false, true},
        {"512 pixels wide", kJpegStart + "small", 512, 100, false, true},
        {"a private key", "-----BEGIN PRIVATE KEY-----\nMIIE\n", 100, 100, false, false},
        {"an empty file", "", 100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(CResourceRef("userlogo", "41").GetLocalPath());
        dialogs.boxes.clear();
        waiter.results.clear();
        const bool started =
            app.GetLogoNotices().UploadAvatar(41, false, file("picked.bin", c.bytes).c_str(), c.width,
                                              c.height, &waiter, (SEL_vqCallBack)(&Waiter::OnUploaded));
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(dialogs.boxTexts(), c.tooLargeBox ? std::vector<std::string>{"@errUploadLogoTooLarge"}
                                                    : std::vector<std::string>{});
        if (!c.started) {
            EXPECT_FALSE(fs::exists(CResourceRef("userlogo", "41").GetLocalPath()));
            EXPECT_TRUE(waiter.results.empty());
            continue;
        }
        ASSERT_TRUE(uploaded());
        EXPECT_EQ(waiter.results, std::vector<int>{0});
        EXPECT_EQ(waiter.ids, std::vector<int>{41});
        EXPECT_EQ(stored("userlogo:41"), c.bytes);
        waiter.ids.clear();
    }
    EXPECT_FALSE(dialogs.waitingShown);
}

// The object keeps its key, so a changed picture replaces the stored one; the own picture is shown again
// by the controls showing it, and the server hears of it.
TEST_F(LogoUploads, TheOwnPictureReplacesTheStoredOneAndIsShownAgain) {
    store.storeObject(bucketOf("userlogo"), objectKeyOf("userlogo:7"), "old picture");
    const std::string picture = kJpegStart + "new picture";
    ASSERT_TRUE(app.GetLogoNotices().UploadAvatar(kOwnId, false, file("me.jpg", picture).c_str(), 200, 200,
                                                  &waiter, (SEL_vqCallBack)(&Waiter::OnUploaded)));
    ASSERT_TRUE(uploaded());
    EXPECT_EQ(waiter.results, std::vector<int>{0});
    EXPECT_EQ(stored("userlogo:7"), picture);
    EXPECT_EQ(waiter.shown, (std::vector<std::pair<int, bool>>{{kOwnId, false}}));
    EXPECT_EQ(notices(2), std::vector<std::string>{""});
    ASSERT_FALSE(dialogs.toasts.empty());
    EXPECT_EQ(dialogs.toasts.back().text, "@msg_savelogosuccessed");
}

// A group whose id happens to be the user's own: both the own picture and the group's logo are announced.
TEST_F(LogoUploads, AGroupLogoWithTheOwnIdAnnouncesBoth) {
    ASSERT_TRUE(app.GetLogoNotices().UploadAvatar(kOwnId, true, file("group.gif", "GIF89a....").c_str(), 64,
                                                  64, &waiter, (SEL_vqCallBack)(&Waiter::OnUploaded)));
    ASSERT_TRUE(uploaded());
    EXPECT_EQ(waiter.results, std::vector<int>{0});
    EXPECT_EQ(stored("grouplogo:7"), "GIF89a....");
    EXPECT_EQ(notices(3), (std::vector<std::string>{"", "zone_id=7"}));
    EXPECT_EQ(waiter.shown.size(), 1u);
}

// The list keeps no control alive; a control that leaves while the list is told is not told after.
TEST_F(LogoUploads, TheListKeepsNoControlAliveAndTellsOnlyThoseStillListed) {
    class Image : public Waiter {
    public:
        Image(AppDelegateBase& app, bool* gone) : app_(app), gone_(gone) {}
        ~Image() override {
            app_.GetLogoNotices().RemoveLogoListener(this);
            *gone_ = true;
        }
        // Told first, it lets the next control go.
        void ShowLogoAndDrop(int id, bool isGroup) {
            ShowLogo(id, isGroup);
            if (next)
                next->release();
            next = nullptr;
        }
        AppDelegateBase& app_;
        bool* gone_;
        Image* next = nullptr;
    };
    bool firstGone = false;
    bool secondGone = false;
    auto* first = new Image(app, &firstGone);
    auto* second = new Image(app, &secondGone);
    first->next = second;
    app.GetLogoNotices().RemoveLogoListener(&waiter);
    app.GetLogoNotices().AddLogoListener(first, userlogo_selector(Image::ShowLogoAndDrop));
    app.GetLogoNotices().AddLogoListener(second, userlogo_selector(Waiter::ShowLogo));
    EXPECT_EQ(first->retainCount(), 1u);
    app.GetLogoNotices().RefreshOwnLogoImages();
    EXPECT_EQ(first->shown, (std::vector<std::pair<int, bool>>{{kOwnId, false}}));
    EXPECT_TRUE(secondGone);
    first->release();
    EXPECT_TRUE(firstGone);
    app.GetLogoNotices().RefreshOwnLogoImages();  // nobody left to tell
}

// A page is answered with a result code and a message in every case.
TEST_F(LogoUploads, APageIsAnsweredWithAResultCode) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        bool goodKeys;
        int flag;
        std::string answer;
    } cases[] = {
        {"a picture", kJpegStart + "me", true, 0, R"({"result":0,"msg":"success"})"},
        {"no file", "", true, 1, R"({"result":2,"msg":"file not exist!"})"},
        {"not a picture", "ssh-ed25519 AAAA", true, 1, R"({"result":2,"msg":"file not exist!"})"},
        {"too large", kJpegStart + std::string(524288, 'j'), true, 1,
         R"({"result":3,"msg":"file is too large!"})"},
        {"refused by the store", kJpegStart + "me", false, 1, R"({"result":5,"msg":"image upload error!"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.setSecret(c.goodKeys ? "logo-secret" : "wrong-secret");
        waiter.answers.clear();
        const std::string path =
            c.bytes.empty() ? (harness.home().root() / "missing.jpg").string() : file("page.jpg", c.bytes);
        const bool started = app.GetLogoNotices().UploadAvatarFromJs(
            55, path.c_str(), &waiter, jsanswer_selector(Waiter::OnPageAnswer), nullptr);
        EXPECT_EQ(started, c.flag == 0 || c.goodKeys == false);
        ASSERT_TRUE(uploaded());
        ASSERT_EQ(waiter.answers.size(), 1u);
        EXPECT_EQ(waiter.answers[0].first, c.flag);
        EXPECT_EQ(waiter.answers[0].second, c.answer);
    }
    EXPECT_EQ(stored("userlogo:55"), kJpegStart + "me");
    // Another user's picture is announced by user id.
    EXPECT_EQ(notices(3), std::vector<std::string>{"user_id=55"});
}

}  // namespace
