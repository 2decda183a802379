#pragma once

namespace cocos2d {
class CCTouchDispatcher;
}

// A nestable swap of the director's touch dispatcher: while pushed, touches go to a private dispatcher
// (a document view registers its own handlers there) and the engine's is kept aside. Every push needs
// its pop; dropping restores the engine's dispatcher at once, whatever the nesting.
class vqPrivateTouchDispatcher {
public:
    vqPrivateTouchDispatcher() = default;
    ~vqPrivateTouchDispatcher();
    vqPrivateTouchDispatcher(const vqPrivateTouchDispatcher&) = delete;
    vqPrivateTouchDispatcher& operator=(const vqPrivateTouchDispatcher&) = delete;

    // False when the private dispatcher cannot be made (nothing changes then).
    bool push();
    void pop();
    void drop();
    int depth() const { return m_nDepth; }
    cocos2d::CCTouchDispatcher* privateDispatcher() const { return m_pPrivate; }

private:
    void restore();

    int m_nDepth = 0;
    cocos2d::CCTouchDispatcher* m_pPrivate = nullptr;  // retained
    cocos2d::CCTouchDispatcher* m_pSaved = nullptr;    // retained while swapped out
};
