/*
 * Drives a permission requester through a recorded platform and recorded dialogs, with each test
 * playing the part of the user. A request is either settled inside the call, or it leaves an entry
 * in the platform's list of asks, whose id the test then feeds back with a JSON answer. Answers
 * reach the caller through a callback that writes one line of text, so a test compares plain
 * strings. The requester comes from a global function and is not built afresh, so the fixture
 * cancels what is pending before and after each test.
 */
#include "base/vqJson.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqWebViews.h"
#include "engine/core/CCObject.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The switch is read on each call, so a test can change what the launch allows between two
// requests.
class LaunchApp : public vqtest::RecordingReturnBufs<vqWebPageAppServices> {
public:
    bool CanOpenSystemSettings() override { return mayOpenSettings; }
    bool mayOpenSettings = true;
};

class NativeAuthPermission : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the requester is already set although it is
    // declared further down.
    NativeAuthPermission() { requester->Cancel(); }
    ~NativeAuthPermission() override {
        // Cancel comes first, while the target, the doubles and the answer list that the callback
        // writes to all still exist.
        requester->Cancel();
        target->release();
    }
    // Returns what Request returns, which says whether the request was taken and not whether
    // permission was given; that arrives in `answers`. The callback captures this fixture, so no
    // request may stay pending beyond it.
    bool request(const std::string& permission, bool nativeDialog = false, bool explain = true) {
        return requester->Request(
            permission, target,
            [this](cocos2d::CCObject*, const std::string& name, int granted, int userData) {
                // For example "video 1 7": the name as requested, granted as 1 or 0, then the 7
                // passed below as user data.
                answers.push_back(name + " " + std::to_string(granted) + " " + std::to_string(userData));
            },
            7, nativeDialog, explain);
    }

    // The return buffers posted, each as "type id code".
    std::vector<std::string> Buffers() const {
        std::vector<std::string> buffers;
        for (const vqtest::PostedReturnBuf& posted : app.posted())
            buffers.push_back(std::to_string(posted.type) + " " + std::to_string(posted.id) + " " +
                              std::to_string(posted.code));
        return buffers;
    }

    vqtest::RecordingPlatform platform;
    LaunchApp app;
    vqtest::RecordingDialogs dialogs;
    // The registrations are declared after the doubles they point at. Members are destroyed in
    // reverse order, so each registration ends before its double does.
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{&dialogs};
    vqNativeAuthPermission* requester = GetNativeAuthPermission();
    // A new CCObject starts with one reference, which belongs to the fixture and is given back in
    // the destructor.
    cocos2d::CCObject* target = new cocos2d::CCObject();
    std::vector<std::string> answers;
};

