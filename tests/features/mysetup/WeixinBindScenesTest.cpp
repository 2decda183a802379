#include "features/mysetup/binding/WeixinBindScene.h"
#include "features/mysetup/binding/WeixinUnBindScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "runtime/CURI.h"
#include "testing/RecordingChat.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kMe = 42;
constexpr int kUnbound = 1001;
using BindPage = vqMySetupHomeScene::WeixinBindScene;
using UnbindPage = vqMySetupHomeScene::WeixinUnBindScene;

// The chat feature's binding: counts the requests and holds the event its results go to.
class RecordingBinding : public vqtest::RecordingChat {
public:
    CVQEvent* GetWeChatBindingEvent() override { return &results; }
    bool RequestWeChatSubscribePage() override {
        ++pageRequests;
        return sends;
    }
    bool RequestWeChatUnbind() override {
        ++unbinds;
        return sends;
    }

    CVQEvent results;
    int pageRequests = 0;
    int unbinds = 0;
    bool sends = true;
};

class Listener : public cocos2d::CCObject {
public:
    bool onResult(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

class MessengerBinding : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip"))); }
    void TearDown() override { chat.results.ClearHandler(); }
    cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    template <class Page>
    Page* pageOnTop() {
        cocos2d::CCArray* children = running()->getChildren();
        return children && children->count() ? dynamic_cast<Page*>(static_cast<cocos2d::CCNode*>(children->objectAtIndex(0)))
                                              : nullptr;
    }
    vqMySetupHomeScene* openHome() {
        CURI uri("vqstudent://app");
        EXPECT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
        return pageOnTop<vqMySetupHomeScene>();
    }
    void clickRow(const char* name) { click(CLCBase::AsControl(named(name))); }

    RecordingBinding chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    Listener owner;
    Listener* listener = &owner;
};

// The panels' pictures are hidden; one copy of the front picture shows at its place and stays one
// however often the page is entered.
TEST_F(MessengerBinding, TheBindingPageShowsOneActiveCopyOfTheFrontPicture) {
    push(BindPage::scene(nullptr, nullptr));
    BindPage* page = pageOnTop<BindPage>();
    ASSERT_NE(page, nullptr);
    auto* front = CLCBase::AsControl(named("tu", named("qian")));
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->isVisible());
    EXPECT_FALSE(named("tu", named("hou"))->isVisible());
    CLCBase* active = page->GetActivePicture();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->isVisible());
    const cocos2d::CCPoint frontAt = front->getParent()->convertToWorldSpace(front->getPosition());
    const cocos2d::CCPoint activeAt = active->getParent()->convertToWorldSpace(active->getPosition());
    EXPECT_FLOAT_EQ(frontAt.x, activeAt.x);
    EXPECT_FLOAT_EQ(frontAt.y, activeAt.y);
    const unsigned children = active->getParent()->getChildrenCount();
    page->onExit();
    page->onEnter();
    EXPECT_EQ(children, active->getParent()->getChildrenCount());
}

// A touch on the copy starts the binding and leaves; the result handler is installed only when both an
// owner and a callback were given (app 1147 gives neither).
TEST_F(MessengerBinding, TouchingThePictureStartsTheBindingAndInstallsAGivenHandler) {
    const struct {
        bool owner;
        bool callback;
        bool installed;
    } cases[] = {{true, true, true}, {false, false, false}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + std::to_string(c.callback));
        chat.results.ClearHandler();
        cocos2d::CCScene* below = running();
        push(BindPage::scene(c.owner ? listener : nullptr,
                             c.callback ? event_selector(Listener::onResult) : nullptr));
        const int before = chat.pageRequests;
        tap(pageOnTop<BindPage>()->GetActivePicture());
        harness.step();
        EXPECT_EQ(before + 1, chat.pageRequests);
        EXPECT_EQ(below, running()) << "the page leaves";
        EXPECT_EQ(c.installed ? listener : nullptr, chat.results.GetTarget());
        if (c.installed) {
            chat.results.Fire(1000, nullptr, nullptr);
            EXPECT_EQ(std::vector<int>{1000}, listener->ids);
        }
    }
}

