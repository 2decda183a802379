/*
 * Walks the subscription binding through its whole path against scripted HTTP replies: a link is
 * fetched, opened through a recording shell, and the page's later answer is checked and posted to
 * the server. Outcomes come back as listener events, id 1000 for the link and the binding and 1001
 * for unbinding, with code 0 for success and 1 for failure. A test scripts the reply first, then
 * makes the request, then steps until the next event. The scene number taken from the opened link
 * ties the steps together, since an answer counts only if it names that scene.
 */
#include "features/chat/binding/vqWeChatBinding.h"

#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/ScopedService.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the codes of the binding's events in the order they came.
class BindingListener : public cocos2d::CCObject {
public:
    // A result without a code is recorded as -1, so it can match neither the success code 0 nor
    // the failure code 1.
    bool OnEvent(int id, void* result, void*, void*) {
        events.push_back({id, static_cast<vqJson*>(result)->getInt("code", -1)});
        return true;
    }
    // The defaulted equality lets a test compare whole event vectors, which checks ids, codes,
    // order and number at once.
    struct Event {
        int id;
        int code;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

using Event = BindingListener::Event;

class Binding : public chattest::ChatScreenFixture {
protected:
    // The shell and the page origin are set up before any request, because both decide whether a
    // link opens.
    void SetUp() override {
        ChatScreenFixture::SetUp();
        shell.runsUris = true;
        // Only this origin is registered for platform pages, which is why the other site and the
        // file link in the case table are refused.
        pages.trusted.origins = {page()};
        binding()->SetHandler(&listener, event_selector(BindingListener::OnEvent), nullptr);
    }
    // The binding is a singleton holding the address of this fixture's listener, so it is
    // destroyed here, before the listener member goes away and before the next test asks for an
    // instance.
    void TearDown() override {
        vqWeChatBinding::DestroyInstance();
        ChatScreenFixture::TearDown();
    }
    static vqWeChatBinding* binding() { return vqWeChatBinding::GetInstance(); }
    std::string page() const { return "https://pages.school.test"; }
    // The data is pasted in as raw JSON, so a text needs its own quotes: "\"\"" gives an empty
    // string, while "42" gives a number.
    void answerQrCode(const std::string& data) {
        api.on("GET", vqWeChatBinding::kQrCodePath, vqtest::jsonReply(R"({"result":0,"data":)" + data + "}"));
    }
    // Steps until the binding's next event arrived.
    bool nextEvent() {
        // The count is taken on entry, so an event that came before this call does not end the
        // wait. Outcomes reported within the call itself must be read from the list directly.
        const size_t before = listener.events.size();
        return pump([&] { return listener.events.size() > before; });
    }
    // The page at the link opened with its scene, as the user sees it.
    void openPageWithScene(int scene) {
        // A failed assertion here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        answerQrCode("\"" + page() + "/sub?x=1&scene=" + std::to_string(scene) + "\"");
        ASSERT_TRUE(binding()->RequestSubscribePage());
        ASSERT_TRUE(nextEvent());
    }

    vqtest::RecordingShell shell;
    // Members are destroyed in reverse order, so a registration declared after its object ends
    // before that object does.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingWebPageApp pages;
    vqtest::ScopedService<vqWebPageAppServices> pagesRegistered{pages};
    BindingListener listener;
};

TEST_F(Binding, ASubscriptionLinkOpensInTheClientOnlyForAPlatformPage) {
    struct Case {
        const char* what;
        std::string data;
        bool opens;
    };
    const Case cases[] = {
        {"a platform page", "\"https://pages.school.test/sub?scene=4\"", true},
        {"an empty link", "\"\"", false},
        {"no text", "42", false},
        {"another site", "\"https://elsewhere.test/sub?scene=4\"", false},
        {"a local file", "\"file:///etc/passwd\"", false},
    };
    for (const Case& c : cases) {
        shell.uris.clear();
        listener.events.clear();
        answerQrCode(c.data);
        // The return value tells only that the request started. It is true for the refused links
        // too, and the verdict comes with the event.
        ASSERT_TRUE(binding()->RequestSubscribePage()) << c.what;
        ASSERT_TRUE(nextEvent()) << c.what;
        EXPECT_EQ(listener.events, (std::vector<Event>{{1000, c.opens ? 0 : 1}})) << c.what;
        EXPECT_EQ(shell.uris.size(), c.opens ? 1u : 0u) << c.what;
    }
    // Text of a server reply may not open local files or start programs.
    EXPECT_EQ(shell.uriOrigins, (std::vector<vqUriOrigin>{vqUriOrigin::Banner}));
}

TEST_F(Binding, TheOpenedLinkRunsInTheWebViewAndAServerErrorIsShown) {
    answerQrCode("\"https://pages.school.test/sub?scene=4\"");
    ASSERT_TRUE(binding()->RequestSubscribePage());
    EXPECT_TRUE(dialogs.IsWaitingBoxShown());
    ASSERT_TRUE(nextEvent());
    ASSERT_EQ(shell.uris, (std::vector<std::string>{"https://pages.school.test/sub?scene=4&%WebInView%"}));
    EXPECT_EQ(binding()->expectedScene(), 4);
    EXPECT_FALSE(dialogs.IsWaitingBoxShown());

    api.on("GET", vqWeChatBinding::kQrCodePath, vqtest::jsonReply(R"({"result":7,"msg":"Service down."})"));
    ASSERT_TRUE(binding()->RequestSubscribePage());
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events.back(), (Event{1000, 1}));
    EXPECT_EQ(shell.uris.size(), 1u);
}

TEST_F(Binding, OnlyAConfirmedAnswerOfTheOpenedSceneIsSentAndOnlyOnce) {
    api.on("POST", vqWeChatBinding::kBindingPath, vqtest::jsonReply(R"({"result":0})"));
    ASSERT_NO_FATAL_FAILURE(openPageWithScene(4));
    struct Case {
        const char* what;
        std::string answer;
    };
    // Scene and action are right and the open id is 1 << 20 = 1048576 characters long, so nothing
    // but its size can cause the refusal.
    const std::string huge =
        R"({"action":"confirm","scene":4,"open_id":")" + std::string(1 << 20, 'o') + "\"}";
    // None of these answers uses up the opened scene: the correct answer further down is accepted
    // without opening the page again.
    const Case refused[] = {
        {"another scene", R"({"action":"confirm","scene":5,"open_id":"oX1"})"},
        {"declined", R"({"action":"cancel","scene":4,"open_id":"oX1"})"},
        {"no open id", R"({"action":"confirm","scene":4})"},
        {"a negative scene", R"({"action":"confirm","scene":-4,"open_id":"oX1"})"},
        {"not JSON", "confirm scene 4"},
        {"one megabyte", huge},
    };
    for (const Case& c : refused) {
        listener.events.clear();
        binding()->OnSubscribeAnswer(c.answer);
        EXPECT_EQ(listener.events, (std::vector<Event>{{1000, 1}})) << c.what;
    }
    // The condition never holds, so the pump runs to its limit and gives a wrongly started request
    // the chance to show up.
    pump([] { return false; }, 5);
    EXPECT_TRUE(api.requestsTo(vqWeChatBinding::kBindingPath).empty());

