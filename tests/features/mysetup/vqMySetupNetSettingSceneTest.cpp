/*
 * Drives the network settings page through its edits, step boxes and switches, and compares the
 * widgets with the "net" group of the shared settings. Typing or tapping writes to the settings at
 * once, while the log services get the new time-out and connection count when the page is left.
 * Several rows use the same widget names, so the helpers find the row first and then the widget
 * inside it.
 */
#include "features/mysetup/network/vqMySetupNetSettingScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "runtime/vqAppLogServices.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMe = 42;

class NetSettings : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip"))); }
    void open() { ASSERT_NO_FATAL_FAILURE(push(CEasyScene::SceneHolding(vqMySetupNetSettingScene::create()))); }
    // A key that was never written reads as -1, which no test expects, so a missing write cannot
    // pass for a value.
    static int stored(const char* key) { return vqApp::GetShareSettings()->getChildInt("net", key, -1); }
    CLCEdit* edit(const char* row) { return dynamic_cast<CLCEdit*>(named("TextField_56", named(row))); }
    // The change event is fired by hand after the text is set, as if a user had typed, and one
    // frame lets the page react. The ASSERT leaves just this helper, not the calling test.
    void type(const char* row, const char* text) {
        CLCEdit* field = edit(row);
        ASSERT_NE(field, nullptr);
        field->SetPlainText(text);
        field->event.Fire(CLCEdit::kEventChanged, field, nullptr);
        harness.step();
    }
    // A step box is checked while its step can still be taken and unchecked at the end of the
    // range.
    bool usable(const char* row, const char* step) { return checked(step, named(row)); }
};

// Typed numbers are kept within their range; the edit shows what was typed, the steps what is left.
TEST_F(NetSettings, TypedNumbersAreKeptWithinTheirRanges) {
    // All cases run on one open page, so each starts from what the case before left. The time-out
    // is held to 20 to 600: 1000 becomes 600 and only minus stays usable, while -3 and "abc"
    // become 20 and only plus does. The long row of nines is too big for an integer, yet must end
    // at 600 and not wrap; the edit keeps its first six digits.
    struct Case {
        const char* row;
        const char* key;
        const char* typed;
        int kept;
        bool minus, plus;
        const char* shown = nullptr;  // what the edit keeps, when not all that was typed
    } const cases[] = {
        {"Image_30_0", "timeout", "1000", 600, true, false},
        {"Image_30_0", "timeout", "45", 45, true, true},
        {"Image_30_0", "timeout", "-3", 20, false, true},
        {"Image_30_0", "timeout", "abc", 20, false, true},
        {"Image_30_0", "timeout", "999999999999999999999999999999", 600, true, false, "999999"},
        {"Image_30_0_0_0", "dnscachetime", "59", 60, false, true},
        {"Image_50", "maxconnectcount", "20", 20, true, false},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        type(c.row, c.typed);
        EXPECT_EQ(c.kept, stored(c.key));
        EXPECT_STREQ(c.shown ? c.shown : c.typed, edit(c.row)->GetText());
        EXPECT_EQ(c.minus, usable(c.row, "CheckBox_53"));
        EXPECT_EQ(c.plus, usable(c.row, "CheckBox_54"));
    }
}

TEST_F(NetSettings, StepsStopAtTheEndOfTheRange) {
    open();
    // From 5 the four taps give 4, 3, 2 and 1, the lowest count. The plus tap at the end must give
    // 2, which shows that the refused fifth tap left no hidden 0 behind.
    type("Image_50", "5");
    for (int tap = 0; tap < 4; ++tap)
        tapLater("CheckBox_53", named("Image_50"));
    EXPECT_EQ(1, stored("maxconnectcount"));
    EXPECT_STREQ("1", edit("Image_50")->GetText());
    EXPECT_FALSE(usable("Image_50", "CheckBox_53"));
    tapLater("CheckBox_53", named("Image_50"));
    EXPECT_EQ(1, stored("maxconnectcount")) << "a fifth tap does nothing";
    tapLater("CheckBox_54", named("Image_50"));
    EXPECT_EQ(2, stored("maxconnectcount"));
}

// Each switch is tapped once away from its default, then Button_39 resets the page. For
// ipv6reslove box and key are opposed: the box starts checked, the tap unchecks it and stores 1,
// and the reset checks it again and stores 0.
TEST_F(NetSettings, SwitchesWriteTheirKeysAndTheDefaultsComeBack) {
    struct Case {
        const char* row;
        const char* box;
        const char* key;
        bool checkedFirst;
        int storedAfterTap;
    } const cases[] = {
        {"Image_30", "CheckBox_83", "enablesharehandle", true, 0},
        {"zjx", "CheckBox_83", "enabledns", true, 0},
        {"Image_30_0_0", "CheckBox_84_0", "enableCustomDns", false, 1},
        {"Image_30_0_1", "CheckBox_85", "ipv6reslove", true, 1},  // the box shows the opposite
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.checkedFirst, checked(c.box, named(c.row)));
        tapLater(c.box, named(c.row));
        EXPECT_EQ(!c.checkedFirst, checked(c.box, named(c.row)));
        EXPECT_EQ(c.storedAfterTap, stored(c.key));
    }
    type("Image_30_0", "100");
    tapLater("Button_39");
    for (const Case& c : cases)
        EXPECT_EQ(c.checkedFirst, checked(c.box, named(c.row))) << c.key;
    EXPECT_EQ(0, stored("ipv6reslove"));
    EXPECT_EQ(30, stored("timeout"));
    // This test never changes the cache time or the connection count. As a missing key would read
    // as -1, the values 3600 and 2 must really be in the settings after the reset.
    EXPECT_EQ(3600, stored("dnscachetime"));
    EXPECT_EQ(2, stored("maxconnectcount"));
    EXPECT_STREQ("30", edit("Image_30_0")->GetText());
}

// The HTTP clients take the new time-out and connection count with their next request.
TEST_F(NetSettings, LeavingPutsTheValuesInForce) {
    open();
    type("Image_30_0", "45");
    type("Image_50", "7");
    // Makes the check after leaving mean something: had the service returned 45 already, the later
    // comparison would prove nothing.
    EXPECT_NE(45, GetAppLogServices().GetNetTimeout(0)) << "not before leaving";
    tapLater("Button_3");
    EXPECT_EQ(45, GetAppLogServices().GetNetTimeout(0));
    EXPECT_EQ(7, GetAppLogServices().GetMaxConnectCount());
}

TEST_F(NetSettings, StoredValuesAreShownWhenThePageOpens) {
    // Both values are stored before the page is created, so they can reach the widgets only by
    // being read from the settings. The cache time is left unset to show its default beside them.
    vqApp::GetShareSettings()->setChildInt("net", "timeout", 90);
    vqApp::GetShareSettings()->setChildInt("net", "enableCustomDns", 1);
    open();
    EXPECT_STREQ("90", edit("Image_30_0")->GetText());
    EXPECT_STREQ("3600", edit("Image_30_0_0_0")->GetText()) << "the default";
    EXPECT_TRUE(checked("CheckBox_84_0", named("Image_30_0_0")));
    EXPECT_EQ(named("Image_30_0_0_1"), nullptr);
}

}  // namespace
