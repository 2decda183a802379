/*
 * Builds one provider entry of a zone from its JSON object, ranks it against the zone's other
 * entries and passes answered items to a handler. createByType picks the class, then init has to
 * read the entry before the rest has anything to work on. compare only reads the stored order
 * value, so updatePriority must run first whenever the counts may have changed.
 */
#include "features/ads/vqADProviderInfo.h"

#include "base/vqJson.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADVqzoProvider.h"
#include "features/ads/vqADViewItemInfo.h"
#include "ui/scene/vqAdProviderKinds.h"

#include <limits>

namespace AD {
namespace {

int64_t SaturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both parts have the same sign, so the sign of b alone tells which
    // limit was passed.
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

vqADProviderInfo* vqADProviderInfo::createByType(int providerType) {
    switch (vqAdProviderKinds::KindOf(providerType)) {
        case vqAdProviderKind::OwnServer:
            return new vqADVqzoProvider();
        default:
            return nullptr;
    }
}

bool vqADProviderInfo::init(unsigned zoneId, vqJson* entry) {
    if (!entry)
        return false;
    m_zoneId = zoneId;
    m_providerId = entry->getInt("ProviderID", 0);
    m_orderId = entry->getInt64("OrderID", 0);
    m_guaranteed = entry->getBool("Guaranteed", false);
    m_viewChangePriority = entry->getInt("view_changepriority", 0);
    const char* url = entry->getString("ApiQueryUrl", "");
    m_queryUrl = url ? url : "";
    return true;
}

void vqADProviderInfo::updatePriority(int clickChange, int zoneViewChange, vqADSlotStatistics* statistics) {
    int shows = 0;
    int clicks = 0;
    if (!statistics || !statistics->getCounts(m_zoneId, m_providerId, &shows, &clicks))
        shows = clicks = 0;
    m_orderValue = clickChange != 0 ? int64_t{clicks} * 100 : 0;
    // Integer division drops an unfinished step: 3 counted clicks and 12 shows with a step of 5
    // give 300 + 2 * 100 = 500. Without a step above 0, shows add nothing.
    const int step = m_viewChangePriority > 0 ? m_viewChangePriority : zoneViewChange;
    if (step > 0)
        m_orderValue += int64_t{shows / step} * 100;
}

int vqADProviderInfo::compare(const vqADProviderInfo* a, const vqADProviderInfo* b) {
    if (a->m_guaranteed != b->m_guaranteed)
        return a->m_guaranteed ? 1 : -1;
    // "OrderID" is outside data of any size: the sum saturates rather than wraps.
    const int64_t left = SaturatingSum(a->m_orderValue, a->m_orderId);
    const int64_t right = SaturatingSum(b->m_orderValue, b->m_orderId);
    return left < right ? -1 : left > right ? 1 : 0;
}

void vqADProviderInfo::answer(vqADViewItemInfo* item, int result) {
    // The result is set before the handler runs, because the slot's handler reads it to choose
    // what to ask next.
    item->markAnswered();
    item->result = result;
    if (m_onAnswer)
        m_onAnswer(item);
}

}  // namespace AD
