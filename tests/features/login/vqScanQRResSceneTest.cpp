/*
 * Drives the scanned-text screen against a recording platform, so each address handed to the
 * browser ends up in a list the tests can read. A test pushes the screen through the login
 * feature, works on the label of the scene now running, and then either sees the screen close or
 * pops it before the next case. The cases cover which texts and press lengths open the browser,
 * the two ways of leaving, and how odd bytes and long texts are displayed.
 */
#include "features/login/signin/vqScanQRResScene.h"

#include "engine/core/text/Utf8.h"
#include "engine/core/ui/Label.h"
#include "features/login/vqLoginFeature.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScannedText : public vqtest::SideScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch()); }

    // Pushed through the login feature, as the program does for a text it cannot open itself.
    void show(const std::string& text) {
        startFirstScene();
        // The text goes over as a null-terminated string, so no case may hold a zero byte.
        ASSERT_TRUE(feature.PushScannedText(text.c_str()));
        harness.step();
        keepShown();
        // A pushed scene becomes the running one on the next frame, so the step above must come
        // before this read.
        screen = static_cast<vqScanQRResScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_NE(screen, nullptr);
    }
    cocos2d::ui::Label* text() {
        return dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget(nullptr, "zzz"));
    }
    cocos2d::CCPoint textPoint() {
        const cocos2d::CCSize& size = text()->getContentSize();
        return text()->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // Holds a finger on the text for that long.
    void hold(float seconds) {
        harness.touchBegin(textPoint());
        harness.step();
        EXPECT_EQ(text()->getColor(), cocos2d::ccc3(255, 0, 0)) << "the text shows it is pressed";
        harness.advance(seconds);
        harness.touchEnd(textPoint());
        harness.step();
    }

    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqLoginFeature feature;
    vqScanQRResScene* screen = nullptr;
};

TEST_F(ScannedText, OnlyALongPressOnAWebAddressOpensItOnceAndCloses) {
    struct Case {
        const char* text;
        float seconds;
        bool opens;
    };
    // The first two rows differ only in the hold, so the press limit lies between 0.5 and 1.5
    // seconds. The others hold for 1.5 seconds, which leaves the text alone to decide.
    const Case cases[] = {
        {"https://school.example/notice?id=7", 0.5f, false},
        {"https://school.example/notice?id=7", 1.5f, true},
        {"HTTP://school.example/", 1.5f, true},
        {"vqshell://open?app=3", 1.5f, false},
        {"file:///etc/passwd", 1.5f, false},
        {"--help", 1.5f, false},
        {"", 1.5f, false},
    };
    for (const Case& c : cases) {
        platform.browserUrls.clear();
        ASSERT_NO_FATAL_FAILURE(show(c.text));
        hold(c.seconds);
        if (c.opens) {
            EXPECT_EQ(platform.browserUrls, std::vector<std::string>{c.text});
            EXPECT_FALSE(isShown()) << c.text;
            continue;
        }
        EXPECT_TRUE(platform.browserUrls.empty()) << c.text << " " << c.seconds;
        EXPECT_TRUE(isShown()) << c.text;
        EXPECT_EQ(text()->getColor(), cocos2d::ccc3(0, 0, 0));
        // A screen that opened nothing is still up, so it is popped here to let the next case
        // start without it.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ScannedText, ReturnAndTheBackKeyCloseWithoutOpening) {
    for (bool backKey : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(show("https://school.example/"));
        if (backKey)
            EXPECT_TRUE(harness.backKey());
        else
            tap(screen->GetWidgetIn("tap", nullptr, "return"));
        harness.step();
        EXPECT_FALSE(isShown()) << backKey;
    }
    EXPECT_TRUE(platform.browserUrls.empty());
}

TEST_F(ScannedText, AnyTextIsShownSafelyAndCutForDisplay) {
    const std::string huge(100 * 1024, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // The controls literal is split after \x01 because a following d would be read as another hex
    // digit. Its 8 bytes hold four control characters, and each becomes a space. Bytes ff and fe
    // give one replacement character each, while the two bytes of a cut three-byte sequence give
    // one together.
    const Case cases[] = {
        {"plain", "hello", "hello"},
        {"controls",
         std::string("a\tb\nc\x01"
                     "d\x7f",
                     8),
         "a b c d "},
        {"invalid utf-8", "ok\xff\xfe!", "ok\xEF\xBF\xBD\xEF\xBF\xBD!"},
        {"cut utf-8", "\xE4\xB8", "\xEF\xBF\xBD"},
        {"huge", huge, std::string(vqScanQRResScene::kMaxShownCharacters, 'a')},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(show(c.text));
        EXPECT_EQ(std::string(text()->getStringValue()), c.shown) << c.name;
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
