/*
 * Checks the two-way link between the menu's draw settings and a rectangle: creation copies the
 * style from the settings, and commands on the object write part of it back. The fixture installs
 * a recording platform service before it builds the menu.
 */
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

namespace {

// The teaching-tool menu's settings give new objects their style, and the object commands change them.
class DrawObjectSettings : public ::testing::Test, public drawobjects_test::HostFixture {
protected:
    // This body runs before the members are destroyed, so the platform service is still installed
    // while the menu closes. The release gives up the reference that new created.
    ~DrawObjectSettings() override {
        menu->Close();
        menu->release();
    }
    CTTDrawInfo& settings() { return menu->GetDrawInfo(); }

    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    CTeachToolMenu* menu = new CTeachToolMenu();
};

TEST_F(DrawObjectSettings, NewObjectsTakeTheMenusStyleAndCommandsStoreColoursAndFill) {
    settings().m_bBroken = true;
    settings().m_nLineColour = 5007;
    settings().m_bFill = true;
    settings().m_nFillColour = 6005;
    CTTDrawObjectBase* rectangle = CreateDrawObject(402);
    EXPECT_TRUE(rectangle->broken);
    EXPECT_EQ(rectangle->lineColor, 5007);
    EXPECT_TRUE(rectangle->filled);
    EXPECT_EQ(rectangle->fillColor, 6005);

    rectangle->DoCommand(5003);
    EXPECT_EQ(settings().m_nLineColour, 5003);
    rectangle->DoCommand(5001);
    EXPECT_TRUE(settings().m_bBroken) << "the line style is not written back";
    // Turning the fill off keeps the stored colour at 6005; a colour command such as 6002 stores
    // its code and turns the fill on again.
    rectangle->DoCommand(6001);
    EXPECT_FALSE(settings().m_bFill);
    EXPECT_EQ(settings().m_nFillColour, 6005);
    rectangle->DoCommand(6002);
    EXPECT_TRUE(settings().m_bFill);
    EXPECT_EQ(settings().m_nFillColour, 6002);
}

}  // namespace
