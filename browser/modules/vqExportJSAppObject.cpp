#include "browser/modules/vqExportJSAppObject.h"

#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqAppObjectFileMethods.h"
#include "browser/modules/vqAppObjectSchoolMethods.h"
#include "browser/modules/vqModuleParams.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/widgets/vqReportServices.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using cocos2d::CCSize;

namespace {

using App = vqExportJSAppObject;
using AppMethod = vqJson* (App::*)(vqJson*, const char*);

// The global event a window size change announces, with the full-screen flag as its first argument.
// The window mode of the portrait layouts, which a changed view size shows.
constexpr int kPortraitWindowMode = 1;

constexpr auto answer = &vqModuleParams::Answer;
constexpr auto text = &vqModuleParams::Text;
constexpr auto number = &vqModuleParams::Int;
constexpr auto flag = &vqModuleParams::Bool;

// Base64 text as the alphabet and its padding allow it; decoded text must be UTF-8 without NUL bytes.
bool decodeBase64Text(const std::string& encoded, std::string* decoded) {
    if (encoded.empty() || encoded.size() % 4 != 0)
        return false;
    const size_t padding = encoded.find('=');
    if (padding != std::string::npos &&
        (encoded.size() - padding > 2 || encoded.find_first_not_of('=', padding) != std::string::npos))
        return false;
    for (size_t at = 0; at < (padding == std::string::npos ? encoded.size() : padding); ++at) {
        const unsigned char c = static_cast<unsigned char>(encoded[at]);
        if (!std::isalnum(c) && c != '+' && c != '/')
            return false;
    }
    int size = static_cast<int>(encoded.size());
    char* bytes = vq_base64_decode(encoded.c_str(), &size);
    if (!bytes)
        return false;
    decoded->assign(bytes, static_cast<size_t>(size));
    std::free(bytes);
    return decoded->find('\0') == std::string::npos && vq_utf8_sanitize(*decoded) == *decoded;
}

std::string encodeBase64(const std::string& bytes) {
    int size = static_cast<int>(bytes.size());
    char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size);
    if (!encoded)
        return std::string();
    std::string result(encoded, static_cast<size_t>(size));
    std::free(encoded);
    return result;
}

// The local copy of a page's resource reference; "" when the reference is refused.
std::string localPath(const std::string& reference) {
    vqDownloadPlace place;
    return GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) ? place.localPath
                                                                               : std::string();
}

CCSize frameSize() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    return view ? view->getFrameSize() : CCSize();
}

// The share target of a page's "app" (any case) and the report's target type; false for another target.
bool shareTarget(const std::string& app, bool appFlag, int* targetType) {
    if (strcasecmp(app.c_str(), "qq") == 0)
        *targetType = appFlag ? 4 : 3;
    else if (strcasecmp(app.c_str(), "wx") == 0)
        *targetType = appFlag ? 1 : 0;
    else if (strcasecmp(app.c_str(), "wb") == 0)
        *targetType = 2;
    else
        return false;
    return true;
}

int shareTo(int targetType, const vqPageShare& share) {
    CPlatformInterface& platform = GetPlatformInterface();
    if (targetType >= 3)
        return platform.ShareToQQ(share);
    if (targetType == 2)
        return platform.ShareToWeibo(share);
    return platform.ShareToWeChat(share);
}

template <AppMethod Method>
constexpr vqJSMethodMap::Method own(const char* name) {
    return {name, vqJSMethod<App, Method>};
}

vqJSMethodMap::Method files(const char* name) {
    return {name, vqAppObjectFileMethods::Find(name)};
}

vqJSMethodMap::Method school(const char* name) {
    return {name, vqAppObjectSchoolMethods::Find(name)};
}

}  // namespace

vqExportJSBaseObject* vqExportJSAppObject::create(vqWebViewContext* context) {
    return new vqExportJSAppObject(context);
}

// A page that changed the window and went without giving it back leaves the window as it found it.
vqExportJSAppObject::~vqExportJSAppObject() {
    if (HasSavedWindow())
        RestoreWindow();
}

