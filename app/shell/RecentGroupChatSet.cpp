#include "app/shell/RecentGroupChatSet.h"

#include "base/vqClock.h"

namespace {

constexpr int64_t kForgetAfterSeconds = 60;

}  // namespace

RecentGroupChatSet::RecentGroupChatSet() : m_nLastAdded(vq_now()) {}

void RecentGroupChatSet::Add(int zoneId) {
    const int64_t now = vq_now();
    if (now - m_nLastAdded > kForgetAfterSeconds)
        m_zoneIds.clear();
    m_zoneIds.insert(zoneId);
    m_nLastAdded = now;
}
