#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}
class vqJson;

// Native listeners of the events that pages raise, by exact event name, called in registration order.
class vqPageEventListeners {
public:
    using Callback = std::function<void(cocos2d::CCObject* target, int64_t browserId, const char* event,
                                        vqJson* params, const char* callback)>;

    vqPageEventListeners() = default;
    ~vqPageEventListeners();
    vqPageEventListeners(const vqPageEventListeners&) = delete;
    vqPageEventListeners& operator=(const vqPageEventListeners&) = delete;

    // A target listens once per event: its first callback stays. A retained target is held until its
    // listener is removed. A listener without target is always called.
    bool Add(const std::string& event, cocos2d::CCObject* target, Callback callback, bool retain);
    bool RemoveTarget(cocos2d::CCObject* target);
    bool RemoveTargetOf(const std::string& event, cocos2d::CCObject* target);
    // A target that only the listener still holds is skipped until someone else holds it again.
    void Fire(int64_t browserId, const std::string& event, vqJson* params, const char* callback);

private:
    struct Listener {
        cocos2d::CCObject* target;
        bool retained;
        Callback callback;
    };
    static void Drop(const Listener& listener);
    bool StillListens(const std::string& event, cocos2d::CCObject* target) const;

    std::map<std::string, std::vector<Listener>> m_events;
};
