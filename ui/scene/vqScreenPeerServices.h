#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqServiceSlot.h"

#include <string>

class CEasyScene;

// The loaded item of a page's ad view: its local picture and its placement record.
struct vqPageAdItem {
    std::string picture;
    std::string key;  // the control the picture floats over; empty for the screen
    int type = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;  // design units; 0 means 100
};

// What the screen base asks of the platform layer, the advertisement system, the web view manager and
// the widget library's message boxes. Each registers its side at start-up; the defaults do nothing.
class vqScreenPeerServices {
public:
    virtual ~vqScreenPeerServices() = default;

    virtual void StopMedia() {}
    virtual void SetStatusBarColor(int /*argb*/, int /*unused*/, bool /*flag*/) {}
    // The desktop's work area (the screen less its task bars).
    virtual cocos2d::CCSize GetWorkAreaSize() { return cocos2d::CCSize(); }
    virtual void ResizeGLView(bool /*maximised*/, int /*width*/, int /*height*/) {}
    virtual void SetMainWindowTopMost(bool /*topMost*/) {}
    // True when the top web view takes the back key itself.
    virtual bool WebViewTakesBackKey() { return false; }
    virtual int GetOpenMsgBoxCount() { return 0; }
    virtual void OnPageEntered(CEasyScene* /*screen*/, int /*pageAppId*/, int /*pageParam*/, int /*pageSubId*/) {}
    // Drops the page's advertisement records.
    virtual void OnPageDestroyed(CEasyScene* /*screen*/) {}
    virtual bool HasPageAdView(CEasyScene* /*screen*/) { return false; }
    // False while the page's ad view has no loaded item.
    virtual bool GetPageAdItem(CEasyScene* /*screen*/, vqPageAdItem* /*item*/) { return false; }
    // Runs the item's click and reports it.
    virtual void OnPageAdClicked(CEasyScene* /*screen*/) {}
};

inline vqScreenPeerServices& GetScreenPeerServices() { return vqServiceSlot<vqScreenPeerServices>::get(); }
