/*
 * Gets the zone configuration from a saved file and from the ad server, turns it into retained
 * zones and places their ads on screens and in the launch screen. A saved copy that is fresh
 * enough is applied first, then the server is asked and its reply runs through the same
 * applyConfig. That method only adds, so a zone already held keeps its old description until clear
 * drops it. Entering a screen makes a record for each ad placed, and the record lists own these
 * until the screen goes or clear runs. Retries after a failed reply depend on tick being called
 * regularly.
 */
#include "features/ads/vqADSystem.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppLaunch.h"
#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/ads/vqADLaunchScene.h"
#include "features/ads/vqADSceneInterstitialNode.h"
#include "features/ads/vqADSceneMarkNode.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADViewNode.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace AD {
namespace {

// What is measured within a run goes by the steady counter; only the saved configuration's age by the date.
int64_t SteadySeconds() {
    // The time fields use 0 for "not set", so a reading must never be 0: 400 ms on the counter
    // would give 0 and becomes 1.
    return std::max<int64_t>(UiSteadyMs() / 1000, 1);
}

template <class Record>
Record* FindRecord(const std::vector<Record*>& records, int appId, int pageArg, int pageId, int pagePos) {
    // The record's own matches decides, and the first hit in list order is returned.
    for (Record* record : records) {
        if (record->matches(appId, pageArg, pageId, pagePos))
            return record;
    }
    return nullptr;
}

}  // namespace


CVQHttpClient* vqADSystem::adClient() {
    vqApiSvr* servers = vqApp::GetApiSvr();
    return servers ? servers->GetADSocket() : nullptr;
}

// A request on its way holds this object as its reply target, so it has to be cancelled before the
// object goes.
vqADSystem::~vqADSystem() {
    clear();
}

std::string vqADSystem::zoneKey(unsigned appId, unsigned subId, unsigned page, unsigned position) {
    // Four unsigned values of at most 10 digits and the terminator need 41 characters. The widths
    // are minimums: 12, 99, 3, 1 gives "0012990301", while a longer number is written in full.
    char key[48];
    std::snprintf(key, sizeof key, "%04u%02u%02u%02u", appId, subId, page, position);
    return key;
}

// A kind without a case of its own is sent as 1, so the request carries a type in every case.
int vqADSystem::deviceType(int deviceKind) {
    switch (deviceKind) {
        case 4:
        case 5:
            return 2;
        case 6:
        case 7:
            return 4;
        default:
            return 1;
    }
}

template <class Record>
void vqADSystem::removeRecords(std::vector<Record*>* records, CEasyScene* scene) {
    // Survivors are gathered in a second list that replaces the first after the walk, so nothing
    // shifts under the loop.
    std::vector<Record*> kept;
    for (Record* record : *records) {
        // With a null scene this test fails for every record, which is how clear empties a list.
        if (scene && record->scene != scene) {
            kept.push_back(record);
            continue;
        }
        // The view may outlive the record in a screen still on its way out.
        if (record->view)
            record->view->setDecisionHandler(nullptr);
        // Gives back the reference the list took over when the record was added.
        record->release();
    }
    *records = std::move(kept);
}

// Neither join adds a separator, so both folder names are expected to end in one. An empty result
// means there is no place for a cache, and reading and saving both stop on it.
std::string vqADSystem::configPath() {
    const std::string user = vqApp::GetUserShareDir();
    if (!user.empty())
        return user + kConfigFileName;
    const std::string shared = vqApp::GetShareDir();
    return shared.empty() ? std::string() : shared + "user/" + kConfigFileName;
}