TEST_F(NativeAuthPermission, NamesStandForTheirPlatformPermissions) {
    // One name may stand for several platform permissions. The last row shows that matching is
    // case sensitive and that a name without an entry stands for itself: "video" gives two names,
    // "Video" gives just "Video".
    const struct {
        const char* name;
        std::vector<std::string> platform;
    } cases[] = {
        {"video", {"camera", "record_audio"}},
        {"photo_and_camera", {"camera", "photo"}},
        {"record_screen", {"foreground_service", "record_audio", "write_external_storage"}},
        {"initial_access", {"read_phone_state", "write_external_storage"}},
        {"camera", {"camera"}},
        {"Video", {"Video"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqNativeAuthPermission::PlatformNamesOf(c.name), c.platform) << c.name;
}

TEST_F(NativeAuthPermission, AnAllowedPermissionAnswersBeforeTheRequestReturns) {
    // Both names behind "video" have to be granted for the request to be settled without asking
    // the platform.
    platform.grantedPermissions = {"camera", "record_audio"};
    EXPECT_TRUE(request("video"));
    EXPECT_EQ(answers, std::vector<std::string>{"video 1 7"});
    EXPECT_TRUE(platform.permissionAsks.empty());
    EXPECT_FALSE(requester->IsPending());
}

TEST_F(NativeAuthPermission, OneRequestAtATimeAndOnlyItsOwnAnswerCounts) {
    // Only half of "photo_and_camera" is granted. The platform is still asked for both names, not
    // just for the missing one.
    platform.grantedPermissions = {"camera"};
    ASSERT_TRUE(request("photo_and_camera"));
    ASSERT_EQ(platform.permissionAsks.size(), 1u);
    EXPECT_EQ(platform.permissionAsks[0].names, (std::vector<std::string>{"camera", "photo"}));
    // Camera is already granted, yet the call is turned down because another request is pending.
    // Its callback does not run either.
    EXPECT_FALSE(request("camera"));
    EXPECT_TRUE(answers.empty());

    const int id = platform.permissionAsks[0].authName;
    // A grant under another id and a null answer under the right id both leave the request
    // pending; otherwise the real answer below would have nothing left to settle.
    requester->OnPlatformAnswer(id + 1, R"({"permission":true})");
    requester->OnPlatformAnswer(id, nullptr);
    EXPECT_TRUE(answers.empty());
    // The "authname" in the answer is not used for the report: the callback still gets the name
    // that was requested.
    requester->OnPlatformAnswer(id, R"({"permission":true,"authname":"x"})");
    EXPECT_EQ(answers, std::vector<std::string>{"photo_and_camera 1 7"});
}

// A refusal is explained in the client's box by its key; an unreadable answer is a refusal.
TEST_F(NativeAuthPermission, ARefusalIsExplainedWithAWayToTheSettings) {
    ASSERT_TRUE(request("record_audio"));
    requester->OnPlatformAnswer(platform.permissionAsks.back().authName, "not json");
    EXPECT_EQ(answers, std::vector<std::string>{"record_audio 0 7"});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@record_auth_permission");
    ASSERT_EQ(dialogs.boxes[0].buttons.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].buttons[0].id, vqNativeAuthPermission::kBoxButtonSettings);
    // Pressing the button opens the "app" settings page; the test with location services off ends
    // on the "location" page instead.
    dialogs.boxes[0].press(vqNativeAuthPermission::kBoxButtonSettings);
    EXPECT_EQ(platform.settingsOpened, std::vector<std::string>{"app"});

    app.mayOpenSettings = false;
    // The last argument turns the explanation off, so this refusal leaves the number of boxes at
    // one. The next request leaves it on and adds the second box, which has no settings button
    // because the launch no longer allows it.
    ASSERT_TRUE(request("camera", false, false));
    requester->OnPlatformAnswer(platform.permissionAsks.back().authName, R"({"permission":false})");
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "no explanation was asked for";
    ASSERT_TRUE(request("camera"));
    requester->OnPlatformAnswer(platform.permissionAsks.back().authName, R"({"permission":false})");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    ASSERT_EQ(dialogs.boxes[1].buttons.size(), 1u);
    EXPECT_EQ(dialogs.boxes[1].buttons[0].id, vqNativeAuthPermission::kBoxButtonCancel);
}

// The platform's own dialog: buttons 901 to 904 by the kind of refusal and what the launch allows.
TEST_F(NativeAuthPermission, TheNativeDialogOffersTheButtonsOfItsKind) {
    std::string tables = R"({"RscStrings":{"btntxt_gotoAuthSetting":"Settings","btntxt_cancelAuthSetting":"Not now"},)"
                         R"("MsgStrings":{)";
    for (const char* key : {"storage_phone_auth_permission", "camera_auth_permission", "location_auth_permission"})
        tables += std::string("\"") + key + "\":\"text of " + key + "\",";
    // Each pass of the loop ends its entry with a comma. The last comma is overwritten with the
    // brace that closes MsgStrings, and the line after closes the whole document.
    tables.back() = '}';
    tables += "}";
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(tables.c_str());
    vqSetTextTables(std::move(document));
    // The kind of refusal picks the buttons: 901 stands alone for the initial access, 902 leads to
    // the settings for the camera and 904 for the location, and 903 is the one that declines.
    // Without leave to open settings, the camera's dialog keeps only 903.
    const struct {
        const char* permission;
        bool mayOpenSettings;
        std::vector<int> buttons;
    } cases[] = {
        {"initial_access", true, {901}},
        {"camera", true, {902, 903}},
        {"camera", false, {903}},
        {"location", true, {904, 903}},
    };
    for (const auto& c : cases) {
        app.mayOpenSettings = c.mayOpenSettings;
        // Boxes are cleared so that each case counts its own. The asks are left to pile up, which
        // is why the newest is read with back().
        platform.boxes.clear();
        ASSERT_TRUE(request(c.permission, true));
        requester->OnPlatformAnswer(platform.permissionAsks.back().authName, R"({"permission":false})");
        ASSERT_EQ(platform.boxes.size(), 1u) << c.permission;
        // The native dialog reaches the platform as one JSON text, so it is parsed again to look
        // at its icon, message and buttons.
        vqJson box;
        ASSERT_TRUE(box.parse(platform.boxes[0].c_str()));
        EXPECT_EQ(box.getInt("icon", 0), 2);
        EXPECT_EQ(box.getString("msg", ""), "text of " + vqNativeAuthPermission::RefusalKeyOf(c.permission));
        std::vector<int> ids;
        for (vqJsonNode* button : *box.getArray("btns")) {
            const int id = button->getObject()->getInt("id", 0);
            ids.push_back(id);
            EXPECT_STREQ(button->getObject()->getString("text", ""), id == 903 ? "Not now" : "Settings");
        }
        EXPECT_EQ(ids, c.buttons) << c.permission;
    }
    // The text tables are shared beyond this test, so they are taken away again for the tests that
    // run later.
    vqSetTextTables(nullptr);
}

TEST_F(NativeAuthPermission, LocationWithServicesOffExplainsAndRefusesWithoutAsking) {
    platform.locationServiceOn = false;
    // Location is granted on purpose: the refusal below can then only come from the service being
    // off, which outweighs the grant.
    platform.grantedPermissions = {"location"};
    ASSERT_TRUE(request("location"));
    EXPECT_EQ(answers, std::vector<std::string>{"location 0 7"});
    EXPECT_TRUE(platform.permissionAsks.empty());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@location_auth_syspermission");
    dialogs.boxes[0].press(vqNativeAuthPermission::kBoxButtonSettings);
    EXPECT_EQ(platform.settingsOpened, std::vector<std::string>{"location"});
}

TEST_F(NativeAuthPermission, ARequesterHeldOnlyByTheRequestIsNotCalledBack) {
    auto* gone = new cocos2d::CCObject();
    bool called = false;
    ASSERT_TRUE(requester->Request(
        "camera", gone, [&](cocos2d::CCObject*, const std::string&, int, int) { called = true; }, 0, false, false));
    // Gives up the test's own reference while the request is pending. The grant that follows must
    // finish the request without running the callback.
    gone->release();
    requester->OnPlatformAnswer(platform.permissionAsks.back().authName, R"({"permission":true})");
    EXPECT_FALSE(called);
    EXPECT_FALSE(requester->IsPending());
}

// The application's own camera request is answered as a return buffer of type 8 under its id.
TEST_F(NativeAuthPermission, TheApplicationsRequestsAreAnsweredAsReturnBuffers) {
    vqWebViews webViews;
    platform.grantedPermissions = {"camera"};
    // Each call meets a different state: 31 is granted already and answers at once with 1, 32 has
    // to ask and stays pending, and 33 is turned down with 0 because 32 is pending, although
    // camera is granted.
    webViews.RequestNativePermission("camera", 31);
    webViews.RequestNativePermission("record_audio", 32);
    webViews.RequestNativePermission("camera", 33);
    EXPECT_EQ(Buffers(), (std::vector<std::string>{"8 31 1", "8 33 0"})) << "one request at a time";
    webViews.OnNativePermissionResult(platform.permissionAsks.back().authName, R"({"permission":true})");
    EXPECT_EQ(Buffers().back(), "8 32 1");
}

}  // namespace