    listener.events.clear();
    binding()->OnSubscribeAnswer(R"({"action":"confirm","scene":4,"open_id":"oX1"})");
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events, (std::vector<Event>{{1000, 0}}));
    const auto sent = api.requestsTo(vqWeChatBinding::kBindingPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("oid"), "oX1");
    EXPECT_EQ(sent[0].formValue("scene"), "4");

    // The accepted answer used up the scene, so the same text now fails at once and the request
    // count stays at 1.
    listener.events.clear();
    binding()->OnSubscribeAnswer(R"({"action":"confirm","scene":4,"open_id":"oX1"})");
    EXPECT_EQ(listener.events, (std::vector<Event>{{1000, 1}})) << "a replayed answer";
    EXPECT_EQ(api.requestsTo(vqWeChatBinding::kBindingPath).size(), 1u);
}

TEST_F(Binding, ALinkWithoutASceneCannotBind) {
    answerQrCode("\"https://pages.school.test/sub\"");
    ASSERT_TRUE(binding()->RequestSubscribePage());
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events.back(), (Event{1000, 0}));
    // Scene 0 must not match a link that named no scene, although the link itself opened with code
    // 0.
    binding()->OnSubscribeAnswer(R"({"action":"confirm","scene":0,"open_id":"oX1"})");
    EXPECT_EQ(listener.events.back(), (Event{1000, 1}));
}

TEST_F(Binding, ARefusedBindingAndAnUnbindingReportTheirOutcome) {
    api.on("POST", vqWeChatBinding::kBindingPath, vqtest::jsonReply(R"({"result":3,"msg":"Expired."})"));
    api.on("GET", vqWeChatBinding::kUnbindPath, vqtest::jsonReply(R"({"result":0})"));
    ASSERT_NO_FATAL_FAILURE(openPageWithScene(9));
    binding()->OnSubscribeAnswer(R"({"action":"confirm","scene":9,"open_id":"oX1"})");
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events.back(), (Event{1000, 1}));
    ASSERT_TRUE(binding()->RequestUnbind());
    // The unbinding reports under its own id, 1001, and works here although the binding before it
    // was refused.
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events.back(), (Event{1001, 0}));
}

TEST_F(Binding, TheAnswerComesAsAReturnBufferOfKind1100) {
    api.on("POST", vqWeChatBinding::kBindingPath, vqtest::jsonReply(R"({"result":0})"));
    ASSERT_NO_FATAL_FAILURE(openPageWithScene(4));
    const std::string answer = R"({"action":"confirm","scene":4,"open_id":"oX1"})";
    app.GetReturnBufs().PostReturnBuf(1100, 0, 0, 0, static_cast<int>(answer.size()), answer.data());
    app.GetReturnBufs().DrainReturnBufs();
    // Draining only delivers the answer. The event follows once the server's reply to the POST is
    // in, so one more wait is needed.
    ASSERT_TRUE(nextEvent());
    EXPECT_EQ(listener.events.back(), (Event{1000, 0}));
    EXPECT_EQ(api.requestsTo(vqWeChatBinding::kBindingPath).size(), 1u);
}

}  // namespace