bool vqADSystem::loadCachedConfig() {
    const std::string path = configPath();
    std::error_code error;
    // The overload with an error code reports a missing file instead of throwing, and the size is
    // known before anything is parsed.
    const auto size = path.empty() ? 0 : std::filesystem::file_size(path, error);
    vqJson saved;
    if (path.empty() || error || size > kMaxConfigBytes || !saved.loadFromFile(path.c_str()))
        return false;
    // A corrupt date far in the past would overflow the age.
    const int64_t now = vq_now();
    // A missing date reads as 0 and counts as stale.
    const int64_t savedAt = saved.getInt64("lastUpdate", 0);
    // The order matters: the sign and the future are ruled out before the subtraction. Saved at
    // 1000, the file is applied at 1599 (age 599) and refused at 1600. A date ahead of the clock
    // is refused too.
    if (savedAt <= 0 || savedAt > now || now - savedAt >= kConfigFreshSeconds)
        return false;
    // A document without zones applies nothing and still counts.
    applyConfig(&saved);
    return true;
}

bool vqADSystem::start(bool withLaunchAd) {
    const bool cached = loadCachedConfig();
    bool waits = false;
    // The launch ad is tried only when the cache supplied the zones; otherwise the decision waits
    // for the reply.
    if (withLaunchAd && cached && showLaunchAD()) {
        waits = true;
    } else if (withLaunchAd && vqApp::IsLaunchAdvertStage() && vqADLaunchScene::current()) {
        // With a launch screen up this restarts its countdown rather than ending the stage, which
        // gives the request below time to be answered.
        closeLaunchAD(true);
        waits = true;
    }
    // Sent even after a cache hit, so that the file is renewed and new zones are added.
    queryADConfig(withLaunchAd);
    return waits;
}

void vqADSystem::noteBackground() {
    m_backgroundTime = SteadySeconds();
}

bool vqADSystem::showLaunchAD() {
    const int64_t now = SteadySeconds();
    // Noted at 100, a stay in the background blocks the ad up to 159 and no longer at 160.
    if (m_backgroundTime != 0 && now - m_backgroundTime < kShortBackground)
        return false;
    if (GetPlatformInterface().IsViewFillingWorkArea())
        return false;
    // The first zone of slot type 0 is the launch zone; later ones are not looked at.
    auto launch = std::find_if(m_slots.begin(), m_slots.end(), [](const vqADSlot* slot) { return slot->slotType == 0; });
    if (launch == m_slots.end())
        return false;
    vqADSlot* zone = *launch;
    // True here means the earlier launch ad stands, not that a new one was shown. Otherwise the
    // reply that follows a cached launch ad would end the stage under it. With a switchDelay of 30
    // and the last ad at 100, a switching zone shows again from 130.
    if (m_lastLaunchAdTime != 0 && (zone->autoSwitchType != 1 || now - m_lastLaunchAdTime < zone->switchDelay))
        return true;
    if (!zone->showInLaunchScene())
        return false;
    // Set only after a successful show, so a failed one does not hold back the next try.
    m_lastLaunchAdTime = now;
    return true;
}

void vqADSystem::closeLaunchAD(bool fromAd) {
    if (vqADLaunchScene* screen = fromAd ? vqADLaunchScene::current() : nullptr) {
        screen->restartCountdown();
        return;
    }
    vqApp::EndLaunchAdvertStage();
}

bool vqADSystem::queryADConfig(bool timed) {
    // The request on its way serves this caller too and keeps its own start time, even when this
    // call is timed.
    if (m_pending)
        return true;
    CVQHttpClient* client = adClient();
    if (!client)
        return false;
    vqJson body;
    body.setInt("devicetype", deviceType(vqApp::GetDeviceKind()));
    m_requested = true;
    // 0 marks an untimed request, whose reply never brings up a launch ad.
    m_queryStartMs = timed ? UiSteadyMs() : 0;
    m_pending = client->RequestJsonBody(kZonePath, this, httpresponse_selector(vqADSystem::onZoneReply),
                                        nullptr, true, &body);
    return m_pending;
}