const vqJSMethodMap& vqExportJSAppObject::GetJSMap() const {
    static const vqJSMethodMap map{
        "theAppObject",
        {
            own<&App::payOrder>("payOrder"),
            own<&App::closeWebView>("closeWebView"),
            own<&App::doShare>("doShare"),
            own<&App::bindReturnKey>("bindReturnKey"),
            own<&App::unbindReturnKey>("unbindReturnKey"),
            own<&App::callCustomerCenter>("callCustomerCenter"),
            own<&App::onCloseWebViewSelf>("onCloseWebViewSelf"),
            own<&App::openurl>("openurl"),
            files("pickfile"),
            files("copyResToPath"),
            files("copyDataToPath"),
            files("getLocalUrl"),
            school("getTikuOutline"),
            school("getTikuKnowledgeList"),
            school("getTikuKnowledgeListFromChapter"),
            files("saveObjectToLocalStorage"),
            files("getObjectFromLocalStorage"),
            school("getClassMembers"),
            files("setValueFromKey"),
            files("getValueFromKey"),
            own<&App::changeViewSize>("changeViewSize"),
            own<&App::recoverViewSize>("recoverViewSize"),
            files("openDoc"),
            files("resInLocal"),
            own<&App::changeToApp>("changeToApp"),
            own<&App::changeToAppAndClose>("changeToAppAndClose"),
            own<&App::openScan>("openScan"),
            school("getNavigatorProvider"),
            school("NavigatorToPos"),
            school("getCurrentGeoPosition"),
            own<&App::addFilterUrl>("addFilterUrl"),
            own<&App::getAppStatus>("getAppStatus"),
            own<&App::getAppConfigInfo>("getAppConfigInfo"),
            own<&App::backToLogin>("backToLogin"),
            school("getMySchoolInfo"),
            files("getVideoStreamsInfo"),
            files("synthesizeAudio"),
            files("getAudioDuration"),
            own<&App::getStatusColorInfo>("getStatusColorInfo"),
            own<&App::SetStatusColorInfo>("SetStatusColorInfo"),
            school("EnterVideoChatRoom"),
            school("LeaveVideoChatRoom"),
            school("divavuEnterVqzo"),
            school("divavuEnterDesktop"),
            school("shutdownDivavu"),
            school("getDivavuAudioVolumn"),
            school("setDivavuAudioVolumn"),
            school("getWifiInfo"),
            school("divavuQueryAttendance"),
            own<&App::copyToClipboard>("copyToClipboard"),
            own<&App::copyFromClipboard>("copyFromClipboard"),
            school("enableScreenSaver"),
            school("openFaceRecognise"),
            school("closeFaceRecognise"),
            school("playBeeSound"),
            files("addWatchProgress"),
            own<&App::changeAppRotateAngleInfo>("changeAppRotateAngleInfo"),
            own<&App::getPackageInfo>("getPackageInfo"),
            own<&App::launchPackageApp>("launchPackageApp"),
            school("checkAuthPermission"),
            own<&App::enterWakeLock>("enterWakeLock"),
            own<&App::leaveWakeLock>("leaveWakeLock"),
            own<&App::startPhoneCall>("startPhoneCall"),
            own<&App::startSendSMSMsg>("startSendSMSMsg"),
            files("changeUserLogo"),
            own<&App::sendSystemBroadcast>("sendSystemBroadcast"),
            own<&App::addSystemBroadcastReceiver>("addSystemBroadcastReceiver"),
            own<&App::removeSystemBroadcastReceiver>("removeSystemBroadcastReceiver"),
        }};
    return map;
}

// Every value a page puts into a URI is encoded on its own, so it never adds a parameter of its own.
vqJson* vqExportJSAppObject::payOrder(vqJson* params, const char* callback) {
    const std::string order = text(params, "orderno");
    vqWebViewContext* context = GetContext();
    if (order.empty() || !context)
        return nullptr;
    const std::string uri = "vqshell://vqPay?orderno=" + vq_url_encode_component(order) +
                            "&bForce=" + std::to_string(number(params, "force", 0));
    context->GetManager().SetPendingAppSwitch(context->GetBrowserId(), true, false, uri, callback);
    return nullptr;
}

vqJson* vqExportJSAppObject::changeToApp(vqJson* params, const char* callback) {
    const std::string url = text(params, "url");
    if (url.empty())
        return answer("result", 1, "invalid params!");
    if (vqWebViewContext* context = GetContext())
        context->GetManager().SetPendingAppSwitch(context->GetBrowserId(), flag(params, "bWait", true), false, url,
                                                  callback);
    return nullptr;
}

