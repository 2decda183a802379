/*
 * Runs a zone's ad cycle for a web page and sends the chosen ad as a JSON message instead of
 * drawing it. bindWebView stores the page's callback and origin, takes a reference to the node and
 * starts a timer; from then on the inherited cycle picks ads and showItem sends them. Each tick
 * and each message first checks that the web view still shows the same origin. unbindWebView
 * undoes the binding and gives the reference back.
 */
#include "features/ads/vqADWebViewNode.h"

#include "base/vqJson.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"

#include <string>

using namespace cocos2d;

namespace AD {
namespace {

// Every message to the page starts with the success code.
void StartMessage(vqJson& message) {
    message.setInt("code", 0);
    message.setString("msg", "success");
}

// The pointer belongs to the context, so it is compared at once or copied, never kept. Null when
// the manager or the web view is gone.
const std::string* OriginOf(int64_t webId) {
    vqWebViewManager* manager = GetWebViewManager();
    vqWebViewContext* context = manager ? manager->FindContext(webId) : nullptr;
    return context ? &context->GetPageOrigin() : nullptr;
}

}  // namespace

vqADWebViewNode* vqADWebViewNode::createForSlot(vqADSlot* slot) {
    if (!slot)
        return nullptr;
    auto* node = new vqADWebViewNode(slot);
    if (!node->initWithSlot()) {
        node->release();
        return nullptr;
    }
    // Nothing else owns the node yet: unless it is bound or retained before the pool drains, it is
    // destroyed.
    node->autorelease();
    return node;
}

vqADWebViewNode::vqADWebViewNode(vqADSlot* slot) : vqADViewNode(slot) {}

vqADWebViewNode::~vqADWebViewNode() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqADWebViewNode::tick),
                                                                     this);
}

bool vqADWebViewNode::initWithSlot() {
    if (!InitWithSize(CCSizeZero, CCPointZero, ccc3(255, 255, 255)))
        return false;
    // Calls the colour layer directly, past the override in vqADViewNode, which would also change
    // visibility.
    CCLayerColor::setOpacity(0);
    bgImageOpacity = 0;
    return true;
}

std::string vqADWebViewNode::objectName() const {
    // Zone 12 and node 3 give "12_3"; the node id keeps two views of one zone apart.
    return std::to_string(slot()->zoneId) + "_" + std::to_string(nodeId());
}

bool vqADWebViewNode::bindWebView(int64_t webId, PageAnswer toPage) {
    if (m_bound)
        return false;
    const std::string* origin = OriginOf(webId);
    m_webId = webId;
    m_toPage = std::move(toPage);
    // Without a web view the origin stays empty and the bind still succeeds, but pageLeft() is
    // then true, so no message goes out and the next tick unbinds.
    m_origin = origin ? *origin : std::string();
    // Set before the first message, because callPage sends nothing while unbound.
    m_bound = true;
    // The binding's own reference, given back by the autorelease in unbindWebView.
    retain();
    vqJson message;
    StartMessage(message);
    message.setStdString("object", objectName());
    callPage(message);
    // The node is attached to no parent, so it never runs and the base class schedules no
    // wake-ups; this timer is what drives the cycle.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(vqADWebViewNode::tick), this,
                                                                   kTickSeconds, false);
    return true;
}

bool vqADWebViewNode::unbindWebView() {
    if (!m_bound)
        return false;
    m_bound = false;
    m_toPage = nullptr;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqADWebViewNode::tick),
                                                                     this);
    // Often called from the node's own tick: it goes at the frame's end.
    autorelease();
    return true;
}

// The answer tells whether the node is bound, not whether the event was used. A click that names
// an earlier ad is ignored, so it cannot open the landing page of the one that replaced it.
bool vqADWebViewNode::onWebEvent(const std::string& adId, int type) {
    if (!m_bound)
        return false;
    vqADViewItemInfo* item = shownItem();
    if (type == vqADViewItemInfo::kViewClick && item && item->adId == adId)
        item->onViewEvent(vqADViewItemInfo::kViewClick, -999, -999, -999, -999);
    return true;
}

bool vqADWebViewNode::pageLeft() const {
    const std::string* origin = OriginOf(m_webId);
    return !origin || *origin != m_origin;
}

// A page that navigated away, reloaded into another origin or closed never says "close": the node ends
// itself rather than keep asking for ads nobody sees.
void vqADWebViewNode::tick(float) {
    if (m_bound && pageLeft()) {
        unbindWebView();
        return;
    }
    // The qualified name is needed, as the tick declared here hides the base one.
    vqADViewNode::tick();
}

void vqADWebViewNode::showItem(vqADViewItemInfo* item) {
    if (!setCurrentItem(item))
        return;
    // The show is reported before the message is built, and so even when callPage then drops it.
    item->onViewEvent(vqADViewItemInfo::kViewShown, -999, -999, -999, -999);
    vqADSlot* zone = slot();
    vqJson message;
    StartMessage(message);
    message.setStdString("object", objectName());
    message.setStdString("adid", item->adId);
    message.setInt("slotType", zone->slotType);
    message.setInt("showType", zone->showType);
    message.setBool("transparent", zone->transparent);
    message.setBool("stretch", zone->stretch);
    message.setInt("width", zone->width);
    message.setInt("height", zone->height);
    message.setInt("imageWidth", zone->pictureWidth());
    message.setInt("imageHeight", zone->pictureHeight());
    message.setInt("showadFlag", zone->showadFlag);
    message.setStdString("adFlagName", zone->adFlagName);
    message.setInt("priority", zone->priority);
    message.setStdString("mainImage", item->mainImage);
    message.setStdString("middleImage", item->middleImage);
    message.setStdString("lastImage", item->lastImage);
    message.setStdString("backvideoImage", item->backvideo);
    message.setStdString("logo", item->logo);
    message.setStdString("title", item->title);
    message.setStdString("content", item->content);
    callPage(message);
}

// The origin is checked again for each message, since the page can navigate between two ticks and
// the ad must not reach another origin.
void vqADWebViewNode::callPage(vqJson& message) {
    if (!m_bound || !m_toPage || pageLeft())
        return;
    std::string text;
    if (message.toString(&text))
        m_toPage(text);
}

}  // namespace AD
