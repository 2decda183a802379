#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CEasyScene;
class vqJson;

// The loaded item of a page's ad view: its local picture and its placement record.
struct vqPageAdItem {
    std::string picture;
    std::string key;  // the control the picture floats over; empty for the screen
    int type = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;  // design units; 0 means 100
};

// The advertising system's services: the launch advert and the ad views of pages. The ad subsystem
// registers them at start-up; until then there are no adverts.
class vqAdServices {
public:
    static constexpr const char* kServiceName = "vqAdServices";
    virtual ~vqAdServices() = default;

    // The launch advert's scene, started; null when there is none.
    virtual cocos2d::CCScene* ShowLaunchScene() { return nullptr; }
    // Starts the launch advert, which moves the launch on from state 6 when it ends; false when no advert
    // started (the caller goes on itself).
    virtual bool StartLaunch(bool /*personalised*/) { return false; }
    // Drops every zone, pending request and the pending launch callback.
    virtual void Clear() {}
    // The application's tick, in the launch modes that show adverts.
    virtual void Tick(float /*seconds*/) {}
    // The times the adverts go by: the user's last interaction, the window going to the background and
    // coming back.
    virtual void NoteInteraction() {}
    virtual void NoteBackground() {}
    virtual void NoteForeground() {}
    // Back on the foreground scene: the launch advert may show again.
    virtual void OnReturnToForeground() {}
    // Results handed back to the UI thread: an advert's own (type 300) and its container's (type 1002).
    virtual void OnAdResult(int /*id*/, int /*code*/, int /*value*/, const char* /*data*/, int /*length*/) {}
    virtual void OnContainerResult(int /*code*/, int /*id*/, int /*value*/) {}

    virtual void OnPageEntered(CEasyScene* /*screen*/, int /*pageAppId*/, int /*pageParam*/,
                               int /*pageSubId*/) {}
    // Drops the page's advertisement records.
    virtual void OnPageDestroyed(CEasyScene* /*screen*/) {}
    virtual bool HasPageAdView(CEasyScene* /*screen*/) { return false; }
    // False while the page's ad view has no loaded item.
    virtual bool GetPageAdItem(CEasyScene* /*screen*/, vqPageAdItem* /*item*/) { return false; }
    // Runs the item's click and reports it.
    virtual void OnPageAdClicked(CEasyScene* /*screen*/) {}
    // The view of an ad slot (app id, sub id, page, page position), added to parent; null when none.
    virtual cocos2d::CCNode* CreateSlotView(int /*appId*/, int /*subId*/, int /*page*/, int /*pagePosition*/,
                                            cocos2d::CCNode* /*parent*/) {
        return nullptr;
    }
    // The place the slot's zone asks for in a cycle of pictures (its "Priority"); -1 without a zone.
    virtual int GetSlotPosition(int /*appId*/, int /*subId*/, int /*page*/, int /*pagePosition*/) { return -1; }
    // The seconds a slot view shows one ad before the next.
    virtual float GetSlotSwitchDelay(cocos2d::CCNode* /*view*/) { return 0; }
    // The feed zone of a slot: the place of its first advert ("StartOffset", from 1) and the rows from one
    // advert to the next ("Interval"); false with both 0 when the slot has no feed zone.
    virtual bool GetSlotInterval(int /*appId*/, int /*subId*/, int /*page*/, int /*pagePosition*/,
                                 int* startOffset, int* interval) {
        *startOffset = 0;
        *interval = 0;
        return false;
    }
    // The zone whose adverts a slot view shows; 0 for a view that is not the ad system's.
    virtual unsigned GetViewZoneId(cocos2d::CCNode* /*view*/) { return 0; }
    // Whether the ad system knows the zone.
    virtual bool HasZone(unsigned /*zoneId*/) { return false; }
    // The zone the ad configuration files under the key; 0 when it has none.
    virtual unsigned FindAdZoneByKey(int /*key*/) { return 0; }
    // The zone keeps a copy of the style its feed adverts are laid out in, in place of the last one.
    virtual void SetZoneStyle(unsigned /*zoneId*/, const vqJson& /*style*/) {}

    // Ad slots a web page shows itself. The slot's web-page ad view is bound to the page and answers it
    // through toPage (JSON text): once when bound ({"code":0,"msg":"success","object":"<zone>_<index>"})
    // and once for each ad it shows.
    enum class PageSlot { None, NotForPages, Bound };
    virtual PageSlot BindPageAdSlot(int /*appId*/, int /*subId*/, int /*page*/, int /*pagePosition*/,
                                    int64_t /*browserId*/, std::function<void(const std::string&)> /*toPage*/) {
        return PageSlot::None;
    }
    // The view at that position of the zone, when it is bound to the browser: closed, or told what the
    // user did with an ad (type 1 records a click on the ad shown). False when there is no such view.
    virtual bool ClosePageAdSlot(unsigned /*zoneId*/, unsigned /*index*/, int64_t /*browserId*/) { return false; }
    virtual bool ReportPageAdSlot(unsigned /*zoneId*/, unsigned /*index*/, int64_t /*browserId*/,
                                  const std::string& /*adId*/, int /*type*/) {
        return false;
    }
};

inline vqAdServices& GetAdServices() {
    return vqServiceSlot<vqAdServices>::get();
}
