#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/menu/vqPhoneAward.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

#include <string>
#include <vector>

namespace {

class Keys : public vqtest::RecordingPlatform {
public:
    bool PressPresentationKey(int key) override {
        keys.push_back(key);
        return true;
    }
    std::vector<int> keys;
};

// The relay link as the menu uses it: running or not, and what it was asked to send.
class RecordingLink : public vqClassroomServices {
public:
    bool IsPhoneLinkRunning() override { return running; }
    bool SendToPhone(int code, vqJson& message) override {
        std::string text;
        message.toString(&text);
        sent.push_back(std::to_string(code) + " " + text);
        return true;
    }
    bool running = true;
    std::vector<std::string> sent;
};

class Names : public vqNameServices {
public:
    std::string GetDisplayName(int id, bool, bool, bool*) override { return "u" + std::to_string(id); }
};

class PhoneCommands : public ::testing::Test {
protected:
    PhoneCommands() { harness.director().runWithScene(cocos2d::CCScene::create()); }

    bool command(const std::string& text, std::vector<uint8_t> payload = {}) {
        vqJson message;
        message.parse(text.c_str());
        return menu->HandlePhoneCommand(message, payload);
    }

    vqtest::EngineHarness harness;
    Keys platform;
    vqtest::RecordingClassroomTools tools;
    RecordingLink link;
    Names names;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    vqtest::ScopedService<vqClassroomServices> linkSlot{link};
    vqtest::ScopedService<vqNameServices> namesSlot{names};
    CTeachToolMenu* menu = new CTeachToolMenu();

    ~PhoneCommands() override {
        menu->Close();
        menu->release();
    }
};

TEST_F(PhoneCommands, EachCodeReachesItsTool) {
    struct Case {
        const char* message;
        const char* call;  // null: nothing recorded
    };
    const Case cases[] = {
        {"{\"cmd\":2}", nullptr},
        {"{\"cmd\":5,\"list\":[1,2,3]}", "random pick 3"},
        {"{\"cmd\":7,\"second\":30}", "countdown {\"cmd\":7,\"second\":30}"},
        {"{\"cmd\":8,\"showtype\":1}", "image list {\"cmd\":8,\"showtype\":1}"},
        {"{\"cmd\":9,\"scale\":2}", "transform {\"cmd\":9,\"scale\":2}"},
        {"{\"cmd\":10,\"angle\":90}", "rotate {\"cmd\":10,\"angle\":90}"},
        {"{\"cmd\":11}", "close view"},
        {"{\"cmd\":13}", "keypad 13 class 0"},
        {"{\"cmd\":14}", "keypad 14 class 0"},
        {"{\"cmd\":15}", "keypad 15 class 0"},
        {"{\"cmd\":16}", "class test event 16"},
        {"{\"cmd\":19}", "class test event 19"},
        {"{\"cmd\":21}", "rush start"},
        {"{\"cmd\":22}", "rush stop"},
        {"{\"cmd\":23,\"id\":5}", "click read {\"cmd\":23,\"id\":5}"},
        {"{\"cmd\":24,\"action\":1}", "click read control {\"cmd\":24,\"action\":1}"},
        {"{\"cmd\":26,\"action\":1}", "dictation {\"cmd\":26,\"action\":1}"},
        {"{\"cmd\":27}", "keypad 27 class 0"},
        {"{\"cmd\":28,\"rsc\":\"a\"}", "select {\"cmd\":28,\"rsc\":\"a\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tools.calls.clear();
        EXPECT_TRUE(command(c.message));
        EXPECT_EQ(tools.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    for (const char* unknown : {"{\"cmd\":1}", "{\"cmd\":20}", "{\"cmd\":25}", "{\"cmd\":99}", "{}"}) {
        SCOPED_TRACE(unknown);
        tools.calls.clear();
        EXPECT_FALSE(command(unknown));
        EXPECT_TRUE(tools.calls.empty());
    }
}

TEST_F(PhoneCommands, DrawingBytesAreOnlyThoseThatWereDecoded) {
    EXPECT_TRUE(command("{\"cmd\":12,\"extdata\":100000}"));
    EXPECT_TRUE(tools.calls.empty()) << "a length without bytes appends nothing";
    EXPECT_TRUE(command("{\"cmd\":12,\"extdata\":100000}", {1, 2, 3}));
    EXPECT_EQ(tools.calls, std::vector<std::string>{"append 3"});
}

TEST_F(PhoneCommands, KeysArePassedOnAsTheirVirtualKeyCodes) {
    EXPECT_TRUE(command("{\"cmd\":3,\"vkey\":34}"));
    EXPECT_EQ(platform.keys, std::vector<int>{34});
}

TEST_F(PhoneCommands, MinimisingTogglesOnlyOverAnotherScreen) {
    EXPECT_TRUE(command("{\"cmd\":4}"));
    EXPECT_EQ(platform.broughtToFront, 0) << "one screen: nothing to bring back";
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_TRUE(command("{\"cmd\":4}"));
    EXPECT_EQ(platform.broughtToFront, 1);
    EXPECT_TRUE(harness.view().wasMinimizeAsked());
}

TEST_F(PhoneCommands, ToolNewsGoesToThePhonesByKind) {
    vqJson state;
    state.setInt("second", 10);
    std::vector<int> picked{7, 8};
    EXPECT_TRUE(menu->SendToPhone(1, &picked));
    EXPECT_TRUE(menu->SendToPhone(3, &state));
    EXPECT_TRUE(menu->SendToPhone(7, &state));
    EXPECT_TRUE(menu->SendToPhone(8, &state));
    EXPECT_TRUE(menu->SendToPhone(9, nullptr));
    EXPECT_TRUE(menu->SendToPhone(12, &state));
    EXPECT_FALSE(menu->SendToPhone(2, &state));
    std::vector<std::string> codes;
    for (const std::string& sent : link.sent)
        codes.push_back(sent.substr(0, sent.find(' ')));
    EXPECT_EQ(codes, (std::vector<std::string>{"5", "7", "9", "10", "11", "28"}));
    EXPECT_EQ(link.sent.front(), "5 {\"list\":[7,8]}");
    link.running = false;
    EXPECT_FALSE(menu->SendToPhone(3, &state));
}

TEST(PhoneAward, ShowsFiveOfManyAndCountsTheRest) {
    Names names;
    vqtest::ScopedService<vqNameServices> namesSlot{names};
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(
        "{\"RscStrings\":{\"relay_notice_more\":\" +\",\"common_ren\":\" pupils\"},"
        "\"MsgStrings\":{\"mygift_reason\":\" [%s %d]\",\"mygift_negreason\":\" [-%s %d]\"}}");
    vqSetTextTables(std::move(tables));
    std::vector<int> ids;
    for (int id = 1; id <= 12; ++id)
        ids.push_back(id);
    vqPhoneAward many = vqPhoneAward::Compose(ids, 2, "tidy", [] { return 0; });
    EXPECT_EQ(many.shownIds, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(many.text, "u1,u2,u3,u4,u5 +12 pupils [tidy 2]");
    vqPhoneAward taken = vqPhoneAward::Compose({4}, -3, "noise", [] { return 7; });
    EXPECT_EQ(taken.text, "u4 [-noise 3]");
    vqSetTextTables(nullptr);
}

}  // namespace