void vqADSystem::onZoneReply(int status, vqHttpResponse* response, void*) {
    // Cleared before anything else, since queryADConfig sends nothing while it is set.
    m_pending = false;
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const int64_t startedMs = m_queryStartMs;
    // The start time is used up by this reply, whether it succeeds or fails.
    m_queryStartMs = 0;
    if (!reply || NormalizeReplyResult(reply) != 0) {
        // The count and the time together give tick its waiting time.
        ++m_configFailures;
        m_lastConfigFailure = SteadySeconds();
        if (vqApp::IsLaunchAdvertStage())
            closeLaunchAD(false);
        return;
    }
    m_configFailures = 0;
    m_lastConfigFailure = 0;
    // The date loadCachedConfig later measures the age by is the client's own, so it has to be in
    // the document before it is saved.
    reply->setInt64("lastUpdate", vq_now());
    saveConfig(reply);
    // Applied from the reply itself: a cache that cannot be written costs only the next start's wait.
    applyConfig(reply);
    CGlobalEvent::Fire(vqEvents::kSwitchesRead, nullptr, nullptr);
    // Only a reply that came while the launch picture waits for it shows the launch ad.
    if (startedMs != 0 && UiSteadyMs() - startedMs < kLaunchWaitMs && !showLaunchAD() &&
        vqApp::IsLaunchAdvertStage())
        closeLaunchAD(false);
}

void vqADSystem::saveConfig(vqJson* reply) {
    const std::string path = configPath();
    if (path.empty())
        return;
    std::error_code error;
    // The error is not looked at because the save below fails and is logged if the folder is not
    // there.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!reply->saveToFile(path.c_str()))
        cocos2d::CCLog("adinfo: the zone configuration could not be saved");
}

bool vqADSystem::applyConfig(vqJson* reply) {
    std::vector<vqJsonNode*>* zones = reply ? reply->getArray("data") : nullptr;
    if (!zones)
        return false;
    // The limit is on all zones held, not on those of this reply.
    for (size_t i = 0; i < zones->size() && m_slots.size() < kMaxZones; ++i) {
        vqJsonNode* node = (*zones)[i];
        if (!node || node->kind != vqJsonNode::kObject ||
            findSlotByZoneID(static_cast<unsigned>(node->value.object->getInt("ZoneID", 0))))
            continue;
        auto* slot = new vqADSlot();
        if (slot->parse(node->value.object)) {
            // Called for its side effect: it makes the shared counts on first use, so the pointer
            // handed over next is not null.
            statistics();
            slot->setStatistics(m_statistics);
            // The list takes over the reference from new; a zone that fails to parse is released
            // instead.
            m_slots.push_back(slot);
        }
        else
            slot->release();
    }
    return true;
}

void vqADSystem::clear() {
    // The client is looked up only while a request is pending.
    if (CVQHttpClient* client = m_pending ? adClient() : nullptr)
        client->CancelRequestsOf(this);
    m_pending = false;
    m_requested = false;
    m_configFailures = 0;
    m_lastConfigFailure = 0;
    m_queryStartMs = 0;
    m_backgroundTime = 0;
    m_lastLaunchAdTime = 0;
    removeRecords(&m_markNodes, nullptr);
    removeRecords(&m_interstitialNodes, nullptr);
    // Every zone lets go of its web views before the first zone is released.
    for (vqADSlot* slot : m_slots)
        slot->unbindWebViews();
    for (vqADSlot* slot : m_slots)
        slot->release();
    m_slots.clear();
    // Gives up the system's share of the counts; their destructor writes what is pending once the
    // last owner is gone.
    m_statistics.reset();
}

bool vqADSystem::onSceneEnter(CEasyScene* scene, int appId, int pageArg, int pageId) {
    bool matched = false;
    // Placing an ad may not change the zone list, but the copy keeps the walk safe either way.
    const std::vector<vqADSlot*> slots = m_slots;
    for (vqADSlot* slot : slots) {
        if (slot->appId != appId || slot->page != pageId)
            continue;
        // A zone counts as matched even when its ad is already placed, could not be built, or its
        // subId places nothing here.
        matched = true;
        // A record with the same page values stops a second ad. A failed build leaves no record,
        // so the next entry tries again.
        if (slot->subId == kInterstitialSubId && !findInterstitialNode(appId, pageArg, pageId, slot->pagePos))
            addInterstitialNode(slot, scene, appId, pageArg, pageId, slot->pagePos);
        else if (slot->subId == kFloatingSubId && !findMarkNode(appId, pageArg, pageId, slot->pagePos))
            addMarkNode(slot, scene, appId, pageArg, pageId, slot->pagePos);
    }
    return matched;
}

