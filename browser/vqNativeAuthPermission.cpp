/*
 * Runs one permission request at a time, from Request to a single callback. Request stores the
 * requester and its options, then ends at once when location services are off or the permission is
 * already granted; otherwise it asks the platform and waits for OnPlatformAnswer with the matching
 * id. Each outcome goes through Notify, which clears the request before calling back. A non-null
 * m_pTarget is what marks a request as pending, and it carries one reference that Notify or Cancel
 * gives up.
 */
#include "browser/vqNativeAuthPermission.h"

#include "base/vqJson.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <utility>

namespace {

constexpr const char* kLocation = "location";
constexpr const char* kSettingsOnly = "initial_access";

}  // namespace

vqNativeAuthPermission* GetNativeAuthPermission() {
    static vqNativeAuthPermission* requester = new vqNativeAuthPermission();
    return requester;
}

// Expands a feature name into the permissions that must all be granted: "video" needs both camera
// and record_audio. A name without an entry stands for itself.
std::vector<std::string> vqNativeAuthPermission::PlatformNamesOf(const std::string& permission) {
    if (permission == "video")
        return {"camera", "record_audio"};
    if (permission == "photo_and_camera")
        return {"camera", "photo"};
    if (permission == "record_screen")
        return {"foreground_service", "record_audio", "write_external_storage"};
    if (permission == kSettingsOnly)
        return {"read_phone_state", "write_external_storage"};
    return {permission};
}

std::string vqNativeAuthPermission::RefusalKeyOf(const std::string& permission) {
    static const std::pair<const char*, const char*> keys[] = {
        {"internet", "internet_auth_permission"},
        {"record_audio", "record_auth_permission"},
        {"video", "video_auth_permission"},
        {"record_screen", "record_screen_auth_permission"},
        {"camera", "camera_auth_permission"},
        {kSettingsOnly, "storage_phone_auth_permission"},
        {"write_external_storage", "storage_auth_permission"},
        {"read_phone_state", "phone_auth_permission"},
        {"call_phone", "callphone_auth_permission"},
        {"send_sms", "sendsms_auth_permission"},
        {kLocation, "location_auth_permission"},
        {"photo_and_camera", "video_and_photo_auth_permission"},
    };
    for (const auto& [name, key] : keys) {
        if (permission == name)
            return key;
    }
    // Names outside the table, such as "photo", get an empty key, and Explain then shows an empty
    // message.
    return std::string();
}

bool vqNativeAuthPermission::Request(const std::string& permission, cocos2d::CCObject* target, Callback callback,
                                     int userData, bool nativeDialog, bool explainOnRefusal) {
    if (m_pTarget || !target || !callback)
        return false;
    // The options are stored before any early exit, because Explain and Notify read them from the
    // members.
    m_strPermission = permission;
    m_bNativeDialog = nativeDialog;
    m_bExplainOnRefusal = explainOnRefusal;
    target->retain();
    m_pTarget = target;
    m_callback = std::move(callback);
    m_nUserData = userData;
    CPlatformInterface& platform = GetPlatformInterface();
    // Checked before the permission itself, so a granted location permission still ends as refused
    // while the service is off. This explanation appears even when explainOnRefusal is false.
    if (permission == kLocation && !platform.IsLocationServiceOn()) {
        Explain(m_bNativeDialog ? "location_auth_permission" : "location_auth_syspermission", true, true);
        Notify(false);
        return true;
    }
    if (IsAllowed(permission)) {
        Notify(true);
        return true;
    }
    // The id is stored before the platform is asked, so an answer that arrives during the call
    // already matches.
    m_nRequestId = platform.TakeRequestId();
    platform.CheckAuthPermission(m_nRequestId, PlatformNamesOf(permission));
    return true;
}

bool vqNativeAuthPermission::IsAllowed(const std::string& permission) {
    const std::vector<std::string> names = PlatformNamesOf(permission);
    const std::map<std::string, bool> granted = GetPlatformInterface().RequestPermissions(names);
    for (const std::string& name : names) {
        auto found = granted.find(name);
        // A name that the platform leaves out of its reply counts as refused.
        if (found == granted.end() || !found->second)
            return false;
    }
    return true;
}