// The card and the shade leave the page without binding; so does "back".
TEST_F(MessengerBinding, TheCardAndBackLeaveWithoutBinding) {
    for (const char* where : {"qian", "back"}) {
        SCOPED_TRACE(where);
        cocos2d::CCScene* below = running();
        push(BindPage::scene(listener, event_selector(Listener::onResult)));
        if (std::string(where) == "back")
            clickRow(where);
        else
            tap(where);
        harness.step();
        EXPECT_EQ(below, running());
        EXPECT_EQ(0, chat.pageRequests);
        EXPECT_EQ(nullptr, chat.results.GetTarget());
    }
}

// Only a tap starts the binding: a press dragged off the picture and let go starts nothing.
TEST_F(MessengerBinding, APressDraggedOffThePictureStartsNothing) {
    push(BindPage::scene(listener, event_selector(Listener::onResult)));
    BindPage* page = pageOnTop<BindPage>();
    ASSERT_NE(page, nullptr);
    CLCBase* active = page->GetActivePicture();
    ASSERT_NE(active, nullptr);
    const cocos2d::CCSize size = active->getContentSize();
    const cocos2d::CCPoint on = active->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    const cocos2d::CCPoint off = active->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height * 4));
    harness.touchBegin(on);
    harness.step();
    harness.touchMove(off);
    harness.touchEnd(off);
    harness.steps(3);
    EXPECT_EQ(0, chat.pageRequests);
    EXPECT_EQ(page, pageOnTop<BindPage>());
    pop();  // the page holds the listener, which goes before the director
}

// The registered entry of app 1147 runs the binding with nobody awaiting its result.
TEST_F(MessengerBinding, AppEntryRunsTheBindingWithoutAHandler) {
    vqMySetupRegistration registered;
    vqAppEntry entry;
    entry.appId = BindPage::kAppId;
    push(vqAppEntryFactories::Create(entry));
    ASSERT_NE(pageOnTop<BindPage>(), nullptr);
    tap(pageOnTop<BindPage>()->GetActivePicture());
    harness.step();
    EXPECT_EQ(1, chat.pageRequests);
    EXPECT_EQ(nullptr, chat.results.GetTarget());
}

// Confirming sends the unbinding and leaves; the result is awaited only when the request went out.
TEST_F(MessengerBinding, ConfirmingTheCancellationAwaitsTheResultOnlyWhenSent) {
    for (bool sends : {true, false}) {
        SCOPED_TRACE(sends);
        chat.sends = sends;
        chat.results.ClearHandler();
        cocos2d::CCScene* below = running();
        push(CEasyScene::SceneHolding(UnbindPage::create(listener, event_selector(Listener::onResult))));
        clickRow("quex");
        harness.step();
        EXPECT_EQ(below, running());
        EXPECT_EQ(sends ? listener : nullptr, chat.results.GetTarget());
    }
    EXPECT_EQ(2, chat.unbinds);
}

// The row opens the page that fits the account, and a cancellation whose answer is a failure still
// shows the account unbound; the home lets go of the handler when it goes.
TEST_F(MessengerBinding, TheHomeRowCancelsAndClearsTheStateWhateverTheAnswer) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    ASSERT_NE(user, nullptr);
    user->m_bMessengerBinding = false;
    vqMySetupHomeScene* home = openHome();
    ASSERT_NE(home, nullptr);
    clickRow("Button_60_0");
    EXPECT_NE(pageOnTop<BindPage>(), nullptr) << "an unbound account is offered the binding";
    pop();

    user->m_bMessengerBinding = true;
    user->m_strMessengerSubscriptions = "notices";
    clickRow("Button_60_0");
    ASSERT_NE(pageOnTop<UnbindPage>(), nullptr);
    clickRow("quex");
    harness.step();
    ASSERT_EQ(home, pageOnTop<vqMySetupHomeScene>());
    EXPECT_EQ(home, chat.results.GetTarget());
    EXPECT_FALSE(shown("Image_22"));

    vqJson failure;
    failure.setInt("code", 1);
    chat.results.Fire(kUnbound, &failure, nullptr);
    EXPECT_FALSE(user->m_bMessengerBinding);
    EXPECT_TRUE(user->m_strMessengerSubscriptions.empty());
    EXPECT_TRUE(named("Image_22", named("Button_60_0"))->isVisible()) << "the row shows neither following nor linked";

    // The home goes once its requests in flight have let go of it.
    pop();
    EXPECT_TRUE(harness.stepUntil([&] { return chat.results.GetTarget() == nullptr; }));
}

}  // namespace
