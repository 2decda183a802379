#pragma once

#include "browser/vqExportJSBaseObject.h"
#include "engine/core/CCGeometry.h"

// The page module "theAppObject": app switches, closing, sharing, the window's size, app status, the
// clipboard and platform services; files, media and per-app storage through vqAppObjectFileMethods, the
// class board, school data and devices through vqAppObjectSchoolMethods. Answers carry "result" or "code"
// with "msg" as fixed per method; 0 is success.
class vqExportJSAppObject : public vqExportJSBaseObject {
public:
    static vqExportJSBaseObject* create(vqWebViewContext* context);
    explicit vqExportJSAppObject(vqWebViewContext* context) : vqExportJSBaseObject(context) {}
    ~vqExportJSAppObject() override;
    const vqJSMethodMap& GetJSMap() const override;

    // Navigation and app switches.
    vqJson* payOrder(vqJson* params, const char* callback);
    vqJson* changeToApp(vqJson* params, const char* callback);
    vqJson* changeToAppAndClose(vqJson* params, const char* callback);
    vqJson* backToLogin(vqJson* params, const char* callback);
    vqJson* openurl(vqJson* params, const char* callback);
    vqJson* closeWebView(vqJson* params, const char* callback);
    vqJson* onCloseWebViewSelf(vqJson* params, const char* callback);
    vqJson* callCustomerCenter(vqJson* params, const char* callback);
    vqJson* openScan(vqJson* params, const char* callback);
    vqJson* addFilterUrl(vqJson* params, const char* callback);
    vqJson* bindReturnKey(vqJson* params, const char* callback);
    vqJson* unbindReturnKey(vqJson* params, const char* callback);
    // Sharing and the window.
    vqJson* doShare(vqJson* params, const char* callback);
    vqJson* changeViewSize(vqJson* params, const char* callback);
    vqJson* recoverViewSize(vqJson* params, const char* callback);
    // Apps and programs.
    vqJson* getAppStatus(vqJson* params, const char* callback);
    vqJson* getAppConfigInfo(vqJson* params, const char* callback);
    vqJson* getPackageInfo(vqJson* params, const char* callback);
    vqJson* launchPackageApp(vqJson* params, const char* callback);
    vqJson* changeAppRotateAngleInfo(vqJson* params, const char* callback);
    // Status bar, clipboard and platform services.
    vqJson* getStatusColorInfo(vqJson* params, const char* callback);
    vqJson* SetStatusColorInfo(vqJson* params, const char* callback);
    vqJson* copyToClipboard(vqJson* params, const char* callback);
    vqJson* copyFromClipboard(vqJson* params, const char* callback);
    vqJson* enterWakeLock(vqJson* params, const char* callback);
    vqJson* leaveWakeLock(vqJson* params, const char* callback);
    vqJson* startPhoneCall(vqJson* params, const char* callback);
    vqJson* startSendSMSMsg(vqJson* params, const char* callback);
    vqJson* sendSystemBroadcast(vqJson* params, const char* callback);
    vqJson* addSystemBroadcastReceiver(vqJson* params, const char* callback);
    vqJson* removeSystemBroadcastReceiver(vqJson* params, const char* callback);

    // Whether a size change of the window is active (its mode and frame size saved).
    bool HasSavedWindow() const { return m_nSavedWindowMode >= 0; }

private:
    // Gives the window back the mode and size saved by changeViewSize, not topmost.
    void RestoreWindow();

    int m_nSavedWindowMode = -1;
    cocos2d::CCSize m_savedFrameSize;
};
