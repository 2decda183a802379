// Whether the live broadcaster a live lesson streams with is there and new enough.

#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

#include <utility>

namespace {

constexpr int kLiveLessonApp = 1068;
// The broadcaster's program inside its recorded folder.
constexpr const char* kBroadcasterUri = "vqlive://?class=/bin/vqlive";

}  // namespace

void AppDelegate::CheckLiveStreamer(cocos2d::CCObject* caller, SEL_vqCallBack callback) {
    auto* answer = new _vqCallBackParam();
    answer->Set(caller, callback, 0, false);
    const int version = GetPlatformInterface().GetAppVersion(kBroadcasterUri);
    CAppInfo* record = FindAppInfo(kLiveLessonApp);
    if (!record || version >= record->m_nPluginCurVer) {
        answer->Fire(record ? 0 : -1);
        return;
    }
    // No broadcaster is made for this system: offering its installer would lead nowhere.
    if (version < 0) {
        GetDialogServices().CloseMsgBoxOf(this);
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_livevideo_nostreamer", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        answer->Fire(-1);
        return;
    }
    // One question at a time: an earlier caller still waiting hears no.
    if (_vqCallBackParam* earlier = std::exchange(m_pLiveStreamerCheck, answer))
        earlier->Fire(-1);
    m_bLiveUpdateOptional = version >= record->m_nPluginMinVer;
    const char* format = version < record->m_nPluginMinVer ? "@msg_appversiontoolower" : "@msg_apphasnewversion";
    std::string text;
    FormatMsgString(&text, format, GetMsgString("@msg_livevideo_openstream", ""));
    GetDialogServices().CloseMsgBoxOf(this);
    GetDialogServices().ShowMessageBoxFor(
        text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(AppDelegate::OnLiveStreamerAnswer));
}

void AppDelegate::OnLiveStreamerAnswer(int, int buttonId, void*, void*) {
    _vqCallBackParam* answer = std::exchange(m_pLiveStreamerCheck, nullptr);
    if (!answer)
        return;
    if (buttonId == vqAnswers::kOk) {
        answer->Fire(-1);
        if (CAppInfo* record = FindAppInfo(kLiveLessonApp))
            DownloadApp(kLiveLessonApp, record->m_strPluginUrl, true, std::string());
        return;
    }
    answer->Fire(buttonId == vqAnswers::kCancel && m_bLiveUpdateOptional ? 0 : -1);
}
