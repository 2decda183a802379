// The devices page against the test's API server: which row shows which device, the own device's place,
// the kick buttons and the kick itself.
#include "features/mysetup/devices/vqMultiEquipmentScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "testing/ScopedTimeZone.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kList = "/platform/userdevice/getuserdevicelist";
constexpr const char* kKick = "/platform/userdevice/kickdevice";
constexpr const char* kRows[] = {"Button_63", "Button_63_0", "Button_63_0_1"};

constexpr const char* kDeviceTexts =
    R"({"RscStrings":{"mysetup_myself_device":"This device","mysetup_online":"Online","mysetup_outline":"Offline",)"
    R"("mysetup_phone":"Phone","mysetup_pad":"Tablet","mysetup_device_computer":"Computer",)"
    R"("mysetup_device_never":"Not signed in","mysetup_kick_device":"Sign out"}})";

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

class DevicesPage : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::teacher(7, "Teacher"), kDeviceTexts));
        own = vqApp::GetDeviceName();
        ASSERT_FALSE(own.empty());
    }
    // The page over the list of devices (a JSON array text, "OWN" standing for the client's own device name in
    // capitals), once the list has answered.
    vqMultiEquipmentScene* open(std::string devices, bool mainDevice) {
        for (size_t at = devices.find("OWN"); at != std::string::npos; at = devices.find("OWN"))
            devices.replace(at, 3, upper(own));
        api.on("POST", kList, vqtest::jsonReply(R"({"result":0,"data":{"devices":)" + devices + "}}"));
        cocos2d::CCScene* scene = vqMultiEquipmentScene::scene(mainDevice);
        auto* page = scene ? static_cast<vqMultiEquipmentScene*>(scene->getUserObject()) : nullptr;
        push(scene);
        EXPECT_TRUE(page && harness.stepUntil([&] { return page->HasListed(); }));
        return page;
    }
    cocos2d::CCNode* row(int number) { return named(kRows[number - 1]); }
    std::string title(int number) {
        auto* button = dynamic_cast<CLCButton*>(row(number));
        return button ? button->title : "<none>";
    }
    // The status text, "" while it is hidden.
    std::string status(int number) {
        cocos2d::CCNode* label = named("Label_29_0", row(number));
        return label && label->isVisible() ? textOf("Label_29_0", row(number)) : "";
    }
    bool kickOffered(int number) {
        auto* kick = dynamic_cast<CLCButton*>(named("Button_135", row(number)));
        return kick && kick->isVisible() && !kick->IsDisabled();
    }

    vqtest::ScopedTimeZone utc{"UTC"};
    std::string own;
};

