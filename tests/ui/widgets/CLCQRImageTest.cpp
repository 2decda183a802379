/*
 * Gives a CLCQRImage a text and checks the picture it makes: its size, its colours and the file it
 * leaves in the login's temporary folder. The folder comes from a fake app service, so a test can
 * count the files there or take the folder away.
 */
#include "ui/widgets/CLCQRImage.h"

#include "base/vqDigest.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqAppServices.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using cocos2d::CCSize;

namespace {

// The login's temporary folder is one in the test's home.
class TmpFolderApp : public vqAppServices {
public:
    explicit TmpFolderApp(std::string folder) : m_folder(std::move(folder)) {}
    std::string GetUserTmpDir() override { return m_folder; }

private:
    std::string m_folder;
};

class QRImageTest : public UiSceneTest {
protected:
    // Runs after the members are set up, so `tmp` is known; the pictures are written there.
    QRImageTest() { std::filesystem::create_directories(tmp); }

    CLCQRImage* Control(CCSize size) {
        CLCQRImage* control = CLCQRImage::create();
        control->setContentSize(size);
        scene->addChild(control);
        return control;
    }
    std::string FileOf(const std::string& text) {
        // 32 hexadecimal digits and the closing zero.
        char name[33];
        vq_md5_hex(text.data(), static_cast<int>(text.size()), name);
        return (tmp / (std::string(name) + ".jpg")).string();
    }

    // The order of these members matters: `app` takes its path from `tmp`, and the registration
    // points to `app`.
    std::filesystem::path tmp = harness.home().root() / "tmp";
    TmpFolderApp app{tmp.string()};
    vqtest::ScopedService<vqAppServices> appRegistered{&app};
};

// "hello" needs the smallest code, 21 modules a side, even at the highest error correction.
TEST_F(QRImageTest, TheCodeFillsTheControlInWholeModules) {
    struct Case {
        CCSize size;
        int moduleSize;
        int side;
    };
    const Case cases[] = {
        {CCSize(200, 150), 0, 147},  // 150 / 21 = 7 pixels a module
        {CCSize(10, 10), 0, 21},     // smaller than the code: one pixel a module
        {CCSize(200, 150), 3, 63},   // a module size of its own wins
    };
    for (const Case& c : cases) {
        CLCQRImage* control = Control(c.size);
        // 0 lets the control derive the module size from its shorter side; 3 gives 21 x 3 = 63
        // pixels.
        control->moduleSize = c.moduleSize;
        EXPECT_TRUE(control->SetText("hello"));
        EXPECT_EQ(control->GetImageSide(), c.side) << c.size.width << "x" << c.size.height;
        ASSERT_NE(control->GetSprite(), nullptr);
        EXPECT_EQ(control->GetSprite()->getContentSize().width, c.side);
    }
}

TEST_F(QRImageTest, DarkModulesTakeTheColourOnWhiteWithoutAQuietZone) {
    CLCQRImage* control = Control(CCSize(210, 210));
    // 210 pixels for 21 modules make 10 pixels a module, so (15, 15) lies in the second module
    // across and down.
    cocos2d::CCImage* image = control->CreateQRCodeImage("hello", 210, 210, cocos2d::ccc3(200, 0, 0), 0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 210);
    const unsigned char* pixels = image->getData();
    // Four bytes a pixel, row after row.
    auto at = [&](int x, int y) { return pixels + (y * 210 + x) * 4; };
    // The corner is the finder pattern's dark ring; just inside it lies its light ring.
    EXPECT_EQ(at(0, 0)[0], 200);
    EXPECT_EQ(at(0, 0)[1], 0);
    EXPECT_EQ(at(15, 15)[0], 255);
    EXPECT_EQ(at(15, 15)[1], 255);
    EXPECT_EQ(at(15, 15)[3], 255);
    // The caller owns the returned image.
    image->release();
}

TEST_F(QRImageTest, TheSameTextKeepsTheSamePictureFile) {
    CLCQRImage* control = Control(CCSize(100, 100));
    control->SetText("vqshell://qrlogin?qr_code=abc");
    const std::string file = FileOf("vqshell://qrlogin?qr_code=abc");
    ASSERT_TRUE(std::filesystem::exists(file));
    control->SetText("vqshell://qrlogin?qr_code=abc");
    // The file is named after the text's MD5, so the second call adds no other file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp), std::filesystem::directory_iterator()), 1);
}

TEST_F(QRImageTest, NoTextOrNoFolderKeepsThePictureShown) {
    CLCQRImage* control = Control(CCSize(100, 100));
    EXPECT_EQ(control->UpdateQRImage(), 0) << "nothing to encode";
    control->SetText("first");
    cocos2d::CCSprite* shown = control->GetSprite();
    ASSERT_NE(shown, nullptr);
    // A null text changes neither the sprite nor the stored text.
    control->SetText(nullptr);
    EXPECT_EQ(control->GetSprite(), shown);
    EXPECT_EQ(control->GetText(), "first");

    // An empty folder name stands for no login folder: no sprite is made, and `tmp` still holds
    // just the file of "first".
    TmpFolderApp noFolder("");
    vqtest::ScopedService<vqAppServices> registered{&noFolder};
    CLCQRImage* other = Control(CCSize(100, 100));
    other->SetText("second");
    EXPECT_EQ(other->GetSprite(), nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp), std::filesystem::directory_iterator()), 1)
        << "nothing is written outside the login's folder";
}

}  // namespace
