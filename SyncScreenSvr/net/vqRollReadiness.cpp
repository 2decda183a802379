#include "SyncScreenSvr/net/vqRollReadiness.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct Watch {
    bool watched = false;
    bool unwatchable = false;  // the kernel refused to watch it: always polled on its own
    uint64_t askedAt = 0;      // the wait the handle was last answered from
    uint64_t readyAt = 0;      // the last wait that found it readable
};

struct Watches {
    std::mutex lock;
    int epoll = -1;
    size_t watched = 0;
    uint64_t wait = 1;  // waits made since the epoll instance was opened, counted from 1
    std::vector<Watch> handles;
    std::vector<epoll_event> events;

    // One wait with room for every watched handle: a level-triggered wait answers the same ready handles
    // again, so a second call could never tell the rest apart.
    void refresh() {
        ++wait;
        events.resize(std::max<size_t>(watched, 1));
        const int count = epoll_wait(epoll, events.data(), static_cast<int>(events.size()), 0);
        for (int i = 0; i < count; ++i) {
            const int handle = events[static_cast<size_t>(i)].data.fd;
            if (handle >= 0 && static_cast<size_t>(handle) < handles.size()) {
                handles[static_cast<size_t>(handle)].readyAt = wait;
            }
        }
    }

    bool watch(Watch& entry, int handle) {
        if (epoll < 0) {
            epoll = epoll_create1(EPOLL_CLOEXEC);
        }
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = handle;
        if (epoll < 0 || epoll_ctl(epoll, EPOLL_CTL_ADD, handle, &event) != 0) {
            entry.unwatchable = true;
            return false;
        }
        entry.watched = true;
        ++watched;
        return true;
    }
};

// Not destroyed with the statics (sockets may close while the process ends), but given back when the
// library is shut down, so that an unloaded copy leaves nothing behind.
Watches*& instance() {
    static Watches* watches = nullptr;
    return watches;
}

Watches& watches() {
    Watches*& made = instance();
    if (!made) {
        made = new Watches;
    }
    return *made;
}

}  // namespace

bool vqRollReadiness::mayBeReady(int handle) {
    if (handle < 0) {
        return true;
    }
    Watches& all = watches();
    std::lock_guard guard(all.lock);
    if (static_cast<size_t>(handle) >= all.handles.size()) {
        all.handles.resize(static_cast<size_t>(handle) + 1);
    }
    Watch& entry = all.handles[static_cast<size_t>(handle)];
    if (entry.unwatchable) {
        return true;
    }
    if (!entry.watched) {
        if (all.watch(entry, handle)) {
            entry.askedAt = all.wait;
        }
        return true;
    }
    if (entry.askedAt == all.wait) {
        all.refresh();
    }
    entry.askedAt = all.wait;
    return entry.readyAt == all.wait;
}

void vqRollReadiness::forget(int handle) {
    // Nothing is watched before the first roll step or after the release.
    if (handle < 0 || !instance()) {
        return;
    }
    Watches& all = watches();
    std::lock_guard guard(all.lock);
    if (static_cast<size_t>(handle) >= all.handles.size()) {
        return;
    }
    Watch& entry = all.handles[static_cast<size_t>(handle)];
    if (entry.watched) {
        epoll_ctl(all.epoll, EPOLL_CTL_DEL, handle, nullptr);
        if (--all.watched == 0) {
            ::close(all.epoll);
            all.epoll = -1;
        }
    }
    entry = Watch{};
}

void vqRollReadiness::release() {
    Watches*& made = instance();
    if (!made) {
        return;
    }
    if (made->epoll >= 0) {
        ::close(made->epoll);
    }
    delete made;
    made = nullptr;
}
