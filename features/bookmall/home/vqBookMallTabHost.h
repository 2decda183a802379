#pragma once

#include "engine/core/CCRetained.h"
#include "runtime/CVQEvent.h"

#include <array>

namespace cocos2d {
class CCScene;
}
class CLCBase;

// The book mall's bottom tab set: home, earnings, cart and my page, each a retained scene once made, and
// the pages pushed above them. One per signed-in session (a session attachment), so that a sign-out ends
// it with the session and nothing of one user's mall reaches the next.
class vqBookMallTabHost {
public:
    static constexpr int kHome = 0;
    static constexpr int kEarnings = 1;
    static constexpr int kCart = 2;
    static constexpr int kMine = 3;
    static constexpr int kTabCount = 4;
    // The process-wide parameter naming the user whose shared link opened the mall.
    static constexpr const char* kShareUserParam = "bool_mall_share_user";

    vqBookMallTabHost() = default;
    ~vqBookMallTabHost();
    vqBookMallTabHost(const vqBookMallTabHost&) = delete;
    vqBookMallTabHost& operator=(const vqBookMallTabHost&) = delete;

    // The signed-in session's tab set; null while nobody is signed in.
    static vqBookMallTabHost* OfSession();

    // Keeps the scene as the tab's page (null clears the slot).
    void setTab(int index, cocos2d::CCScene* scene);
    cocos2d::CCScene* tab(int index) const;
    // Shows a tab's page in place of the running one, making it first; outside 0 to 3 nothing happens.
    void switchTo(int index);
    // Ends the tab set: the sharing user is forgotten and every tab's page let go.
    void releaseAll();
    // Wires the tab bar of a tab page: the given tab shown checked and deaf, the others clicking the
    // handler with their index as user data, and the earnings tab hidden.
    static void BindTabBar(CLCBase* tabBar, int current, cocos2d::CCObject* target, SEL_EventHandler handler);

    // Pages pushed above the tab pages.
    int pushedCount = 0;

private:
    cocos2d::CCScene* makeTab(int index);

    std::array<cocos2d::CCRetained<cocos2d::CCScene>, kTabCount> m_tabs;
};

// Hides the earnings tab of a tab bar and centres the cart tab in its place.
void vqBookMallHideEarningsTab(CLCBase* tabBar);
