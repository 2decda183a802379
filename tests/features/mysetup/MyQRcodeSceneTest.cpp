/*
 * Checks the page that shows a user's QR code: first the text built from a user id, without a
 * scene, then the page itself after a sign-in. The page tests find the code image by its type
 * while walking the running scene, and read the saved picture's path and the message boxes from
 * recording services.
 */
#include "features/mysetup/qrcode/MyQRcodeScene.h"

#include "testing/RecordingPlatform.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/controls/CLCQRImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kMe = 42;
using QRPage = vqMySetupHomeScene::MyQRcodeScene;

TEST(MyQRcode, TheCodeLinksThePersonPageByTheDecimalId) {
    // 4000000000 is above the largest signed 32-bit number, 2147483647; printed as signed, that id
    // would turn negative.
    const std::pair<unsigned, const char*> cases[] = {
        {42, "vqshell://userinfo?id=42"}, {7, "vqshell://userinfo?id=7"}, {4000000000u, "vqshell://userinfo?id=4000000000"}};
    for (const auto& [id, text] : cases)
        EXPECT_EQ(text, QRPage::CodeText(id));
}

class MyQRcodePage : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip")));
        ASSERT_NO_FATAL_FAILURE(makeLoginFolders(kMe));
        push(CEasyScene::SceneHolding(QRPage::create()));
    }
    // Null while the page's save button cannot be found, so without the page no code is looked
    // for.
    CLCQRImage* code() {
        cocos2d::CCNode* save = named("Button_4_0");
        if (!save)
            return nullptr;
        cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* page = dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i)))
                if (CLCQRImage* found = findCode(page))
                    return found;
        return nullptr;
    }
    // Depth first, with the node itself tested before its children; the first code found wins, and
    // null means there is none in this subtree.
    static CLCQRImage* findCode(cocos2d::CCNode* node) {
        if (auto* code = dynamic_cast<CLCQRImage*>(node))
            return code;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (CLCQRImage* found = findCode(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
                return found;
        return nullptr;
    }

    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(MyQRcodePage, TheCodeTakesThePlaceOfThePlaceholder) {
    ASSERT_NE(code(), nullptr);
    EXPECT_EQ("vqshell://userinfo?id=42", code()->GetText());
    EXPECT_EQ(named("code"), nullptr);
}

TEST_F(MyQRcodePage, SavingOffersTheUsersPictureAndSaysHowItWent) {
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "@msg_mysetup_qrcode_save_success"}};
    for (const auto& [answer, shown] : cases) {
        SCOPED_TRACE(answer);
        // Both cases use the same page, so what the first one recorded has to go before the second
        // tap is judged.
        dialogs.boxes.clear();
        platform.savedImages.clear();
        platform.saveImageAnswer = answer;
        tapLater("Button_4_0");
        ASSERT_EQ(1u, platform.savedImages.size());
        // The file name alone is compared, whatever the folder; its 42 is the signed-in user's id.
        EXPECT_EQ("42_qrcode.jpg", std::filesystem::path(platform.savedImages[0]).filename().string());
        if (*shown)
            EXPECT_EQ(std::vector<std::string>{shown}, dialogs.boxTexts());
        else
            EXPECT_TRUE(dialogs.boxes.empty()) << "a cancelled dialog says nothing";
    }
}

}  // namespace
