#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/vqServiceSlot.h"

class CEasyScene;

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
};

inline vqScreenPeerServices& GetScreenPeerServices() { return vqServiceSlot<vqScreenPeerServices>::get(); }
