#pragma once

#include <functional>

class CGroupInfo;

// Reads a zone's members for a screen that waits for them and hears the end once: the read's own answer
// or, when a read already under way refuses this one, the end of that read. The screen keeps the waiter as
// a member, so closing it stops the waiting.
class vqMembersWhenRead {
public:
    vqMembersWhenRead() = default;
    ~vqMembersWhenRead();
    vqMembersWhenRead(const vqMembersWhenRead&) = delete;
    vqMembersWhenRead& operator=(const vqMembersWhenRead&) = delete;

    // done hears 0 once the members are loaded, else -1. A read waited for before is dropped. False without
    // a zone.
    bool read(CGroupInfo* zone, std::function<void(int result)> done, bool showWaiting = false,
              bool force = false);
    // Nobody is called back any more.
    void cancel();
    bool waiting() const;

private:
    class Ear;
    Ear* m_pEar = nullptr;  // retained
};
