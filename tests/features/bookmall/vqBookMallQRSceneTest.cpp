/*
 * Checks the share links, the screen that shows one as a QR code, and the way from the paid page
 * to that screen. The platform double stands in for the save dialog: it decodes the picture while
 * the dialog would be open, then returns the result the test set. Because the screen removes its
 * temporary picture after the save, the content has to be read inside that call. The fixture
 * prepares the user's folder first, since both the save and the emptiness check work on it.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "app/start/CDirMng.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallShareLink.h"
#include "features/bookmall/paid/vqBookMallPaySuccessScene.h"
#include "features/bookmall/share/vqBookMallQRScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "vendor/zxinglib/ZxingLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// One id uses bookid; several use bookids with "_," between them, so 12, 34 and 56 become
// 12_,34_,56. With no ids the bookids form stays, with an empty value.
TEST(BookMallShareLinks, OneBookOrSeveralSharedByTheUser) {
    struct Case {
        std::vector<int> ids;
        const char* link;
    };
    const Case cases[] = {
        {{12}, "https://s.example/99share/share99.html?bookid=12&shareuser=501"},
        {{12, 34, 56}, "https://s.example/99share/share99.html?bookids=12_,34_,56&shareuser=501"},
        {{}, "https://s.example/99share/share99.html?bookids=&shareuser=501"},
    };
    const std::string page = vqBookMallSharePageOf("s.example");
    for (const Case& c : cases)
        EXPECT_EQ(vqBookMallBooksShareLink(page, c.ids, 501), c.link);
    // A bare host gets https, a given scheme is kept, and the closing slash is not doubled.
    EXPECT_EQ(vqBookMallSharePageOf("http://s.example/"), "http://s.example/99share/share99.html")
        << "a server named with http stays so";
}

// The picture of a code as a scanner reads it.
std::string Decoded(const std::string& path) {
    // Failures come back as bracketed texts that cannot equal a link, so a failed comparison shows
    // whether the file or the code was the trouble.
    cocos2d::CCImage picture;
    if (!picture.initWithImageFile(path.c_str(), cocos2d::CCImage::kFmtJpg) || !picture.getData())
        return "<unreadable>";
    std::string text;
    if (!vendor::zxinglib::parseQRInfo_RGBBuf(picture.getWidth(), picture.getHeight(), picture.getData(), &text))
        return "<no code>";
    return text;
}

// The save dialog answers as the test says and reads the code of the picture it was offered.
class SavePlatform : public vqtest::RecordingPlatform {
public:
    // The base class records the path and handles the message; its return value is replaced by
    // result.
    int SaveImageAs(const std::string& path, std::string* message) override {
        vqtest::RecordingPlatform::SaveImageAs(path, message);
        offered.push_back(Decoded(path));
        return result;
    }
    // As the cases below use it: 1 is saved, 0 is cancelled and -1 is failed.
    int result = 1;
    std::vector<std::string> offered;
};

class ShareCode : public BookMallFixture {
protected:
    void SetUp() override {
        BookMallFixture::SetUp();
        ASSERT_NE(app.GetDirMng(), nullptr);
        // The login folder is set before the temporary folder is asked for. That folder must
        // exist, because std::filesystem::is_empty throws on a missing path.
        ASSERT_TRUE(app.GetDirMng()->SetLoginFolder("vqstudent"));
        std::filesystem::create_directories(vqApp::GetUserTmpDir());
    }
    vqBookMallQRScene* open(cocos2d::CCScene* scene) {
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The void pointer is first turned back into the CCObject it is taken to be, and
        // dynamic_cast then gives null if the scene belongs to another screen.
        return dynamic_cast<vqBookMallQRScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    }
    // Clicks the control by firing its event. A failed ASSERT here leaves this helper only, and
    // the calling test goes on.
    void save() {
        CLCBase* button = CLCBase::AsControl(named("Upload"));
        ASSERT_NE(button, nullptr);
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }
    bool tmpIsEmpty() { return std::filesystem::is_empty(vqApp::GetUserTmpDir()); }

    SavePlatform platform;
    // Declared after platform, so the registration ends before the object it refers to is
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(ShareCode, TheSaveDialogsAnswerDecidesTheMessageAndNoPictureStaysBehind) {
    struct Case {
        int result;
        const char* message;
        const char* shown;
    };
    // A failure with a message shows that message, and one without shows the screen's own text. A
    // cancelled save, result 0, opens no box.
    const Case cases[] = {
        {0, "", nullptr},
        {-1, "", "@msg_bookmall_qrcode_save_false"},
        {-1, "@msg_disk_full", "@msg_disk_full"},
        {1, "", "@msg_bookmall_qrcode_save_success"},
    };
    const std::string link = "https://s.example/99share/share99.html?bookid=12&shareuser=2002";
    vqBookMallQRScene* screen = open(vqBookMallQRScene::scene(link));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->code(), nullptr);
    EXPECT_EQ(screen->code()->GetText(), link);
    for (const Case& c : cases) {
        platform.result = c.result;
        platform.saveImageMessage = c.message;
        const size_t boxes = dialogs.boxes.size();
        save();
        ASSERT_FALSE(platform.offered.empty());
        EXPECT_EQ(platform.offered.back(), link) << "the picture offered holds the link";
        // The picture's name starts with the user's id, 2002, the same id the link carries.
        EXPECT_EQ(platform.savedImages.back(), vqApp::GetUserTmpDir() + "2002_qrcode.jpg");
        EXPECT_TRUE(tmpIsEmpty()) << c.result;
        if (!c.shown) {
            EXPECT_EQ(dialogs.boxes.size(), boxes) << "a cancelled save says nothing";
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.result;
        EXPECT_EQ(dialogs.boxes.back().text, c.shown);
    }
}

TEST_F(ShareCode, AnEmptyOrOverlongLinkSaysSoAndClosesOnOk) {
    // The second link is one character over the limit. Both open a screen without a code, and OK
    // on the box must take that screen off the stack again.
    for (const std::string& link : {std::string(), std::string(vqBookMallQRScene::kMaxLink + 1, 'a')}) {
        const int under = harness.director().getSceneStackCount();
        vqBookMallQRScene* screen = open(vqBookMallQRScene::scene(link));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->code(), nullptr);
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_qr_none");
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.steps(2);
        EXPECT_EQ(harness.director().getSceneStackCount(), under);
    }
}

vqBookMallProductInfo BookOf(int id) {
    vqBookMallProductInfo book;
    book.Id = id;
    return book;
}

TEST_F(ShareCode, ThePaidPagesBannerSharesTheBooksBoughtAsTheUsers) {
    cocos2d::CCScene* scene = vqBookMallPaySuccessScene::scene({BookOf(12), BookOf(34), BookOf(56)});
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    // Tapping the banner should push the code screen, so the running scene is read only after the
    // tap.
    tap("Image_14");
    cocos2d::CCScene* top = harness.director().getRunningScene();
    auto* code = dynamic_cast<vqBookMallQRScene*>(static_cast<cocos2d::CCObject*>(top->getUserData()));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->link(), vqBookMallSharePageOf(vqApp::GetShareServer()) + "?bookids=12_,34_,56&shareuser=2002");
    ASSERT_NE(code->code(), nullptr);
    EXPECT_EQ(code->code()->GetText(), code->link());
}

}  // namespace
