/*
 * Keeps a list of native listeners per event name and calls them when a page raises that event.
 * Add and the remove methods edit the lists and balance the optional reference on a target, while
 * Fire walks a copy so that callbacks may edit the live list. Before each call Fire looks the
 * target up in the live list again, because the copy holds no references of its own.
 */
#include "browser/vqPageEventListeners.h"

#include "engine/core/CCObject.h"

#include <algorithm>

vqPageEventListeners::~vqPageEventListeners() {
    for (auto& [event, listeners] : m_events) {
        for (const Listener& listener : listeners)
            Drop(listener);
    }
}

void vqPageEventListeners::Drop(const Listener& listener) {
    if (listener.retained && listener.target)
        listener.target->release();
}

bool vqPageEventListeners::Add(const std::string& event, cocos2d::CCObject* target, Callback callback, bool retain) {
    std::vector<Listener>& listeners = m_events[event];
    // Listeners without a target are exempt from this check, so adding one twice makes it run
    // twice. A duplicate target returns true, but its new callback and retain flag are discarded.
    if (target && std::any_of(listeners.begin(), listeners.end(),
                              [&](const Listener& listener) { return listener.target == target; }))
        return true;
    const bool retained = retain && target;
    if (retained)
        target->retain();
    listeners.push_back({target, retained, std::move(callback)});
    return true;
}

bool vqPageEventListeners::RemoveTargetOf(const std::string& event, cocos2d::CCObject* target) {
    auto entry = m_events.find(event);
    if (entry == m_events.end() || !target)
        return false;
    std::vector<Listener>& listeners = entry->second;
    auto found = std::find_if(listeners.begin(), listeners.end(),
                              [&](const Listener& listener) { return listener.target == target; });
    if (found == listeners.end())
        return false;
    // Copied because erase invalidates the iterator. The release comes last, when the list no
    // longer names a target that may be destroyed by it.
    const Listener removed = *found;
    listeners.erase(found);
    Drop(removed);
    return true;
}

bool vqPageEventListeners::RemoveTarget(cocos2d::CCObject* target) {
    // RemoveTargetOf leaves emptied lists in the map, which keeps this iteration valid. The result
    // is true even if the target listened to nothing.
    for (auto& [event, listeners] : m_events)
        RemoveTargetOf(event, target);
    return true;
}

bool vqPageEventListeners::StillListens(const std::string& event, cocos2d::CCObject* target) const {
    auto entry = m_events.find(event);
    return entry != m_events.end() &&
           std::any_of(entry->second.begin(), entry->second.end(),
                       [&](const Listener& listener) { return listener.target == target; });
}

void vqPageEventListeners::Fire(int64_t browserId, const std::string& event, vqJson* params, const char* callback) {
    auto entry = m_events.find(event);
    if (entry == m_events.end())
        return;
    // A listener may add or remove listeners: call a copy, each target held for its call.
    const std::vector<Listener> listeners = entry->second;
    for (const Listener& listener : listeners) {
        if (!listener.callback)
            continue;
        // Must come before retainCount: a removed target may already be destroyed, and this test
        // compares its address without touching the object.
        if (listener.target && !StillListens(event, listener.target))
            continue;  // removed by an earlier listener of this event
        if (listener.target && listener.target->retainCount() == 1)
            continue;
        if (listener.target)
            listener.target->retain();
        listener.callback(listener.target, browserId, event.c_str(), params, callback);
        if (listener.target)
            listener.target->release();
    }
}
