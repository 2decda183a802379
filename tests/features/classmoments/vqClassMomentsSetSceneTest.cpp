/*
 * Checks the settings screen at two levels: the flag text built for a tapped item, and the live
 * switches run against a loopback service. The first test calls the text builder directly, with no
 * scene. The second opens the screen over the fixture's own flags and refresh marker, taps one
 * switch twice, and compares the state after a refused and an accepted save.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "base/vqJson.h"
#include "features/classmoments/settings/vqClassMomentsSetScene.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

// Returns a word rather than a bool so that a missing key stays distinct from a stored false; text
// that fails to parse also yields "absent".
std::string Flag(const std::string& text, const char* key) {
    vqJson flags;
    if (!flags.parse(text.c_str()) || !flags.findNode(key, false))
        return "absent";
    return flags.getBool(key, false) ? "true" : "false";
}

TEST(ClassMomentsSettingsFlags, ATapSendsTheStoredFlagsWithTheTappedOneTurnedRound) {
    vqClassMomentsVisibility flags;
    flags.IsShowSign = false;
    flags.IsShowBlog = true;
    flags.IsShowArt = false;
    struct Case {
        int item;
        const char* key;
        const char* sent;
    };
    // Item 8 starts true, so its tap must send false. IsShowVideo is not set above, so its row
    // also relies on a default of false.
    const Case cases[] = {
        {1, "IsShowSign", "true"},
        {8, "IsShowBlog", "false"},
        {3, "IsShowVideo", "true"},
        {5, "IsShowArt", "true"},
    };
    for (const Case& c : cases) {
        const std::string text = vqClassMomentsSetScene::FlagsText(flags, c.item);
        EXPECT_EQ(c.sent, Flag(text, c.key)) << c.item;
        EXPECT_EQ(c.item == 8 ? "false" : "true", Flag(text, "IsShowBlog")) << c.item;
        EXPECT_EQ("absent", Flag(text, "IsShowDaka")) << "the check-in flag is not this screen's";
    }
}

// The settings screen over a feed's flags against a loopback class-space service.
class ClassMomentsSettings : public ClassMomentsFixture {
protected:
    vqClassMomentsSetScene* open() {
        cocos2d::CCScene* scene = vqClassMomentsSetScene::scene(9, 601, &flags, &refresh);
        runScene(scene);
        return scene ? static_cast<vqClassMomentsSetScene*>(scene->getUserData()) : nullptr;
    }
    // The screen receives pointers to these two members, so they must outlive it and the test can
    // read its writes directly.
    vqClassMomentsVisibility flags;
    char refresh = 0;
};

TEST_F(ClassMomentsSettings, ASwitchFlipsOnlyWhenThePlatformTookTheChange) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    bool accept = false;
    // The handler captures accept by reference, so changing it later alters the next reply. Both
    // replies carry c 200; only v1 tells refusal from success.
    setMethod("save_private_flag", [&accept](vqJson&) {
        return std::string(R"({"c":200,"v":{"v1":)") + (accept ? "true" : "false") + "}}";
    });
    flags.IsShowSign = false;
    vqClassMomentsSetScene* screen = open();
    ASSERT_NE(nullptr, screen);
    CLCCheckButton* sign = screen->switchOf(1);
    ASSERT_NE(nullptr, sign);
    EXPECT_FALSE(sign->checked);
    EXPECT_EQ(screen->switchOf(8)->checked, flags.IsShowBlog);

    tap(sign);
    ASSERT_TRUE(waitForCalls("save_private_flag", 1));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(sign->checked) << "refused: the switch stays";
    EXPECT_FALSE(flags.IsShowSign);
    EXPECT_EQ(0, refresh);
    // The vector is kept in a local because call refers to an element inside it.
    const std::vector<classmoments_test::SpaceCall> made = calls("save_private_flag");
    const classmoments_test::SpaceCall& call = made.back();
    EXPECT_EQ(9, call.v->getInt("v1", 0));
    EXPECT_EQ(601, call.v->getInt("v2", 0));
    EXPECT_EQ("true", Flag(call.v->getString("v3", ""), "IsShowSign"));

    accept = true;
    tap(sign);
    // The count includes the refused call, hence 2.
    ASSERT_TRUE(waitForCalls("save_private_flag", 2));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sign->checked);
    EXPECT_TRUE(flags.IsShowSign) << "the feed's own flags follow";
    EXPECT_EQ(1, refresh) << "the feed shows its content anew";
}

}  // namespace
