/*
 * Turns a zone's JSON into settings and a sorted list of providers, builds the zone's views and
 * drives the queries that fill them. attachView gives a view one item per provider; each answer
 * comes back through onItemResult, which hands it to the view and, when providers are asked in
 * turn, goes on to the next one. Shows and clicks arrive in onItemEvent, which counts them and
 * sorts the providers again for later cycles. Callbacks look their view up by node id instead of
 * keeping a pointer, since a view may go at any answer. parse has to come first: without providers
 * no view is built.
 */
#include "features/ads/vqADSlot.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCSprite.h"
#include "features/ads/vqADLaunchScene.h"
#include "features/ads/vqADProviderInfo.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADSceneInterstitialNode.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqADWebViewNode.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>

using namespace cocos2d;

namespace AD {
namespace {

// Bounds on what one zone of outside data may hold.
constexpr size_t kMaxProviders = 64;
constexpr size_t kMaxKey = 64;
constexpr int kMaxTimeout = 60000;

// Screen ads lie over everything the screen shows and see its touches first.
constexpr int kScreenAdZOrder = 10000;
constexpr int kScreenAdTouchPriority = -199;

// A picture of the installation at its pixel size times scale, centred; null when it cannot be read.
CLCImage* ScreenPicture(const char* path, float scale, cocos2d::CCSize* size) {
    // The sprite is loaded only to learn the picture's pixel size, which the layout needs before
    // the image file is set.
    cocos2d::CCSprite* probe = cocos2d::CCSprite::create(path);
    if (!probe)
        return nullptr;
    *size = cocos2d::CCSize(probe->getContentSize().width * scale, probe->getContentSize().height * scale);
    CLCImage* picture = CLCImage::create();
    if (!picture || !picture->InitWithRect(*size, cocos2d::CCPointZero, cocos2d::ccc3(255, 255, 255)))
        return nullptr;
    // With the anchor point in force and set to the middle, a later setPosition places the
    // picture's centre and not its corner.
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    picture->SetImageFile(path);
    return picture;
}

// A missing size and a size of 0 both become 100, which is the full parent when the unit is
// percent. Negative sizes pass through.
int SizeOrDefault(vqJson* zone, const char* key) {
    const int value = zone->getInt(key, 0);
    return value == 0 ? 100 : value;
}

}  // namespace

// Gives back the reference each provider has held since createByType made it.
vqADSlot::~vqADSlot() {
    for (vqADProviderInfo* provider : m_providers)
        provider->release();
}

bool vqADSlot::parse(vqJson* zone) {
    if (!zone)
        return false;
    zoneId = static_cast<unsigned>(zone->getInt("ZoneID", 0));
    const char* key = zone->getString("ZoneKey", "");
    // A key longer than the limit is dropped whole, not cut: 64 characters are kept, 65 leave an
    // empty key.
    zoneKey = key && std::char_traits<char>::length(key) <= kMaxKey ? key : "";
    zoneType = zone->getInt("ZoneType", 0);
    slotType = zone->getInt("SlotType", 0);
    priority = zone->getInt("Priority", 0);
    autoSwitchType = zone->getInt("AutoSwitchType", 0);
    switchDelay = zone->getInt("SwitchDelay", 0);
    countdown = zone->getBool("Countdown", false);
    countdownSeconds = zone->getInt("CountdownSeconds", 0);
    queryAdType = zone->getInt("QueryADType", 0);
    // Outside data: a parallel cycle waits at most a minute.
    timeout = std::clamp(zone->getInt("Timeout", 0), 0, kMaxTimeout);
    clickChangePriority = zone->getInt("click_changepriority", 0);
    viewChangePriority = zone->getInt("view_changepriority", 0);
    width = SizeOrDefault(zone, "Width");
    height = SizeOrDefault(zone, "Height");
    unitType = zone->getInt("UnitType", 0);
    stretch = zone->getBool("Stretch", false);
    appId = zone->getInt("AppID", 0);
    subId = zone->getInt("SubID", 0);
    page = zone->getInt("Page", 0);
    pagePos = zone->getInt("PagePos", 0);
    left = zone->getInt("Left", 0);
    top = zone->getInt("Top", 0);
    showType = zone->getInt("ShowType", 0);
    transparent = zone->getBool("Transparent", false);
    showadFlag = zone->getInt("ShowadFlag", 0);
    imageWidth = zone->getInt("ImageWidth", 0);
    imageHeight = zone->getInt("ImageHeight", 0);
    smallImageWidth = zone->getInt("SmallImageWidth", 0);
    smallImageHeight = zone->getInt("SmallImageHeight", 0);
    videoWidth = zone->getInt("VideoWidth", 0);
    videoHeight = zone->getInt("VideoHeight", 0);
    const char* flagName = zone->getString("ADFlagName", "");
    adFlagName = flagName && std::char_traits<char>::length(flagName) <= kMaxKey ? flagName : "";
    std::vector<vqJsonNode*>* entries = zone->getArray("providers");
    // The limit counts providers that were built, not entries read, so entries of unknown types do
    // not use up places. The type list below therefore needs its own limit.
    for (size_t i = 0; entries && i < entries->size() && m_providers.size() < kMaxProviders; ++i) {
        vqJsonNode* entry = (*entries)[i];
        vqJson* object = entry && entry->kind == vqJsonNode::kObject ? entry->value.object : nullptr;
        // The type is noted before a provider is tried, so that providerTypeOf also knows entries
        // for which none can be built.
        if (object && m_entryTypes.size() < kMaxProviders)
            m_entryTypes.emplace_back(object->getInt("ProviderID", 0), object->getInt("ProviderType", -1));
        vqADProviderInfo* provider =
            object ? vqADProviderInfo::createByType(object->getInt("ProviderType", -1)) : nullptr;
        if (!provider)
            continue;
        if (!provider->init(zoneId, object)) {
            provider->release();
            continue;
        }
        // The handler holds a bare pointer to this slot, so a provider must not answer once the
        // slot is gone.
        provider->setAnswerHandler([this](vqADViewItemInfo* item) { onItemResult(item); });
        m_providers.push_back(provider);
    }
    sortProviders();
    return true;
}

void vqADSlot::setViewStyle(const vqJson* style) {
    m_viewStyle.reset(style ? style->clone() : nullptr);
}

void vqADSlot::sortProviders() {
    // The locked pointer keeps the statistics alive for the whole loop. If they are already gone,
    // null is passed and the counts are taken as 0.
    std::shared_ptr<vqADSlotStatistics> statistics = m_statistics.lock();
    for (vqADProviderInfo* provider : m_providers)
        provider->updatePriority(clickChangePriority, viewChangePriority, statistics.get());
    // Order values must be fresh before this point, as the comparison does not work them out.
    // Providers that compare equal keep the order of the previous sort, which at first is the
    // order of the entries.
    std::stable_sort(m_providers.begin(), m_providers.end(),
                     [](const vqADProviderInfo* a, const vqADProviderInfo* b) {
                         return vqADProviderInfo::compare(a, b) < 0;
                     });
}

void vqADSlot::computeViewRect(cocos2d::CCPoint* position, const cocos2d::CCSize& parentSize) const {
    if (stretch || slotType != 4) {
        *position = cocos2d::CCPoint(parentSize.width / 2, parentSize.height / 2);
        return;
    }
    // Bit 2 of the unit makes the size a percentage: a width of 50 in a parent 640 wide gives w =
    // 320 and a centre at x = 160.
    const bool percent = (unitType & 2) != 0;
    const float w = percent ? parentSize.width * width / 100.0f : static_cast<float>(width);
    const float h = percent ? parentSize.height * height / 100.0f : static_cast<float>(height);
    *position = cocos2d::CCPoint(w / 2, h / 2);
}

vqADViewNode* vqADSlot::createView(cocos2d::CCNode* parent, vqADLaunchScene* launchScene) {
    if (m_providers.empty() || zoneType != 0)
        return nullptr;
    vqADViewNode* node = vqADViewNode::createForSlot(this, parent);
    if (node) {
        // The launch scene and the place in m_views are set before attachView, because a provider
        // may answer while it is being asked, and onItemResult drops an answer whose view it
        // cannot find.
        node->setLaunchScene(launchScene);
        m_views.push_back(node);
        attachView(node);
    }
    return node;
}

bool vqADSlot::showInLaunchScene() {
    if (m_providers.empty())
        return false;
    // A view that is already there counts as success, so a repeated call starts no second query
    // cycle.
    if (!m_views.empty())
        return true;
    vqADLaunchScene* screen = vqADLaunchScene::getInstance();
    CLCLayout* panel = screen ? screen->adPanel() : nullptr;
    if (!panel)
        return false;
    screen->setCountdown(countdown, countdownSeconds);
    const CCSize size = panel->getContentSize();
    // The panel's size replaces the zone's own sizes for as long as the slot lives, unless it is
    // parsed again. The unit goes to 0 so that these numbers are read as plain lengths and not as
    // percentages.
    unitType = 0;
    width = imageWidth = videoWidth = static_cast<int>(size.width);
    height = imageHeight = videoHeight = static_cast<int>(size.height);
    return screen->present(this);
}

bool vqADSlot::isLaunchViewDone() {
    // Without a view there is nothing to wait for, so the launch screen is not held up.
    if (m_views.empty())
        return true;
    // Only the first view is looked at; showInLaunchScene adds none when one exists.
    vqADViewNode* view = m_views.front();
    if (view->isDecided())
        return true;
    return !view->decide();
}

bool vqADSlot::buildMark(vqADSceneRecord* record) {
    CCNode* root = record->scene ? record->scene->rootControl : nullptr;
    if (m_providers.empty() || zoneType != 0 || !root)
        return false;
    const CCSize screen = root->getContentSize();
    // The two bits are independent: 1 makes the place a percentage, 2 the size, and 3 both.
    // Percentages refer to the root control, not to the window.
    const bool placePercent = (unitType & 1) != 0;
    const bool sizePercent = (unitType & 2) != 0;
    float x = placePercent ? screen.width * left / 100.0f : static_cast<float>(left);
    float y = placePercent ? screen.height * top / 100.0f : static_cast<float>(top);
    const float w = sizePercent ? screen.width * width / 100.0f : static_cast<float>(width);
    const float h = sizePercent ? screen.height * height / 100.0f : static_cast<float>(height);
    // Negative places count from the right and bottom edges; "Top" otherwise counts from the top.
    if (x < 0)
        x = screen.width + x - w;
    // The vertical axis runs upward, so a place counted from the top has to be turned round. On a
    // screen 1000 high, a top of 100 and a height of 200 put the lower edge at 700, while a top of
    // -30 puts it at 30. Likewise, on a width of 1000, a left of -50 with a width of 200 gives x =
    // 750, leaving 50 free on the right.
    y = y < 0 ? -y : screen.height - (h + y);
    CLCLayout* panel = CLCLayout::create();
    if (!panel || !panel->InitWithSize(CCSize(std::max(w, 0.0f), std::max(h, 0.0f)), CCPoint(x, y),
                                       ccc3(255, 255, 255)))
        return false;
    // Only the panel's own fill is made invisible. The qualified call runs the base class's
    // version even if the layout overrides it.
    panel->CCLayerColor::setOpacity(0);
    panel->EnsureTouchPriority(kScreenAdTouchPriority);
    // The view is made, and its queries start, before the panel joins the screen. If that fails,
    // the method returns with the screen and the record untouched.
    vqADViewNode* view = createView(panel);
    if (!view)
        return false;
    root->addChild(panel, kScreenAdZOrder);
    record->overlay = panel;
    record->view = view;
    return true;
}

bool vqADSlot::buildInterstitial(vqADSceneInterstitialNode* record) {
    CCNode* root = record->scene ? record->scene->rootControl : nullptr;
    // Unlike a floating ad, an interstitial is refused while the zone has any view at all, so two
    // overlays of one zone cannot lie over each other.
    if (m_providers.empty() || zoneType != 0 || !m_views.empty() || !root)
        return false;
    const CCSize screen = root->getContentSize();
    CLCLayout* overlay = CLCLayout::create();
    if (!overlay || !overlay->InitWithSize(screen, CCPointZero, ccc3(0, 0, 0)))
        return false;
    overlay->CCLayerColor::setOpacity(128);
    overlay->EnsureTouchPriority(kScreenAdTouchPriority);
    overlay->setVisible(false);
    // The scale follows the shorter side: a 1920 x 1080 screen gives k = 0.9 and a panel of 360 x
    // 540, a 1080 x 1920 screen gives k = 1.6 and a panel of 640 x 960.
    const float k = screen.width > screen.height ? screen.height * 1.6f / 1920 : screen.width * 1.6f / 1080;
    const CCPoint centre(screen.width / 2, screen.height / 2);
    CCSize frameSize;
    // The frame is optional. If its picture cannot be read, frameSize stays 0 and the close button
    // below lands on the screen's centre.
    if (CLCImage* frame = ScreenPicture("ui/ad/admark.png", k, &frameSize)) {
        frame->setPosition(centre);
        overlay->addChild(frame);
    }
    CLCLayout* panel = CLCLayout::create();
    if (!panel || !panel->InitWithSize(CCSize(400 * k, 600 * k), CCPointZero, ccc3(255, 255, 255)))
        return false;
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    panel->setPosition(centre);
    panel->EnsureTouchPriority(kScreenAdTouchPriority);
    overlay->addChild(panel);
    vqADViewNode* view = createView(panel);
    if (!view)
        return false;
    CCSize closeSize;
    if (CLCImage* close = ScreenPicture("ui/ad/close.png", k, &closeSize)) {
        // The button's centre sits on the lower edge of the frame. Its z-order of 1 keeps it above
        // the frame and the ad panel, which are added with the default order.
        close->setPosition(CCPoint(screen.width / 2, screen.height / 2 - frameSize.height / 2));
        overlay->addChild(close, 1);
        overlay->AddTouchNode(close, record, touchnode_selector(vqADSceneInterstitialNode::onCloseClicked), false);
    }
    root->addChild(overlay, kScreenAdZOrder);
    // The record gets its nodes before the decision handler is set, because onDecided does nothing
    // while the record has no overlay.
    record->overlay = overlay;
    record->view = view;
    view->setDecisionHandler([record](bool shown) { record->onDecided(shown); });
    return true;
}

vqADWebViewNode* vqADSlot::createWebView() {
    if (m_providers.empty() || zoneType != 1)
        return nullptr;
    vqADWebViewNode* node = vqADWebViewNode::createForSlot(this);
    if (node) {
        // As in createView, the node is listed before its queries start, so that an immediate
        // answer finds it.
        m_views.push_back(node);
        attachView(node);
    }
    return node;
}

bool vqADSlot::attachView(vqADViewNode* node) {
    if (m_providers.empty())
        return false;
    const bool parallel = queryAdType == 0;
    // One after another, the cycle decides at once and shows the first item that comes.
    node->startQuery(parallel ? timeout : 1, autoSwitchType, switchDelay);
    // The copy fixes the pairing of providers and items for this cycle. A show reported while
    // providers are being asked sorts m_providers again, and the same index would then mean
    // another provider.
    const std::vector<vqADProviderInfo*> providers = m_providers;
    for (vqADProviderInfo* provider : providers) {
        auto* item = new vqADViewItemInfo(zoneId, node->nodeId(), provider->providerId());
        item->setEventHandler([this](vqADViewItemInfo* shown, int type) { onItemEvent(shown, type); });
        node->appendItem(item);
        item->release();
    }
    // Only the first provider is asked here. The rest of the chain, if there is one, is run by
    // onItemResult.
    if (!parallel) {
        queryNext(node, nullptr);
        return true;
    }
    // An answer may end the cycle, or the view, before the last provider is asked.
    const std::vector<vqADViewItemInfo*> items = node->items();
    // These references keep the items valid through the loop even if an answer makes the node drop
    // them.
    for (vqADViewItemInfo* item : items)
        item->retain();
    // Items were appended in the order of the copied providers, so index i names the same provider
    // in both lists.
    for (size_t i = 0; i < items.size(); ++i)
        ask(providers[i], items[i]);
    for (vqADViewItemInfo* item : items)
        item->release();
    return true;
}

// A query that could not be sent takes the same path as a real answer. When providers are asked in
// turn this may call queryNext and come back here for the next item; each round moves one item on,
// so the nesting ends with the list.
void vqADSlot::ask(vqADProviderInfo* provider, vqADViewItemInfo* item) {
    if (provider->queryAD(item))
        return;
    item->result = vqADViewItemInfo::kNoAd;
    onItemResult(item);
}

bool vqADSlot::queryNext(vqADViewNode* node, vqADViewItemInfo* after) {
    if (!node)
        node = after ? findView(after->nodeId) : nullptr;
    if (!node)
        return false;
    const std::vector<vqADViewItemInfo*>& items = node->items();
    auto next = items.begin();
    if (after) {
        // An item that is no longer in the node's list leaves next at the end, so an answer from
        // an earlier set of items cannot push the present one forward.
        next = std::find(items.begin(), items.end(), after);
        if (next != items.end())
            ++next;
    }
    if (next == items.end())
        return false;
    // The provider is looked up by id, not by position, because the providers may have been sorted
    // again since the items were made.
    vqADProviderInfo* provider = findProvider((*next)->providerId);
    if (!provider)
        return false;
    // The clock restarts before the provider is asked, since the answer may come inside that call.
    node->restartQueryClock();
    ask(provider, *next);
    return true;
}

vqADProviderInfo* vqADSlot::findProvider(int providerId) const {
    for (vqADProviderInfo* provider : m_providers) {
        if (provider->providerId() == providerId)
            return provider;
    }
    return nullptr;
}

void vqADSlot::unbindWebViews() {
    // Unbinding may free a node, which leaves the list.
    const std::vector<vqADViewNode*> views = m_views;
    for (vqADViewNode* view : views) {
        if (auto* web = dynamic_cast<vqADWebViewNode*>(view))
            web->unbindWebView();
    }
}

// The list holds bare pointers, so a node must be taken out before it is freed; findView would
// otherwise read freed memory. Nothing is released here.
bool vqADSlot::removeView(vqADViewNode* node) {
    auto found = std::find(m_views.begin(), m_views.end(), node);
    if (found == m_views.end())
        return false;
    m_views.erase(found);
    return true;
}

// Width and height are chosen separately: an imageWidth of 300 with an imageHeight of 0 and a
// smallImageHeight of 80 gives 300 x 80.
int vqADSlot::pictureWidth() const {
    return imageWidth ? imageWidth : smallImageWidth ? smallImageWidth : videoWidth;
}

int vqADSlot::pictureHeight() const {
    return imageHeight ? imageHeight : smallImageHeight ? smallImageHeight : videoHeight;
}

// Goes through the entries in document order, which sorting does not change, so the first of two
// equal ids wins. An entry that gives no type also yields -1.
int vqADSlot::providerTypeOf(int providerId) const {
    for (const auto& [id, type] : m_entryTypes) {
        if (id == providerId)
            return type;
    }
    return -1;
}

vqADViewNode* vqADSlot::findView(int nodeId) const {
    for (vqADViewNode* node : m_views) {
        if (node->nodeId() == nodeId)
            return node;
    }
    return nullptr;
}

void vqADSlot::onItemEvent(vqADViewItemInfo* item, int type) {
    // Whatever is not a click is traced and reported as shown, but below only a real show event
    // adds to the show count.
    const int kind = type == vqADViewItemInfo::kViewClick ? vqADViewItemInfo::kRecordClicked
                                                          : vqADViewItemInfo::kRecordShown;
    item->fireTraceUrls(kind);
    item->reportEvent(kind);
    if (std::shared_ptr<vqADSlotStatistics> statistics = m_statistics.lock())
        statistics->add(zoneId, item->providerId, type == vqADViewItemInfo::kViewShown ? 1 : 0,
                        type == vqADViewItemInfo::kViewClick ? 1 : 0);
    // Sorting comes after the count so that this event already weighs in. Running cycles are not
    // disturbed: they go by their items' order and look providers up by id.
    sortProviders();
    vqADViewNode* node = findView(item->nodeId);
    if (node && type == vqADViewItemInfo::kViewClick)
        node->onItemClicked(item);
    else if (node && type == vqADViewItemInfo::kViewShown)
        node->onItemShown(item);
}

void vqADSlot::onItemResult(vqADViewItemInfo* item) {
    // An answer that arrives after its view has gone is dropped here, without a report and without
    // asking the next provider.
    vqADViewNode* node = findView(item->nodeId);
    if (!node)
        return;
    // The view may release its items while it handles the result, yet the item's result and node
    // id are still needed afterwards.
    item->retain();
    item->reportEvent(vqADViewItemInfo::kRecordAnswered);
    node->onItemResult(item);
    // The view may have gone with its overlay meanwhile: it is looked up again.
    if (item->result != 0 && queryAdType == 1)
        queryNext(nullptr, item);
    item->release();
}

}  // namespace AD