// Which row a device takes and what the row then shows, one device at a time.
TEST_F(DevicesPage, EachDeviceShowsInTheRowOfItsForm) {
    struct Case {
        const char* why;
        const char* devices;
        bool mainDevice;
        int row;
        const char* title;
        const char* status;  // "" hidden
        bool kick;
        const char* time;
    } cases[] = {
        {"a phone online, kickable", R"([{"device_name":"Mi 9","device_form":1,"is_online":1,"login_time":1798761600}])",
         true, 1, "Mi 9", "", true, "2027-01-01 00:00:00"},
        {"not on the main device", R"([{"device_name":"Mi 9","device_form":1,"is_online":1,"login_time":0}])", false,
         1, "Phone", "Online", false, "1970-01-01 00:00:00"},
        {"offline on the main device", R"([{"device_name":"Desk","device_form":0,"is_online":0,"login_time":1}])",
         true, 2, "Computer", "Offline", false, "1970-01-01 00:00:01"},
        {"a computer of form 3", R"([{"device_name":"Desk","device_form":3,"is_online":1,"login_time":1}])", true, 2,
         "Desk", "", true, nullptr},
        {"the own device in row A keeps the layout's text",
         R"([{"device_name":"OWN","device_form":1,"is_online":1,"login_time":1}])", true, 1, "Phone", "This device",
         false, nullptr},
        {"the own tablet", R"([{"device_name":"OWN","device_form":2,"is_online":1,"login_time":1}])", true, 3,
         "Tablet", "This device", false, nullptr},
        {"a login time past 2038", R"([{"device_name":"Pad","device_form":2,"is_online":0,"login_time":4102444800}])",
         true, 3, "Tablet", "Offline", false, "2100-01-01 00:00:00"},
        {"a device without a name offers no kick", R"([{"device_form":3,"is_online":1,"login_time":1}])", true, 2,
         "Computer", "Online", false, nullptr},
        {"a form of another type shows nothing", R"([{"device_name":"X","device_form":"1","is_online":1}])", true, 1,
         "Phone", "", false, ""},
        {"a form of 5 shows nothing", R"([{"device_name":"X","device_form":5,"is_online":1}, 7, "text"])", true, 3,
         "Tablet", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NE(open(c.devices, c.mainDevice), nullptr);
        EXPECT_EQ(c.title, title(c.row));
        EXPECT_EQ(c.status, status(c.row));
        EXPECT_EQ(c.kick, kickOffered(c.row));
        if (c.time) {
            EXPECT_EQ(c.time, textOf("Label_29", row(c.row)));
        }
        pop();
    }
}

// The own tablet takes row A's place and row A goes to the tablet's.
TEST_F(DevicesPage, TheOwnDeviceMovesToTheTop) {
    vqMultiEquipmentScene* page = open("[]", true);
    ASSERT_NE(page, nullptr);
    const float rowA = row(1)->getPositionY();
    const float rowC = row(3)->getPositionY();
    pop();
    open(R"([{"device_name":"OWN","device_form":2,"is_online":1,"login_time":1}])", true);
    EXPECT_EQ(rowA, row(3)->getPositionY());
    EXPECT_EQ(rowC, row(1)->getPositionY());
}

// A row shows one device: after a kickable computer, an offline one of the same row takes the title, status,
// time and the kick button with it, so no kick names a device the row no longer shows.
TEST_F(DevicesPage, ALaterDeviceOfARowTakesTheWholeRow) {
    open(R"([{"device_name":"Desk","device_form":0,"is_online":1,"login_time":1},)"
         R"({"device_name":"Laptop","device_form":3,"is_online":0,"login_time":2}])",
         true);
    EXPECT_EQ("Computer", title(2));
    EXPECT_EQ("Offline", status(2));
    EXPECT_EQ("1970-01-01 00:00:02", textOf("Label_29", row(2)));
    EXPECT_FALSE(kickOffered(2));
    pop();

    open(R"([{"device_name":"Desk","device_form":0,"is_online":0,"login_time":1},)"
         R"({"device_name":"Laptop","device_form":3,"is_online":1,"login_time":2}])",
         true);
    EXPECT_EQ("Laptop", title(2));
    EXPECT_EQ("", status(2));
    EXPECT_TRUE(kickOffered(2));
    EXPECT_EQ("Tablet", title(3));
    EXPECT_FALSE(kickOffered(3));
}

// A kick names the row's device as a JSON array, escaped; success takes the button away and says offline.
TEST_F(DevicesPage, AKickSignsTheRowsDeviceOut) {
    api.on("POST", kKick, vqtest::jsonReply(R"({"result":0})"));
    struct Case {
        int row;
        const char* devices;
        const char* sent;
    } cases[] = {
        {1, R"([{"device_name":"Mi 9","device_form":1,"is_online":1}])", R"(["Mi 9"])"},
        {3, R"([{"device_name":"Pad \"x\" \\ y","device_form":2,"is_online":1}])", R"(["Pad \"x\" \\ y"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const size_t before = api.requestsTo(kKick).size();
        open(c.devices, true);
        ASSERT_TRUE(kickOffered(c.row));
        tapLater("Button_135", row(c.row));
        ASSERT_TRUE(harness.stepUntil([&] { return status(c.row) == "Offline"; }));
        const auto kicks = api.requestsTo(kKick);
        ASSERT_EQ(before + 1, kicks.size());
        EXPECT_EQ(c.sent, kicks.back().formValue("device_ids"));
        EXPECT_FALSE(kickOffered(c.row));
        pop();
    }
}

// A refused kick says why and leaves the row able to try again.
TEST_F(DevicesPage, ARefusedKickChangesNothing) {
    api.on("POST", kKick, vqtest::jsonReply(R"({"result":3,"msg":"Not now"})"));
    open(R"([{"device_name":"Desk","device_form":0,"is_online":1}])", true);
    tapLater("Button_135", row(2));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Not now", dialogs.boxes.back().title);
    EXPECT_TRUE(kickOffered(2));
    EXPECT_EQ("Desk", title(2));
}

// A failed list changes no row.
TEST_F(DevicesPage, AFailedListKeepsTheLayout) {
    api.on("POST", kList, vqtest::jsonReply(R"({"result":5,"msg":"Busy"})"));
    cocos2d::CCScene* scene = vqMultiEquipmentScene::scene(true);
    auto* page = static_cast<vqMultiEquipmentScene*>(scene->getUserObject());
    push(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return page->HasListed(); }));
    EXPECT_EQ("Phone", title(1));
    EXPECT_EQ("", status(1));
    EXPECT_EQ(1u, api.requestsTo(kList).size());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Busy", dialogs.boxes.back().title);
}

}  // namespace

namespace {

// A list of a thousand devices is read only as far as any account's (the later tablets never reach row C),
// and a name of a megabyte shows cut in the title.
TEST_F(DevicesPage, HugeListsAndNamesStayBounded) {
    const std::string longName(1 << 20, 'n');
    std::string devices = R"([{"device_name":")" + longName + R"(","device_form":0,"is_online":1,"login_time":-5})";
    for (int i = 0; i < 1000; ++i)
        devices += i < 200 ? R"(,{"device_form":7})" : R"(,{"device_name":"late","device_form":2,"is_online":1})";
    devices += "]";
    open(devices, true);
    EXPECT_EQ(std::string(40, 'n') + "...", title(2));
    EXPECT_EQ("1969-12-31 23:59:55", textOf("Label_29", row(2))) << "a time before 1970";
    EXPECT_TRUE(kickOffered(2));
    EXPECT_EQ("Tablet", title(3));
    EXPECT_FALSE(kickOffered(3));
}

}  // namespace