vqJson* vqExportJSAppObject::changeToAppAndClose(vqJson* params, const char* callback) {
    if (vqWebViewContext* context = GetContext())
        context->GetManager().SetPendingAppSwitch(context->GetBrowserId(), flag(params, "bWait", true),
                                                  flag(params, "bClose", true), text(params, "url"), callback);
    return nullptr;
}

// The URI carries a credential: it stays in this process and is never logged. Signing the current user
// out is the application object's to ask about.
vqJson* vqExportJSAppObject::backToLogin(vqJson* params, const char* callback) {
    vqWebViewContext* context = GetContext();
    if (!context)
        return nullptr;
    std::string uri = GetAppLaunchServices().GetOwnAppScheme() + "://lobby?action=login";
    const char* const credentials[] = {"authcode", "usertoken", "password"};
    for (const char* credential : credentials) {
        const std::string value = text(params, credential);
        if (value.empty())
            continue;
        uri += "&username=" + vq_url_encode_component(text(params, "loginname")) + "&" + credential + "=" +
               vq_url_encode_component(value);
        break;
    }
    context->GetManager().SetPendingAppSwitch(context->GetBrowserId(), false, true, uri, callback);
    return nullptr;
}

vqJson* vqExportJSAppObject::openurl(vqJson* params, const char*) {
    if (!params)
        return answer("result", 1, "invalid params!");
    GetAppDispatchServices().RunPageUri(text(params, "url"));
    return answer("result", 0, "success");
}

vqJson* vqExportJSAppObject::closeWebView(vqJson* params, const char*) {
    vqWebViewContext* context = GetContext();
    if (!context)
        return nullptr;
    std::unique_ptr<vqJson> result(new vqJson());
    vqJsonNode* res = params ? params->findNode("res", false) : nullptr;
    if (res && res->kind == vqJsonNode::kObject) {
        result.reset(res->getObject()->clone());
    } else if (res) {
        // Written out and read again: the params' nodes belong to the message they came with. A null
        // writes nothing.
        const std::string value = res->toString();
        if (value.empty() || !result->parse(("{\"res\":" + value + ",\"code\":0}").c_str()))
            result->setInt("code", 0);
    }
    context->Close(result.get());
    return nullptr;
}

vqJson* vqExportJSAppObject::onCloseWebViewSelf(vqJson*, const char*) {
    return nullptr;
}

vqJson* vqExportJSAppObject::callCustomerCenter(vqJson*, const char*) {
    if (vqWebViewContext* context = GetContext())
        context->GetAppJsCallObject();
    return nullptr;
}

vqJson* vqExportJSAppObject::openScan(vqJson*, const char* callback) {
    vqWebViewContext* context = GetContext();
    if (!context)
        return answer("code", 3, "inner failed!");
    context->GetAppJsCallObject()->OpenScan(callback);
    return nullptr;
}

vqJson* vqExportJSAppObject::addFilterUrl(vqJson* params, const char*) {
    const std::string pattern = text(params, "urlRegex");
    vqWebViewContext* context = GetContext();
    if (pattern.empty() || !context)
        return answer("result", 2, "invalid params!");
    context->SetFilterUrl(pattern, number(params, "openType", 0));
    return answer("result", 0, "success");
}

vqJson* vqExportJSAppObject::bindReturnKey(vqJson*, const char* callback) {
    if (vqWebViewContext* context = GetContext())
        context->SetBackHandler(callback);
    return nullptr;
}

vqJson* vqExportJSAppObject::unbindReturnKey(vqJson*, const char*) {
    if (vqWebViewContext* context = GetContext())
        context->ClearBackHandler();
    return nullptr;
}

