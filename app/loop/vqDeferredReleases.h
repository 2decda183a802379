#pragma once

#include "runtime/CLockObject.h"

#include <vector>

namespace cocos2d {
class CCObject;
}

// References handed over to be released later on the UI thread, by objects that must not release them
// where they are (a destructor, a worker). Guarded by its own lock; the releases run outside it.
class vqDeferredReleases {
public:
    vqDeferredReleases() = default;
    // What is still listed is released with the list.
    ~vqDeferredReleases() { ReleaseAll(); }
    vqDeferredReleases(const vqDeferredReleases&) = delete;
    vqDeferredReleases& operator=(const vqDeferredReleases&) = delete;

    // Takes over one reference. Any thread.
    void Add(cocos2d::CCObject* object);
    // UI thread. Objects handed over by the releases themselves wait for the next call.
    void ReleaseAll();

private:
    CLockObject m_lock;
    std::vector<cocos2d::CCObject*> m_objects;
};
