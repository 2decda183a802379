#include "features/ads/vqADProviderInfo.h"

#include "base/vqJson.h"
#include "features/ads/vqADVqzoProvider.h"
#include "features/ads/vqADViewItemInfo.h"
#include "ui/scene/vqAdProviderKinds.h"

namespace AD {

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
    const char* url = entry->getString("ApiQueryUrl", "");
    m_queryUrl = url ? url : "";
    return true;
}

int vqADProviderInfo::compare(const vqADProviderInfo* a, const vqADProviderInfo* b) {
    if (a->m_guaranteed != b->m_guaranteed)
        return a->m_guaranteed ? 1 : -1;
    return a->m_orderId < b->m_orderId ? -1 : a->m_orderId > b->m_orderId ? 1 : 0;
}

void vqADProviderInfo::answer(vqADViewItemInfo* item, int result) {
    item->result = result;
    if (m_onAnswer)
        m_onAnswer(item);
}

}  // namespace AD
