#include "features/ads/vqAdsServiceProvider.h"

#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewNode.h"

#include <algorithm>

namespace {

AD::vqADSlot* SlotOfView(cocos2d::CCNode* view) {
    auto* node = dynamic_cast<AD::vqADViewNode*>(view);
    return node ? node->slot() : nullptr;
}

}  // namespace

vqAdsServiceProvider::vqAdsServiceProvider() : m_system(new AD::vqADSystem()) {}

vqAdsServiceProvider::~vqAdsServiceProvider() {
    m_system->release();
}

// No launch advert shows yet: the system only fetches its zones and the launch goes on.
bool vqAdsServiceProvider::StartLaunch(bool) {
    m_system->requestZones();
    return false;
}

void vqAdsServiceProvider::Clear() {
    m_system->clear();
}

void vqAdsServiceProvider::Tick(float) {
    m_system->tick();
}

cocos2d::CCNode* vqAdsServiceProvider::CreateSlotView(int appId, int subId, int page, int pagePosition,
                                                      cocos2d::CCNode* parent) {
    if (appId < 0 || subId < 0 || page < 0 || pagePosition < 0)
        return nullptr;
    if (!m_system->hasRequested())
        m_system->requestZones();
    return m_system->createSlotView(appId, subId, page, pagePosition, parent);
}

int vqAdsServiceProvider::GetSlotPosition(int appId, int subId, int page, int pagePosition) {
    if (appId < 0 || subId < 0 || page < 0 || pagePosition < 0)
        return -1;
    return m_system->getSlotPriority(appId, subId, page, pagePosition);
}

float vqAdsServiceProvider::GetSlotSwitchDelay(cocos2d::CCNode* view) {
    AD::vqADSlot* slot = SlotOfView(view);
    return slot && slot->autoSwitchType == 1 ? static_cast<float>(std::max(slot->switchDelay, 1)) : 0;
}

unsigned vqAdsServiceProvider::GetViewZoneId(cocos2d::CCNode* view) {
    AD::vqADSlot* slot = SlotOfView(view);
    return slot ? slot->zoneId : 0;
}

bool vqAdsServiceProvider::HasZone(unsigned zoneId) {
    return m_system->findSlotByZoneID(zoneId) != nullptr;
}