void vqADSystem::removeMarkNodesOf(CEasyScene* scene) {
    // Null must stop here, because removeRecords takes it to mean all screens.
    if (scene)
        removeRecords(&m_markNodes, scene);
}

void vqADSystem::removeInterstitialNodesOf(CEasyScene* scene) {
    if (scene)
        removeRecords(&m_interstitialNodes, scene);
}

vqADSceneMarkNode* vqADSystem::findMarkNode(int appId, int pageArg, int pageId, int pagePos) const {
    return FindRecord(m_markNodes, appId, pageArg, pageId, pagePos);
}

vqADSceneInterstitialNode* vqADSystem::findInterstitialNode(int appId, int pageArg, int pageId, int pagePos) const {
    return FindRecord(m_interstitialNodes, appId, pageArg, pageId, pagePos);
}

bool vqADSystem::addMarkNode(vqADSlot* slot, CEasyScene* scene, int appId, int pageArg, int pageId, int pagePos) {
    auto* record = new vqADSceneMarkNode(scene, appId, pageArg, pageId, pagePos);
    // The new record has one reference: the list takes it on success, and it is released here on
    // failure.
    if (!slot->buildMark(record)) {
        record->release();
        return false;
    }
    m_markNodes.push_back(record);
    return true;
}

bool vqADSystem::addInterstitialNode(vqADSlot* slot, CEasyScene* scene, int appId, int pageArg, int pageId,
                                     int pagePos) {
    auto* record = new vqADSceneInterstitialNode(scene, appId, pageArg, pageId, pagePos);
    if (!slot->buildInterstitial(record)) {
        record->release();
        return false;
    }
    m_interstitialNodes.push_back(record);
    return true;
}

void vqADSystem::tick() {
    if (m_statistics)
        m_statistics->flushIfDue();
    // The wait grows with the failures: after 3 it must exceed 6 s, and from 15 on it stays at 30
    // s.
    if (m_lastConfigFailure != 0 && !m_pending &&
        SteadySeconds() - m_lastConfigFailure > std::min<int64_t>(2 * int64_t{m_configFailures}, kMaxRetryWait)) {
        // Cleared first so one failure leads to one retry; a failed reply sets it again. The retry
        // is untimed and cannot bring up a launch ad.
        m_lastConfigFailure = 0;
        queryADConfig();
    }
}

vqADSlotStatistics& vqADSystem::statistics() {
    if (!m_statistics)
        m_statistics = std::make_shared<vqADSlotStatistics>();
    return *m_statistics;
}

vqADSlot* vqADSystem::findSlotByKey(const std::string& key) const {
    for (vqADSlot* slot : m_slots) {
        if (slot->zoneKey == key)
            return slot;
    }
    return nullptr;
}

vqADSlot* vqADSystem::findSlotByZoneID(unsigned zoneId) const {
    for (vqADSlot* slot : m_slots) {
        if (slot->zoneId == zoneId)
            return slot;
    }
    return nullptr;
}

cocos2d::CCNode* vqADSystem::createSlotView(unsigned appId, unsigned subId, unsigned page, unsigned position,
                                            cocos2d::CCNode* parent) {
    // The values are compared as formatted text, so they must be the four the zone's own key was
    // made from.
    vqADSlot* slot = findSlotByKey(zoneKey(appId, subId, page, position));
    return slot ? slot->createView(parent) : nullptr;
}

int vqADSystem::getSlotPriority(unsigned appId, unsigned subId, unsigned page, unsigned position) const {
    vqADSlot* slot = findSlotByKey(zoneKey(appId, subId, page, position));
    return slot ? slot->priority : -1;
}

}  // namespace AD