vqJson* vqExportJSAppObject::doShare(vqJson* params, const char*) {
    vqWebViewContext* context = GetContext();
    int targetType = 0;
    vqPageShare share;
    share.appFlag = number(params, "appFlag", 0);
    if (!params || !context || !shareTarget(text(params, "app"), share.appFlag != 0, &targetType))
        return answer("code", 1, "invalid params");
    share.type = number(params, "type", 0);
    share.url = text(params, "url");
    share.title = text(params, "title");
    share.desc = text(params, "desc");
    const std::string image = text(params, "image");
    if (!image.empty())
        share.imagePath = localPath(image);
    const int shared = shareTo(targetType, share);
    if (context->GetAppId() != 0) {
        vqJson report;
        report.setInt("app_id", context->GetAppId());
        report.setInt("sub_id", 0);
        report.setInt("target_type", targetType);
        std::string reportText;
        report.toString(&reportText);
        GetReportServices().ReportClientAction("share", reportText);
    }
    if (shared == 1)
        return answer("code", 0, "success");
    if (shared == 0)
        return answer("code", 10, "invoke error");
    return answer("code", 1, "invalid params");
}

// The size is kept inside the desktop's work area; the window follows the engine's view to the work
// area's top left.
vqJson* vqExportJSAppObject::changeViewSize(vqJson* params, const char*) {
    if (HasSavedWindow())
        return answer("result", 2, "please recover size before!!");
    CPlatformInterface& platform = GetPlatformInterface();
    const bool fullscreen = flag(params, "fullscreen", false);
    const CCSize workArea = platform.GetWorkAreaSize();
    int width = number(params, "width", 0);
    int height = number(params, "height", 0);
    if (fullscreen) {
        width = static_cast<int>(workArea.width);
        height = static_cast<int>(workArea.height);
    }
    if (width <= 0 || height <= 0)
        return answer("result", 1, "invalid params!");
    if (workArea.width > 0 && workArea.height > 0) {
        width = std::min(width, static_cast<int>(workArea.width));
        height = std::min(height, static_cast<int>(workArea.height));
    }
    m_savedFrameSize = frameSize();
    m_nSavedWindowMode = std::max(0, GetScreenStateServices().GetScreenType());
    CGlobalEvent::Fire(vqEvents::kWindowSizeChanged,
                       reinterpret_cast<void*>(static_cast<intptr_t>(fullscreen)), nullptr);
    platform.ResizeGLView(fullscreen, width, height);
    // The screen's top left, which the work area turns into its own corner.
    platform.MoveMainWindow(0, 0);
    platform.SetMainWindowTopMost(flag(params, "topmost", false));
    GetScreenStateServices().SetScreenType(kPortraitWindowMode);
    return answer("result", 0, "success!!");
}

vqJson* vqExportJSAppObject::recoverViewSize(vqJson*, const char*) {
    if (!HasSavedWindow())
        return answer("result", 2, "please changeViewSize before!!");
    RestoreWindow();
    return answer("result", 0, "success!!");
}

void vqExportJSAppObject::RestoreWindow() {
    CPlatformInterface& platform = GetPlatformInterface();
    GetScreenStateServices().SetScreenType(m_nSavedWindowMode);
    m_nSavedWindowMode = -1;
    CGlobalEvent::Fire(vqEvents::kWindowSizeChanged, reinterpret_cast<void*>(static_cast<intptr_t>(false)),
                       nullptr);
    platform.ResizeGLView(false, static_cast<int>(m_savedFrameSize.width), static_cast<int>(m_savedFrameSize.height));
    platform.SetMainWindowTopMost(false);
    m_savedFrameSize = CCSize();
}

vqJson* vqExportJSAppObject::getAppStatus(vqJson* params, const char*) {
    const int appId = number(params, "appid", 0);
    if (appId <= 0)
        return answer("code", 1, "invalid params!");
    vqPageAppStatus status;
    auto* info = new vqJson();
    if (GetWebPageAppServices().GetPageAppStatus(appId, &status)) {
        info->setInt("status", 1);
        info->setStdString("appName", status.name);
        info->setInt("appType", status.type);
        info->setBool("install", status.installed);
        info->setInt("localVersion", status.localVersion);
        info->setInt("isWeb", status.webKind);
    } else {
        info->setInt("status", 0);
        info->setString("appName", "");
    }
    vqJson* result = answer("code", 0, "success!");
    result->setObject("info", info, true);
    return result;
}

