/*
 * Drives the group QR code screen from opening to the saved picture, against a recording platform
 * and recorded message boxes. A test adds a zone to the session, opens the screen for its id,
 * fires the click of the Upload control and then compares the code's text, the path handed to the
 * platform and the message shown. The saved JPG is decoded again, so the picture itself is checked
 * and not just the text it was made from.
 */
#include "features/contacts/groups/vqFriendGroupQRScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "app/start/CDirMng.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "vendor/zxinglib/ZxingLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char* kTexts = R"({"MsgStrings":{"msg_friend_groupname_isnull":"Unnamed",
  "msg_group_qrcode_save_false":"Not saved","msg_group_qrcode_save_success":"Saved"}})";

// The save dialog answers as the test says: 0 the user cancelled, below 0 it failed.
class SavePlatform : public vqtest::RecordingPlatform {
public:
    // The base class still gets the call, so the path lands in savedImages whatever result is;
    // just the return value is replaced.
    int SaveImageAs(const std::string& path, std::string* message) override {
        vqtest::RecordingPlatform::SaveImageAs(path, message);
        return result;
    }
    int result = 1;
};

class GroupCode : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // The login's temporary folder, where the picture is written.
        ASSERT_NE(app.GetDirMng(), nullptr);
        ASSERT_TRUE(app.GetDirMng()->SetLoginFolder("vqstudent"));
        std::filesystem::create_directories(vqApp::GetUserTmpDir());
    }
    // runScene() puts another scene underneath first, so the pushed screen can be popped again.
    // The screen is found through the scene's user object; null comes back when there is no scene
    // or the object is of another type.
    vqFriendGroupQRScene* open(int zoneId) {
        runScene();
        cocos2d::CCScene* scene = vqFriendGroupQRScene::SceneFor(zoneId);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendGroupQRScene*>(scene->getUserObject());
    }
    // Fires the click event directly and steps one frame before the test looks. A failing ASSERT
    // here leaves this helper alone, and the calling test goes on.
    void save() {
        CLCBase* button = CLCBase::AsControl(named("Upload"));
        ASSERT_NE(button, nullptr);
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }
    // The text of the code in the saved picture.
    static std::string decoded(const std::string& path) {
        cocos2d::CCImage picture;
        // Failures come back as marked text, so a failed comparison shows whether the file could
        // not be loaded or held no code.
        if (!picture.initWithImageFile(path.c_str(), cocos2d::CCImage::kFmtJpg) || !picture.getData())
            return "<unreadable>";
        std::string text;
        if (!vendor::zxinglib::parseQRInfo_RGBBuf(picture.getWidth(), picture.getHeight(), picture.getData(),
                                                  &text))
            return "<no code>";
        return text;
    }

    vqtest::FakeHttpServer server;
    SavePlatform platform;
    // Members are destroyed in reverse order, so the registration ends before the platform it
    // refers to.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::TestAppBase app;
};

TEST_F(GroupCode, TheCodeHoldsTheClassPageOrTheJoinLinkAndIsSavedAsShown) {
    struct Case {
        int id;
        int form;
        int modeOpen;
        std::string text;
    } cases[] = {
        {601, 201, 1, "http://" + vqApp::GetShareServer() + "/class.aspx?webtype=1&class_id=601&"},
        {660001, 301, 8, "vqshell://group?id=660001&action=add&count=0&groupType=301&mode_open=8"},
        {880001, 330, 4, "vqshell://group?id=880001&action=add&count=0&groupType=330&mode_open=4"},
    };
    // Form 201 gives a web address without the open mode; forms 301 and 330 give a link that
    // carries id, form and mode.
    for (const Case& c : cases) {
        CGroupInfo* zone = session.addZone(c.id, c.form);
        zone->m_nModeOpen = c.modeOpen;
        zone->m_strZoneName = "Zone";
        vqFriendGroupQRScene* screen = open(c.id);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetCode(), nullptr) << c.id;
        EXPECT_EQ(screen->GetCode()->GetText(), c.text);
        save();
        ASSERT_FALSE(platform.savedImages.empty());
        const std::string path = platform.savedImages.back();
        EXPECT_EQ(path, vqApp::GetUserTmpDir() + "7_qrcode.jpg") << "the user's id, not the zone's";
        EXPECT_EQ(decoded(path), c.text);
        EXPECT_EQ(dialogs.boxes.back().text, "@msg_group_qrcode_save_success");
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(GroupCode, TheNameIsShownWithoutItsBlanks) {
    session.addZone(660001, 301)->m_strZoneName = "Readers \t ";
    open(660001);
    auto* name = dynamic_cast<CLCText*>(named("_groupName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Readers");
}

// Result 0 shows no box and -1 the failure text. With result 1 a message from the platform wins,
// and an empty one falls back to the success text.
TEST_F(GroupCode, TheSaveDialogsAnswerDecidesTheMessage) {
    struct Case {
        int result;
        const char* message;
        const char* shown;
    } cases[] = {
        {0, "", nullptr},
        {-1, "", "@msg_group_qrcode_save_false"},
        {1, "@msg_saved_elsewhere", "@msg_saved_elsewhere"},
        {1, "", "@msg_group_qrcode_save_success"},
    };
    session.addZone(660001, 301)->m_strZoneName = "Readers";
    open(660001);
    for (const Case& c : cases) {
        platform.result = c.result;
        platform.saveImageMessage = c.message;
        // The boxes of earlier cases stay in the list, so a cancel shows as an unchanged count.
        const size_t boxes = dialogs.boxes.size();
        save();
        if (!c.shown) {
            EXPECT_EQ(dialogs.boxes.size(), boxes);
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.result;
        EXPECT_EQ(dialogs.boxes.back().text, c.shown);
    }
}

TEST_F(GroupCode, AZoneNotInTheListHasNoCodeToSave) {
    // Zone 123 was not added to the session: the screen still opens, but saving reports failure
    // without asking the platform.
    vqFriendGroupQRScene* screen = open(123);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCode(), nullptr);
    save();
    EXPECT_TRUE(platform.savedImages.empty());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_group_qrcode_save_false");
}

}  // namespace
