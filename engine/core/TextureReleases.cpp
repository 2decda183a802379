/*
 * Passes the id of a released texture to the inbox of every live subscriber. The shared list holds
 * weak pointers, so dropping the pointer from subscribe() ends a subscription, and take() empties
 * an inbox under that inbox's own mutex.
 */
#include "engine/core/TextureReleases.h"

#include <utility>

namespace cocos2d {

namespace {

struct Subscribers {
    std::mutex mutex;
    std::vector<std::weak_ptr<TextureReleases::Inbox>> inboxes;
};

// Never destroyed: textures may still be released while static objects go at exit.
Subscribers& subscribers() {
    static auto* all = new Subscribers;
    return *all;
}

}  // namespace

std::vector<unsigned int> TextureReleases::Inbox::take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_ids, {});
}

std::shared_ptr<TextureReleases::Inbox> TextureReleases::subscribe() {
    auto inbox = std::make_shared<Inbox>();
    Subscribers& all = subscribers();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.inboxes.push_back(inbox);
    return inbox;
}

void TextureReleases::released(unsigned int objectId) {
    Subscribers& all = subscribers();
    std::lock_guard<std::mutex> lock(all.mutex);
    // Nothing unsubscribes explicitly, so dead inboxes are dropped here.
    std::erase_if(all.inboxes, [](const std::weak_ptr<Inbox>& inbox) { return inbox.expired(); });
    for (const auto& weak : all.inboxes) {
        if (auto inbox = weak.lock()) {
            // Lock order is list, then inbox; take() locks just the inbox, so the two cannot
            // deadlock.
            std::lock_guard<std::mutex> inboxLock(inbox->m_mutex);
            inbox->m_ids.push_back(objectId);
        }
    }
}

}  // namespace cocos2d