void vqNativeAuthPermission::OnPlatformAnswer(int requestId, const char* text) {
    // Drops answers that belong to a cancelled or earlier request. An id of 0 means that the
    // platform has not been asked for the current one.
    if (!m_pTarget || m_nRequestId == 0 || requestId != m_nRequestId || !text)
        return;
    vqJson answer;
    // Text that does not parse, or lacks the "permission" field, counts as a refusal, so the
    // requester still gets its callback.
    const bool granted = answer.parse(text) && answer.getBool("permission", false);
    if (!granted && m_bExplainOnRefusal)
        Explain(RefusalKeyOf(m_strPermission), m_strPermission == kLocation, false);
    Notify(granted);
}

// A refusal is explained in the platform's own dialog or in the client's box, with a way to the settings
// where the launch mode allows one.
void vqNativeAuthPermission::Explain(const std::string& key, bool location, bool servicesOff) {
    // An "initial_access" refusal gets the settings button alone, without cancel and whatever the
    // launch mode. With location services off, the native box has buttons 904 and 903 even if
    // mayOpenSettings is false.
    const bool settingsOnly = m_strPermission == kSettingsOnly && !location;
    const bool mayOpenSettings = GetWebPageAppServices().CanOpenSystemSettings();
    if (m_bNativeDialog) {
        vqJson box;
        box.setString("msg", key.empty() ? "" : GetMsgString(("@" + key).c_str(), ""));
        box.setInt("icon", 2);
        box.setBool("bEdit", false);
        std::vector<std::pair<int, const char*>> buttons;
        if (settingsOnly)
            buttons.emplace_back(kButtonSettingsOnly, "btntxt_gotoAuthSetting");
        else if (mayOpenSettings || servicesOff)
            buttons.emplace_back(location ? kButtonLocationSettings : kButtonSettings, "btntxt_gotoAuthSetting");
        if (!settingsOnly)
            buttons.emplace_back(kButtonCancel, "btntxt_cancelAuthSetting");
        for (const auto& [id, text] : buttons) {
            auto* button = new vqJson();
            button->setInt("id", id);
            button->setString("text", GetRscString((std::string("@") + text).c_str(), ""));
            box.appendObjectToArray("btns", button, true);
        }
        std::string description;
        box.toString(&description);
        GetPlatformInterface().ShowMessageBox(description);
        return;
    }
    std::vector<vqMsgBoxButton> buttons;
    // Here servicesOff plays no part: without mayOpenSettings the box has just the cancel button.
    if (mayOpenSettings)
        buttons.push_back({"@btntxt_gotoAuthSetting", kBoxButtonSettings});
    buttons.push_back({"@btntxt_cancelAuthSetting", kBoxButtonCancel});
    // The box can close after Notify has cleared the request, so the kind of settings page is kept
    // in a member that Forget leaves alone.
    m_bLocationExplained = location;
    GetDialogServices().ShowMessageBoxFor(key.empty() ? "" : ("@" + key).c_str(), buttons, this,
                                          msgbox_selector(vqNativeAuthPermission::OnExplainClosed));
}

void vqNativeAuthPermission::OnExplainClosed(int, int buttonId, void*, void*) {
    if (buttonId != kBoxButtonSettings)
        return;
    if (m_bLocationExplained)
        GetPlatformInterface().OpenLocationSettings();
    else
        GetPlatformInterface().OpenPermissionSettings(0);
}

// The requester is skipped when only this request still holds it.
void vqNativeAuthPermission::Notify(bool granted) {
    // Everything the callback needs is moved to locals and the request cleared first, so the
    // callback can start a new Request without being turned away as pending or having its state
    // wiped afterwards.
    cocos2d::CCObject* target = m_pTarget;
    Callback callback = std::move(m_callback);
    const std::string permission = m_strPermission;
    const int userData = m_nUserData;
    Forget();
    if (!target)
        return;
    // A count of 1 is the reference taken in Request. That reference is released below whether or
    // not the callback ran.
    if (target->retainCount() != 1 && callback)
        callback(target, permission, granted ? 1 : 0, userData);
    target->release();
}

void vqNativeAuthPermission::Cancel() {
    // The target is released after Forget, so code run by its destruction already finds no pending
    // request. A late platform answer is then ignored.
    cocos2d::CCObject* target = m_pTarget;
    Forget();
    if (target)
        target->release();
}

// Clears the pointer without releasing it: the caller must have copied m_pTarget first, or the
// reference leaks.
void vqNativeAuthPermission::Forget() {
    m_pTarget = nullptr;
    m_callback = nullptr;
    m_nUserData = 0;
    m_nRequestId = 0;
}
