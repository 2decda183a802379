/*
 * Drives the class share screen of class 601: what the card shows, how the screen closes, and what
 * a save hands to the platform. A save is followed along its whole path: the click writes a
 * picture into the user's temporary folder, the fake platform records the file and gives the
 * prepared answer, and the recorded dialogs tell what the user was shown. The written file is read
 * back through a QR decoder and compared with the same link as the card. Each test calls start()
 * before open().
 */
#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/share/vqClassMgrShareScene.h"
#include "runtime/vqDialogServices.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "vendor/zxinglib/ZxingLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The class_id in the link is the zone_id that open() puts into its record, and the saved file's
// name holds it too, so these have to change together.
constexpr const char* kLink = "http://share.school.test/class.aspx?webtype=1&class_id=601";

class ClassMgrShare : public vqtest::ClassMgrFlowFixture {
protected:
    // With the signed-in user's folders, where the picture is written.
    void start() {
        ClassMgrFlowFixture::start();
        ASSERT_FALSE(vqApp::GetUserTmpDir().empty());
    }
    vqClassMgrShareScene* open() {
        vqJson json;
        json.parse(R"({"zone_id":601,"name":"Primary 3, Class 1","headmaster_user_id":1001})");
        CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createWithJson(&json);
        return push<vqClassMgrShareScene>(vqClassMgrShareScene::scene(classInfo));
    }
    void save() { click(named("baoc")); }
    // Returns the text of the picture's QR code. The two bracketed results make a failed
    // comparison tell a file that did not load from one that loaded but held no code.
    static std::string decoded(const std::string& path) {
        cocos2d::CCImage picture;
        if (!picture.initWithImageFile(path.c_str()))
            return "<unreadable>";
        std::string text;
        return vendor::zxinglib::parseQRInfo_RGBBuf(picture.getWidth(), picture.getHeight(),
                                                    picture.getData(), &text)
                   ? text
                   : "<no code>";
    }
};

TEST_F(ClassMgrShare, TheCardShowsTheClassLinkOnceAcrossReturns) {
    start();
    vqClassMgrShareScene* share = open();
    ASSERT_NE(nullptr, share);
    EXPECT_EQ("Primary 3, Class 1", textOf(named("bai"), "banname"));
    ASSERT_NE(nullptr, share->GetCode());
    EXPECT_EQ(kLink, share->GetCode()->GetText());
    EXPECT_EQ(nullptr, named("matu")) << "the placeholder gives way to the code";
    EXPECT_FALSE(named("share")->isVisible());
    EXPECT_FALSE(named("t3")->isVisible());
    // Kept by address, to tell later whether the screen still has the same code object or built
    // another.
    CLCQRImage* first = share->GetCode();

    // An empty scene pushed and popped makes the share screen leave and enter again. The director
    // switches scenes on a frame, so each change needs its own step.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(first, share->GetCode());
    int codes = 0;
    // The cast gives null for children of other types, so the comparison adds 1 for a code and 0
    // for anything else.
    for (int i = 0; i < static_cast<int>(named("bai")->getChildrenCount()); ++i)
        codes += dynamic_cast<CLCQRImage*>(named("bai")->getChildren()->objectAtIndex(i)) != nullptr;
    EXPECT_EQ(1, codes) << "no second code on a return";
}

// Escape closes the screen as its back button does, back to the screen that opened it.
TEST_F(ClassMgrShare, TheBackKeyClosesTheScreen) {
    start();
    const int depth = harness.director().getSceneStackCount();
    ASSERT_NE(nullptr, open());
    ASSERT_EQ(depth + 1, harness.director().getSceneStackCount());
    EXPECT_TRUE(harness.backKey());
    harness.steps(2);
    EXPECT_EQ(depth, harness.director().getSceneStackCount());
}

TEST_F(ClassMgrShare, TheSavedPictureReadsBackAsTheLinkAndTheDialogsAnswerIsTold) {
    start();
    ASSERT_NE(nullptr, open());
    // An answer of 0 shows nothing. A failure shows the platform's own message if it has one,
    // otherwise the general text, and with a different icon.
    struct Case {
        int answer;
        const char* message;
        const char* shown;  // "" for nothing
        int icon;
    } const cases[] = {
        {0, "", "", 0},
        {-1, "@disk_full", "@disk_full", kMsgBoxExclamationIcon},
        {-1, "", "@class_mgr_qrcode_save_false", kMsgBoxFailIcon},
        {1, "", "@class_mgr_qrcode_save_success", kMsgBoxSuccessIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The fakes collect over the whole test. Emptied here, their element 0 belongs to the
        // present case.
        dialogs.boxes.clear();
        platform.savedImages.clear();
        platform.answer = c.answer;
        platform.saveImageMessage = c.message;
        save();
        ASSERT_EQ(1u, platform.savedImages.size());
        const std::filesystem::path saved = platform.savedImages[0];
        EXPECT_EQ("class_601_qrcode.jpg", saved.filename().string());
        EXPECT_EQ(std::filesystem::path(vqApp::GetUserTmpDir()) / saved.filename(), saved);
        EXPECT_EQ(kLink, decoded(saved.string()));
        if (*c.shown == 0) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(c.shown, dialogs.boxes[0].text);
        // The icon is one part of the flags, so it is masked out instead of compared with the
        // whole value.
        EXPECT_NE(0, dialogs.boxes[0].flags & c.icon);
    }
}

TEST_F(ClassMgrShare, APictureThatCannotBeWrittenIsNotOffered) {
    start();
    ASSERT_NE(nullptr, open());
    // A folder where the picture should go: nothing can be written there.
    const std::filesystem::path blocked =
        std::filesystem::path(vqApp::GetUserTmpDir()) / "class_601_qrcode.jpg";
    std::filesystem::create_directories(blocked);
    // The file inside keeps the folder from being removed by a plain delete, which works on empty
    // folders only.
    std::ofstream(blocked / "keep") << "x";
    save();
    // The failed write ends the save before the platform is asked, so the one dialog comes from
    // the screen itself.
    EXPECT_TRUE(platform.savedImages.empty());
    EXPECT_EQ(std::vector<std::string>{"@class_mgr_qrcode_save_false"}, dialogs.boxTexts());
}

}  // namespace
