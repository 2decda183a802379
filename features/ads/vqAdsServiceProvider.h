#pragma once

#include "ui/scene/vqAdServices.h"

namespace AD {
class vqADSystem;
class vqADWebViewNode;
}

// The ad services on the client's own ad system. The zone configuration is asked for at the launch, or
// by the first page that asks for a slot when no launch started the system.
class vqAdsServiceProvider : public vqAdServices {
public:
    vqAdsServiceProvider();
    ~vqAdsServiceProvider() override;

    // The launch screen of a launch mode that shows adverts; null for the others.
    cocos2d::CCScene* ShowLaunchScene() override;
    bool StartLaunch(bool personalised) override;
    void NoteInteraction() override;
    void NoteBackground() override;
    void OnReturnToForeground() override;
    void Clear() override;
    void Tick(float seconds) override;
    cocos2d::CCNode* CreateSlotView(int appId, int subId, int page, int pagePosition,
                                    cocos2d::CCNode* parent) override;
    int GetSlotPosition(int appId, int subId, int page, int pagePosition) override;
    float GetSlotSwitchDelay(cocos2d::CCNode* view) override;
    unsigned GetViewZoneId(cocos2d::CCNode* view) override;
    bool HasZone(unsigned zoneId) override;
    void SetZoneStyle(unsigned zoneId, const vqJson& style) override;
    void OnPageEntered(CEasyScene* screen, int pageAppId, int pageParam, int pageSubId) override;
    void OnPageDestroyed(CEasyScene* screen) override;
    PageSlot BindPageAdSlot(int appId, int subId, int page, int pagePosition, int64_t browserId,
                            std::function<void(const std::string&)> toPage) override;
    bool ClosePageAdSlot(unsigned zoneId, unsigned index, int64_t browserId) override;
    bool ReportPageAdSlot(unsigned zoneId, unsigned index, int64_t browserId, const std::string& adId,
                          int type) override;

    AD::vqADSystem& system() { return *m_system; }

private:
    // The web page's view at that node id of the zone, when it is bound to the browser.
    AD::vqADWebViewNode* boundWebView(unsigned zoneId, unsigned index, int64_t browserId) const;

    AD::vqADSystem* m_system;  // retained
};
