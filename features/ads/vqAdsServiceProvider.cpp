/*
 * Forwards the client's ad requests to one vqADSystem, held from construction to destruction.
 * Slots are looked up by key, zone id or view, and a failed lookup ends in null, zero, false or
 * None. The calls that create a slot view or bind a page slot start the system first if it has not
 * yet made its request. A web page slot is bound to a browser id, and later calls on it must
 * present the same id.
 */
#include "features/ads/vqAdsServiceProvider.h"

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppLaunch.h"
#include "features/ads/vqADLaunchScene.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqADWebViewNode.h"

#include <algorithm>
#include <limits>

namespace {

// Null for a null view and for a node that is not a vqADViewNode, so callers may pass an arbitrary
// node.
AD::vqADSlot* SlotOfView(cocos2d::CCNode* view) {
    auto* node = dynamic_cast<AD::vqADViewNode*>(view);
    return node ? node->slot() : nullptr;
}

}  // namespace

// The reference that new gives belongs to this provider and is given back in the destructor.
vqAdsServiceProvider::vqAdsServiceProvider() : m_system(new AD::vqADSystem()) {}

vqAdsServiceProvider::~vqAdsServiceProvider() {
    m_system->release();
}

cocos2d::CCScene* vqAdsServiceProvider::ShowLaunchScene() {
    AppLaunchDelegate* mode = vqApp::GetLaunchDelegate();
    if (!mode || !mode->UsesLaunchAd())
        return nullptr;
    AD::vqADLaunchScene* screen = AD::vqADLaunchScene::getInstance();
    if (!screen || !screen->present(nullptr))
        return nullptr;
    return screen->engineScene();
}

bool vqAdsServiceProvider::StartLaunch(bool) {
    return m_system->start(true);
}

void vqAdsServiceProvider::NoteInteraction() {
    m_system->noteBackground();
}

void vqAdsServiceProvider::NoteBackground() {
    m_system->noteBackground();
}

void vqAdsServiceProvider::OnReturnToForeground() {
    m_system->showLaunchAD();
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
    // hasRequested keeps later pages from starting the system again.
    if (!m_system->hasRequested())
        m_system->start();
    return m_system->createSlotView(appId, subId, page, pagePosition, parent);
}

int vqAdsServiceProvider::GetSlotPosition(int appId, int subId, int page, int pagePosition) {
    // A negative argument gives -1 without asking the system.
    if (appId < 0 || subId < 0 || page < 0 || pagePosition < 0)
        return -1;
    return m_system->getSlotPriority(appId, subId, page, pagePosition);
}

float vqAdsServiceProvider::GetSlotSwitchDelay(cocos2d::CCNode* view) {
    AD::vqADSlot* slot = SlotOfView(view);
    // Zero means no automatic switching. With autoSwitchType 1 a switchDelay of 0 still gives 1,
    // so a switching slot does not return zero.
    return slot && slot->autoSwitchType == 1 ? static_cast<float>(std::max(slot->switchDelay, 1)) : 0;
}

unsigned vqAdsServiceProvider::GetViewZoneId(cocos2d::CCNode* view) {
    AD::vqADSlot* slot = SlotOfView(view);
    return slot ? slot->zoneId : 0;
}

bool vqAdsServiceProvider::HasZone(unsigned zoneId) {
    return m_system->findSlotByZoneID(zoneId) != nullptr;
}

void vqAdsServiceProvider::SetZoneStyle(unsigned zoneId, const vqJson& style) {
    if (AD::vqADSlot* slot = m_system->findSlotByZoneID(zoneId))
        slot->setViewStyle(&style);
}

void vqAdsServiceProvider::OnPageEntered(CEasyScene* screen, int pageAppId, int pageParam, int pageSubId) {
    if (screen)
        m_system->onSceneEnter(screen, pageAppId, pageParam, pageSubId);
}

void vqAdsServiceProvider::OnPageDestroyed(CEasyScene* screen) {
    m_system->removeMarkNodesOf(screen);
    m_system->removeInterstitialNodesOf(screen);
}

vqAdServices::PageSlot vqAdsServiceProvider::BindPageAdSlot(int appId, int subId, int page, int pagePosition,
                                                            int64_t browserId,
                                                            std::function<void(const std::string&)> toPage) {
    if (appId < 0 || subId < 0 || page < 0 || pagePosition < 0)
        return PageSlot::None;
    if (!m_system->hasRequested())
        m_system->start();
    AD::vqADSlot* slot = m_system->findSlotByKey(AD::vqADSystem::zoneKey(appId, subId, page, pagePosition));
    if (!slot)
        return PageSlot::None;
    // Kept apart from None, so the caller can tell a slot of another type from one that does not
    // exist.
    if (slot->zoneType != 1)
        return PageSlot::NotForPages;
    AD::vqADWebViewNode* node = slot->createWebView();
    // toPage is moved away here and must not be used after this line.
    if (!node || !node->bindWebView(browserId, std::move(toPage)))
        return PageSlot::None;
    return PageSlot::Bound;
}

// Both page calls below go through this check: the zone must exist, the node must be a web view,
// and it must be bound to this browser. Without the last test one page could close or report
// another page's slot.
AD::vqADWebViewNode* vqAdsServiceProvider::boundWebView(unsigned zoneId, unsigned index, int64_t browserId) const {
    AD::vqADSlot* slot = m_system->findSlotByZoneID(zoneId);
    // Node ids are ints; a larger index names none.
    if (!slot || index > static_cast<unsigned>(std::numeric_limits<int>::max()))
        return nullptr;
    // Without the limit above, an index of 4294967295 would turn into -1 in this cast.
    auto* node = dynamic_cast<AD::vqADWebViewNode*>(slot->findView(static_cast<int>(index)));
    return node && node->isBoundTo(browserId) ? node : nullptr;
}

bool vqAdsServiceProvider::ClosePageAdSlot(unsigned zoneId, unsigned index, int64_t browserId) {
    AD::vqADWebViewNode* node = boundWebView(zoneId, index, browserId);
    return node && node->unbindWebView();
}

bool vqAdsServiceProvider::ReportPageAdSlot(unsigned zoneId, unsigned index, int64_t browserId,
                                            const std::string& adId, int type) {
    AD::vqADWebViewNode* node = boundWebView(zoneId, index, browserId);
    return node && node->onWebEvent(adId, type);
}
