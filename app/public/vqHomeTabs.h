#pragma once

#include <functional>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// The four home tabs after login: 0 home page, 1 chat, 2 contacts, 3 "me". Each tab's scene is built once,
// kept (retained) and made the director's root scene when the tab is shown. A tab's scene holds the tab's
// root layer as its one child and its user data. UI thread only.
class vqHomeTabs {
public:
    static constexpr int kTabCount = 4;
    static constexpr int kNoTab = 4;

    // Builds a tab's scene (autoreleased); null when it cannot be made.
    using SceneMaker = std::function<cocos2d::CCScene*(int tab)>;
    // Hears each switch with the tab's click text ("@" and a "MsgStrings" key).
    using ClickReporter = std::function<void(const char* textKey)>;

    vqHomeTabs(SceneMaker maker, ClickReporter reporter);
    ~vqHomeTabs();
    vqHomeTabs(const vqHomeTabs&) = delete;
    vqHomeTabs& operator=(const vqHomeTabs&) = delete;

    // Shows the tab: its scene replaces the root of the stack (the stack is popped to its root first), or
    // runs when the director runs nothing yet. False for another number or a scene that cannot be made.
    bool Switch(int tab);
    // Null for another number and for a tab not built yet.
    cocos2d::CCScene* GetScene(int tab) const;
    cocos2d::CCNode* GetLayer(int tab) const;
    int GetCurrent() const { return m_nCurrent; }
    // Lets go of the scene of every tab but the current one, then of the textures nothing uses.
    void ReleaseInactive();
    // Lets go of every tab's scene; no tab is current.
    void ReleaseAll();

    static const char* ClickTextOf(int tab);

private:
    SceneMaker m_maker;
    ClickReporter m_reporter;
    int m_nCurrent = kNoTab;
    cocos2d::CCScene* m_scenes[kTabCount] = {};
};
