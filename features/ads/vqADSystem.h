#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CEasyScene;
class CVQHttpClient;
class vqHttpResponse;
class vqJson;

namespace AD {

class vqADSceneInterstitialNode;
class vqADSceneMarkNode;
class vqADSceneRecord;
class vqADSlot;
class vqADSlotStatistics;

// The client's ad engine: asks the ad server for the zone configuration, keeps its zones and answers the
// pages' look-ups of them.
class vqADSystem : public cocos2d::CCObject {
public:
    static constexpr const char* kZonePath = "/ad/ad4/api/adzone";
    // Outside data: a configuration with more zones is cut here.
    static constexpr size_t kMaxZones = 2000;

    ~vqADSystem() override;

    // "%04u%02u%02u%02u" of the page identity: the key a page looks its zone up by.
    static std::string zoneKey(unsigned appId, unsigned subId, unsigned page, unsigned position);
    // The "devicetype" the ad server knows a device kind by.
    static int deviceType(int deviceKind);
    // The advert client: the ad server's own paths, with the session; null without the server table.
    static CVQHttpClient* adClient();

    static constexpr const char* kConfigFileName = "adconfig.json";
    // A saved configuration younger than this is applied without waiting for the server.
    static constexpr int64_t kConfigFreshSeconds = 600;
    // A failed request is sent again after 2 s a failure in a row, at most this long.
    static constexpr int64_t kMaxRetryWait = 30;
    // A saved configuration larger than this is not read.
    static constexpr uintmax_t kMaxConfigBytes = 8u << 20;

    // The saved configuration when it is fresh, then the server's. With the launch ad, the launch zone's ad
    // when the saved configuration has one, else the launch screen's countdown while the server is asked.
    // True while the launch waits for its launch screen; false when the caller goes on itself.
    bool start(bool withLaunchAd = false);
    // Asks for the zone configuration unless a request is on its way; false when none could be sent. A timed
    // request answered within kLaunchWaitMs shows the launch ad.
    bool queryADConfig(bool timed = false);
    static constexpr int64_t kLaunchWaitMs = 5000;
    // The launch zone's ad in the launch screen; false when none shows. Not after a short stay in the
    // background or while the window fills the work area; after a launch ad only when its zone switches.
    bool showLaunchAD();
    // Ends the launch ad stage: with fromAd and a launch screen, its countdown runs first.
    static void closeLaunchAD(bool fromAd);
    // The client went to the background, or the user turned to an outside app, now.
    void noteBackground();
    static constexpr int64_t kShortBackground = 60;
    // Applies the saved configuration when it was saved less than ten minutes ago; false otherwise.
    bool loadCachedConfig();
    // The saved configuration: in the signed-in user's cache folder, else under the shared folder.
    static std::string configPath();
    int configFailures() const { return m_configFailures; }
    bool hasRequested() const { return m_requested; }
    bool isRequestPending() const { return m_pending; }
    // Adds the zones of a configuration reply; a zone id already held keeps its zone. False for a reply
    // that is not a configuration.
    bool applyConfig(vqJson* reply);
    // Drops every zone and the pending request; the day's counts are written.
    void clear();
    // The frame tick: writes the counts when a save is due, sends a failed configuration request again
    // when its wait is over.
    void tick();
    // The shows and clicks of today, made on first use.
    vqADSlotStatistics& statistics();

    vqADSlot* findSlotByKey(const std::string& key) const;
    vqADSlot* findSlotByZoneID(unsigned zoneId) const;
    // The view of the page position's zone added to parent; null without one.
    cocos2d::CCNode* createSlotView(unsigned appId, unsigned subId, unsigned page, unsigned position,
                                    cocos2d::CCNode* parent);
    // A screen was entered: the floating and interstitial zones of its app and page place their ads, once
    // for each set of page values. True when a zone matched.
    bool onSceneEnter(CEasyScene* scene, int appId, int pageArg, int pageId);
    // The screen goes: its records go with it.
    void removeMarkNodesOf(CEasyScene* scene);
    void removeInterstitialNodesOf(CEasyScene* scene);
    vqADSceneMarkNode* findMarkNode(int appId, int pageArg, int pageId, int pagePos) const;
    vqADSceneInterstitialNode* findInterstitialNode(int appId, int pageArg, int pageId, int pagePos) const;
    bool addMarkNode(vqADSlot* slot, CEasyScene* scene, int appId, int pageArg, int pageId, int pagePos);
    bool addInterstitialNode(vqADSlot* slot, CEasyScene* scene, int appId, int pageArg, int pageId, int pagePos);

    // The zone's "Priority"; -1 without a zone.
    int getSlotPriority(unsigned appId, unsigned subId, unsigned page, unsigned position) const;

    // "SubID" of the zones that place ads on screens.
    static constexpr int kInterstitialSubId = 98;
    static constexpr int kFloatingSubId = 99;

private:
    // Releases the records of the screen (all for null) and keeps the others in order.
    template <class Record>
    void removeRecords(std::vector<Record*>* records, CEasyScene* scene);
    void onZoneReply(int status, vqHttpResponse* response, void* userData);
    void saveConfig(vqJson* reply);

    std::vector<vqADSlot*> m_slots;  // retained
    std::vector<vqADSceneMarkNode*> m_markNodes;                  // retained
    std::vector<vqADSceneInterstitialNode*> m_interstitialNodes;  // retained
    // Shared with the zones, which count into it while it lives.
    std::shared_ptr<vqADSlotStatistics> m_statistics;
    bool m_requested = false;
    bool m_pending = false;
    int64_t m_queryStartMs = 0;  // of a timed request; 0 for others
    int64_t m_backgroundTime = 0;
    int64_t m_lastLaunchAdTime = 0;
    int m_configFailures = 0;  // in a row
    int64_t m_lastConfigFailure = 0;  // s; 0 while no retry waits
};

}  // namespace AD
