/*
 * Records a voice clip, from the tap on the button to the delivered file. The tap shows a message,
 * its handler asks for the permission, and OnRecordPermission starts the platform recorder and
 * schedules the box that ends it. PollRecorder copies the recorder's time and level into the
 * fields and the box. OnStopRecordVoice handles the box's answer, while DiscardRecording ends a
 * recording without one; m_bRecording tells both sides whether a recording is open.
 */
#include "runtime/vqEventIds.h"
#include "ui/scene/CEasyScene.h"

#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchClearMsg.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTeal{3, 157, 149};
constexpr int kBoxOkCancel = CTouchClearMsg::kOk | CTouchClearMsg::kCancel;
constexpr float kBoxDelaySeconds = 0.1f;
constexpr float kTooShortToastSeconds = 1.5f;
constexpr int kLevelSteps = 6;
constexpr int kLevelTop = 10000;

std::string StopText() {
    return std::string(GetMsgString("@clicktostoprecord")) + "    ";
}

}  // namespace

// Integer division gives steps 0 to 6: 1666 maps to 0, 1667 to 1, 5000 to 3, and only 10000 or
// more reaches 6.
int CEasyScene::MapRecordLevel(int level) {
    return std::clamp(level, 0, kLevelTop) * kLevelSteps / kLevelTop;
}

void CEasyScene::OnRecordVoiceClicked(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    if (m_bRecording)
        return;
    ShowTouchClearMsg("@clicktorecordvoice", ccWHITE, kTeal, this, event_selector(CEasyScene::StartRecordVoice));
}

bool CEasyScene::StartRecordVoice(int, void*, void*, void*) {
    AskPermission("record_audio", &CEasyScene::OnRecordPermission, 0);
    return true;
}

void CEasyScene::OnRecordPermission(int) {
    m_nShownSeconds = 0;
    m_fRecordSeconds = 0;
    m_nRecordLevel = m_nPrevRecordLevel = 0;
    if (!GetPlatformInterface().StartVoiceRecord(1, 8000, 16, recordFormat != 0, 0, nullptr, nullptr)) {
        ShowTouchClearMsg("@error_voicerecord", ccWHITE, kTeal, nullptr, nullptr);
        return;
    }
    // Set only after the recorder has really started, so a failed start leaves nothing for
    // DiscardRecording to cancel.
    m_bRecording = true;
    m_lastRecordPollMs = UiNowMs();
    scheduleOnce(schedule_selector(CEasyScene::ShowRecordingBox), kBoxDelaySeconds);
}

void CEasyScene::ShowRecordingBox(float) {
    // The recording may have ended during the delay, and a box without a recording must not open.
    if (!m_bRecording)
        return;
    // The title is passed through a static, so it has to be set before the box is made.
    CTouchClearMsg::s_nextOkTitle = "@btntxt_finish";
    CTouchClearMsg* box = ShowTouchClearMsgBox(StopText().c_str(), kBoxOkCancel, this,
                                               event_selector(CEasyScene::OnStopRecordVoice), ccWHITE, kTeal);
    SetRecordingBox(box);
}

// Retains before releasing, so the same box may be set again. Null only drops the reference; it
// does not close the box.
void CEasyScene::SetRecordingBox(CTouchClearMsg* box) {
    if (box)
        box->retain();
    if (m_pRecordingBox)
        m_pRecordingBox->release();
    m_pRecordingBox = box;
}

void CEasyScene::PollRecorder() {
    const int64_t now = UiNowMs();
    if (now - m_lastRecordPollMs <= kRecordPollMs)
        return;
    m_lastRecordPollMs = now;
    float seconds = 0;
    // Stays -1 if the recorder gives no level, and the last step is then kept.
    int level = -1;
    if (GetPlatformInterface().GetVoiceRecordLevel(&seconds, &level)) {
        m_fRecordSeconds = seconds;
        if (level >= 0) {
            const int mapped = MapRecordLevel(level);
            // The previous level changes only with the step: after 3, 3, 5 it is 3 and the current
            // one is 5.
            if (mapped != m_nRecordLevel) {
                m_nPrevRecordLevel = m_nRecordLevel;
                m_nRecordLevel = mapped;
            }
        }
    }
    UpdateRecordingTime();
}

void CEasyScene::UpdateRecordingTime() {
    if (!m_pRecordingBox)
        return;
    const int seconds = static_cast<int>(m_fRecordSeconds);
    // Only whole seconds are shown, so 2.9 reads as 2 and the text is rewritten at most once a
    // second.
    if (seconds == m_nShownSeconds)
        return;
    m_nShownSeconds = seconds;
    std::string text;
    AppendFormat(&text, "%s %d", GetMsgString("@clicktostoprecord"), seconds);
    m_pRecordingBox->SetText(text.c_str());
}

bool CEasyScene::OnStopRecordVoice(int button, void*, void*, void*) {
    // Every path below ends the recording, so the flag and the box reference go first.
    m_bRecording = false;
    SetRecordingBox(nullptr);
    CPlatformInterface& platform = GetPlatformInterface();
    if (button == vqAnswers::kCancel) {
        platform.CancelVoiceRecord();
        return true;
    }
    float seconds = m_fRecordSeconds;
    int level = 0;
    // The polled time can lag behind, so it is read once more before the recorder stops; if that
    // fails, the polled value stands.
    if (platform.GetVoiceRecordLevel(&seconds, &level))
        m_fRecordSeconds = seconds;
    std::string path;
    if (!platform.StopVoiceRecord(&path) || path.empty()) {
        ShowTouchClearMsg("@error_voicerecordsave", ccWHITE, kTeal, nullptr, nullptr);
        return true;
    }
    // Checked after StopVoiceRecord, so a clip that is too short still closes the recorder.
    if (m_fRecordSeconds < minRecordSeconds) {
        GetDialogServices().ShowAutoClearToast("@error_voicetooshort", 2, kTooShortToastSeconds, ccWHITE, ccBLACK);
        return true;
    }
    std::string copy;
    if (!CopyIntoUploads(path, &copy)) {
        ShowTouchClearMsg("@error_voicerecordsave", ccWHITE, kTeal, nullptr, nullptr);
        return true;
    }
    CInsertObjectDelegate* delegate = GetInsertDelegate();
    if (delegate && delegate->Has(CInsertObjectDelegate::kCapVoice))
        delegate->InsertVoice(m_fRecordSeconds, copy.c_str());
    else
        OnReturnVoiceFile(m_fRecordSeconds, copy.c_str());
    return true;
}

// Leaving or destroying the screen never leaves the microphone open: the recording is discarded.
void CEasyScene::DiscardRecording() {
    if (!m_bRecording)
        return;
    m_bRecording = false;
    unschedule(schedule_selector(CEasyScene::ShowRecordingBox));
    if (m_pRecordingBox) {
        // Without its handler the box cannot call OnStopRecordVoice while it is being removed.
        m_pRecordingBox->SetHandler(nullptr, nullptr, nullptr);
        m_pRecordingBox->removeFromParent();
        SetRecordingBox(nullptr);
    }
    GetPlatformInterface().CancelVoiceRecord();
}
