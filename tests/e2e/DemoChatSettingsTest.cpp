#include "base/vqJson.h"
#include "features/chat/binding/vqWeChatBinding.h"
#include "features/chat/vqChatFeature.h"
#include "runtime/CURI.h"
#include "tests/e2e/DemoShellFixture.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the codes of the binding's events.
class BindingEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* result, void*, void*) {
        events.push_back(std::to_string(id) + ":" +
                         std::to_string(static_cast<vqJson*>(result)->getInt("code", -1)));
        return true;
    }
    std::vector<std::string> events;
};

// The pupil binds the platform account to the messaging service through its subscription page on the demo
// platform and unbinds it again, with the real chat feature.
class DemoChatSettings : public vqtest::DemoPlatformShell {
protected:
    void TearDown() override {
        if (CVQEvent* event = realChat.GetWeChatBindingEvent())
            event->ClearHandler();
        vqWeChatBinding::DestroyInstance();
    }
    std::string boundOpenId() {
        return platform.db().selectOne(
            "SELECT open_id FROM wechat_bindings WHERE user_id = (SELECT id FROM users WHERE login_name = ?)",
            {std::string("pupil01")}, "(none)");
    }
    vqChatFeature realChat;
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
    BindingEvents listener;
};

TEST_F(DemoChatSettings, APupilBindsThroughTheSubscriptionPageAndUnbinds) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CVQEvent* event = realChat.GetWeChatBindingEvent();
    ASSERT_NE(event, nullptr);
    event->SetHandler(&listener, event_selector(BindingEvents::OnEvent), nullptr);

    ASSERT_TRUE(realChat.RequestWeChatSubscribePage());
    ASSERT_TRUE(harness.stepUntil([&] { return !listener.events.empty(); }));
    ASSERT_EQ(listener.events, (std::vector<std::string>{"1000:0"}));
    ASSERT_FALSE(webViews.pages.empty());
    const std::string link = webViews.pages.back().url;
    EXPECT_NE(link.find("/thirdparty/weixin/vqzo/subscribe?scene="), std::string::npos) << link;
    const std::string scene = CURI(link.c_str()).GetParam("scene", "");
    ASSERT_FALSE(scene.empty());

    // The page hands its answer back as the bridge does; a stale scene is refused without a request.
    const std::string stale = R"({"action":"confirm","open_id":"oPupil01","scene":)" +
                              std::to_string(std::stoll(scene) == 1 ? 2 : 1) + "}";
    app->GetReturnBufs().PostReturnBuf(1100, 0, 0, 0, static_cast<int>(stale.size()), stale.data());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 2; }));
    EXPECT_EQ(listener.events.back(), "1000:1");
    const std::string answer = R"({"action":"confirm","open_id":"oPupil01","scene":)" + scene + "}";
    app->GetReturnBufs().PostReturnBuf(1100, 0, 0, 0, static_cast<int>(answer.size()), answer.data());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 3; }));
    EXPECT_EQ(listener.events.back(), "1000:0");
    EXPECT_EQ(boundOpenId(), "oPupil01");

    ASSERT_TRUE(realChat.RequestWeChatUnbind());
    ASSERT_TRUE(harness.stepUntil([&] { return listener.events.size() == 4; }));
    EXPECT_EQ(listener.events.back(), "1001:0");
    EXPECT_EQ(boundOpenId(), "(none)");
}

}  // namespace
