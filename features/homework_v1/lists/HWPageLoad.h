#pragma once

#include <cstdint>

// The page request a homework list has on its way: one at a time, numbered so that the reply of a load
// given up is dropped, counted in the screen's busy count while it runs and, for a list that shows nothing
// yet, under the waiting box. Whatever it still counts or shows ends with it.
class HWPageLoad {
public:
    HWPageLoad() = default;
    ~HWPageLoad();
    HWPageLoad(const HWPageLoad&) = delete;
    HWPageLoad& operator=(const HWPageLoad&) = delete;

    bool IsLoading() const { return m_loading; }
    // What the next page's request carries to its reply.
    void* Ticket(bool firstPage) const;
    // The request is on its way; underWaitingBox for a list with nothing to show meanwhile.
    void Started(bool underWaitingBox);
    // The page on its way no longer counts: its reply will be dropped.
    void GiveUp();
    // True for the reply of the current load (firstPage says which it was); the load ends when it is.
    bool Finished(void* ticket, bool* firstPage);

private:
    void End();

    int64_t m_ticket = 0;
    bool m_loading = false;
    bool m_waiting = false;
};
