#pragma once

#include "app/names/vqDisplayNames.h"
#include "app/public/vqAppEntry.h"
#include "app/userdb/vqUserListDB.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNewNoticeListScene.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vqtest {

// The student client's notices app against the demo platform: the layouts of the source tree, the widget
// library, the session's stores and names, and a button clock that moves on with every tap.
class DemoNoticesShell : public DemoPlatformShell {
protected:
    DemoNoticesShell() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        SetUiSteadyMsSource([] { return steadyMs(); });
    }
    ~DemoNoticesShell() override { SetUiSteadyMsSource(nullptr); }

    template <typename Screen>
    Screen* running() {
        return RunningScreen<Screen>(harness.director());
    }
    static std::vector<CLCBase*> rows(CListView* list) { return ListRows(list); }
    // Opens the app as its home tile does, on a fresh stage: the scene it opened, or null.
    cocos2d::CCScene* openApp(int appId) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        return pushApp(appId);
    }
    // Opens the app over the running scene: the scene it opened, or null.
    cocos2d::CCScene* pushApp(int appId) {
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(appId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        return opened;
    }
    bool openNoticesApp() { return openApp(CNewNoticeListScene::kAppId) != nullptr; }
    // Taps the middle of a node where it is on the screen (buttons take no second click within 200 ms).
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        steadyMs() += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // A press held until it counts as a long press, the finger then over each further point in turn.
    void longPressDrag(const std::vector<cocos2d::CCNode*>& nodes) {
        ASSERT_FALSE(nodes.empty());
        harness.touchBegin(centreOf(nodes.front()));
        harness.step();
        // The press is held for a while: the screens' wall clock runs ahead while it is.
        heldUntilMs() = UiNowMs() + 2000;
        SetUiNowMsSource([] { return heldUntilMs(); });
        harness.step();
        SetUiNowMsSource(nullptr);
        for (size_t i = 1; i < nodes.size(); ++i) {
            harness.touchMove(centreOf(nodes[i]));
            harness.step();
        }
        harness.touchEnd(centreOf(nodes.back()));
        harness.steps(2);
    }
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    LoginSessionStores stores;
    // The names the platform gives are kept in the user list, as in the program.
    vqUserListDB userList;
    ScopedService<vqUserDatabaseServices> userListRegistered{&userList};
    vqAppEntryRegistration noticesEntry{CNewNoticeListScene::kAppId, CNewNoticeListScene::sceneForEntry};

private:
    static int64_t& heldUntilMs() {
        static int64_t until = 0;
        return until;
    }
    static int64_t& steadyMs() {
        static int64_t now = 0;
        return now;
    }
};

}  // namespace vqtest