vqJson* vqExportJSAppObject::getAppConfigInfo(vqJson* params, const char*) {
    const int appId = number(params, "appid", 0);
    if (appId <= 0)
        return answer("code", 1, "invalid params!");
    auto* config = new vqJson();
    const std::string comment = GetWebPageAppServices().GetAppCommentConfig(appId);
    auto* parsed = new vqJson();
    if (!comment.empty() && parsed->parse(comment.c_str()))
        config->setObject("comment", parsed, true);
    else
        delete parsed;
    vqJson* result = answer("code", 0, "success!");
    result->setObject("config", config, true);
    return result;
}

// Only the registered programs have a version; anything else counts as not installed.
vqJson* vqExportJSAppObject::getPackageInfo(vqJson* params, const char*) {
    vqJson* result = answer("code", 0, "success!");
    result->setInt("versionCode", std::max(0, GetPlatformInterface().GetAppVersion(text(params, "uri"))));
    return result;
}

// A page starts only a registered program, and that only once the user agreed to it in this run; the
// application object asks.
vqJson* vqExportJSAppObject::launchPackageApp(vqJson* params, const char*) {
    const std::string uri = text(params, "uri");
    if (GetPlatformInterface().GetAppVersion(uri) <= 0 || !GetAppDispatchServices().RunPageUri(uri))
        return answer("code", 1, "startapp error!");
    return answer("code", 0, "success!");
}

vqJson* vqExportJSAppObject::changeAppRotateAngleInfo(vqJson*, const char*) {
    return answer("code", 1, "unsupport function!");
}

vqJson* vqExportJSAppObject::getStatusColorInfo(vqJson*, const char*) {
    int top = 0;
    int bottom = 0;
    bool lightText = false;
    GetPlatformInterface().GetStatusBarColor(&top, &bottom, &lightText);
    vqJson* result = answer("result", 0, "success");
    result->setInt("topColor", top);
    result->setInt("bottomColor", bottom);
    result->setBool("bLightText", lightText);
    return result;
}

vqJson* vqExportJSAppObject::SetStatusColorInfo(vqJson* params, const char*) {
    GetPlatformInterface().SetStatusBarColor(number(params, "topColor", 0), number(params, "bottomColor", 0),
                                             flag(params, "bLightText", false));
    return answer("result", 0, "success");
}

vqJson* vqExportJSAppObject::copyToClipboard(vqJson* params, const char*) {
    std::string decoded;
    if (decodeBase64Text(text(params, "text"), &decoded))
        GetPlatformInterface().CopyTextToClipboard(decoded);
    return answer("code", 0, "success!");
}

vqJson* vqExportJSAppObject::copyFromClipboard(vqJson*, const char*) {
    const std::string pasted = GetPlatformInterface().PasteFromClipboard();
    vqJson* result = answer("code", 0, "success!");
    result->setStdString("text", pasted.empty() ? std::string() : encodeBase64(pasted));
    return result;
}

vqJson* vqExportJSAppObject::enterWakeLock(vqJson*, const char*) {
    GetPlatformInterface().SetBusy();
    return nullptr;
}

vqJson* vqExportJSAppObject::leaveWakeLock(vqJson*, const char*) {
    GetPlatformInterface().ClearBusy();
    return nullptr;
}

// Calls and messages stay with the phone: the desktop dials nothing.
vqJson* vqExportJSAppObject::startPhoneCall(vqJson*, const char*) {
    return nullptr;
}

vqJson* vqExportJSAppObject::startSendSMSMsg(vqJson*, const char*) {
    return nullptr;
}

vqJson* vqExportJSAppObject::sendSystemBroadcast(vqJson* params, const char*) {
    if (!params)
        return nullptr;
    const std::string action = text(params, "action");
    params->remove("action", true);
    std::string extra;
    params->toString(&extra);
    GetPlatformInterface().SendSystemBroadcast(action, extra);
    return nullptr;
}

vqJson* vqExportJSAppObject::addSystemBroadcastReceiver(vqJson* params, const char*) {
    if (params)
        GetPlatformInterface().AddBroadcastReceiver(text(params, "action"));
    return nullptr;
}

vqJson* vqExportJSAppObject::removeSystemBroadcastReceiver(vqJson* params, const char*) {
    if (params)
        GetPlatformInterface().RemoveBroadcastReceiver(text(params, "action"));
    return nullptr;
}
