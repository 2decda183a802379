/*
 * Records one clip through the platform's recorder and hands the file to the edit record. The
 * state drives it: a tap in kReady asks for permission, a granted answer starts the recorder and
 * sets kRecording, and the next tap stops it. While recording, visit polls length and level for
 * the wave display. StopRecording either stores the clip and leaves the screen or shows an error,
 * whose closing sets kReady again. Leaving by any path runs DiscardRecording, which acts only in
 * kRecording.
 */
#include "ui/scene/edit/CCommonEditRecordScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "base/vqFile.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/edit/CWaveChart.h"
#include "ui/scene/edit/CWaveLayer.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kHintColor{120, 120, 120};
constexpr float kRowScale = 1.2f;
constexpr int kEnded = 2;
// The title label of a standard button face.
constexpr int kTitleTag = 101;

}  // namespace

CCScene* CCommonEditRecordScene::scene() {
    return HoldInScene(create());
}

// Does nothing when onExit has already cancelled, since the state is then no longer kRecording.
CCommonEditRecordScene::~CCommonEditRecordScene() {
    DiscardRecording();
}

bool CCommonEditRecordScene::PrepareEdit() {
    // Going away after handing the recording on leaves the edit to the audio screen.
    KeepEditOpenWhenGone();
    GetRecord()->audio.recorded = true;
    SetTitle(GetRscString("@voicerecord"));
    return true;
}

// Playback is stopped before the screen comes up, so that it does not run on into the recording.
void CCommonEditRecordScene::onEnter() {
    GetPlatformInterface().StopMedia();
    CCommonEditFrameScene::onEnter();
}

// After a normal stop the state is kStopped, so the clip already handed on is not touched here.
void CCommonEditRecordScene::onExit() {
    DiscardRecording();
    CCommonEditFrameScene::onExit();
}

void CCommonEditRecordScene::BuildPage() {
    m_nState = kReady;
    CListView* list = GetListView();
    m_pWave = CWaveLayer::create(CCSize(mainSize.width, mainSize.height * 2 / 3));
    m_pWave->Reset();
    list->AddNode(m_pWave);
    m_pRecordRow = CLCMultiNodeButton::create();
    m_pRecordRow->layoutWidth = mainSize.width;
    m_pRecordRow->designScale = kRowScale * m_fScale;
    m_pRecordRow->event.SetHandler(this, event_selector(CCommonEditRecordScene::OnRecordButton), nullptr);
    // The row is still empty, so this first call creates the button; later calls only change its
    // caption.
    SetButton("@common_edit_record_start");
    list->AddNode(m_pRecordRow);
    m_pHint = CLCText::create();
    m_pHint->InitText("@common_edit_record_hints", static_cast<float>(StdFontSize(45)), 1, kHintColor,
                      mainSize.width);
    m_pHint->Build();
    list->AddNode(m_pHint);
    list->Reload();
}

void CCommonEditRecordScene::SetButton(const char* title) {
    // A later caption is written into the button in place: the row may be delivering the tap that
    // changed it.
    CCNode* button = m_pRecordRow->GetItem(0);
    if (auto* label = button ? dynamic_cast<CCLabelTTF*>(button->getChildByTag(kTitleTag)) : nullptr) {
        label->setString(GetRscString(title));
        return;
    }
    m_pRecordRow->AddStdButton(title, kWhite, kButtonWidth, 3, kRecordButton);
    m_pRecordRow->Build();
}

// Starts or stops by state. In kStopped a tap is taken but does nothing, which covers the time an
// error box is open. Taps with another value are taken as well.
bool CCommonEditRecordScene::OnRecordButton(int event, void* sender, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    if (TappedItemValue(sender, value) != kRecordButton)
        return true;
    if (m_nState == kReady) {
        // The state stays kReady until the answer comes, so a second tap can ask again; an answer
        // that arrives while a recording runs is dropped by OnRecordPermission.
        std::weak_ptr<CCommonEditRecordScene*> self = m_self;
        GetWebViewServices().RequestPermission("record_audio", [self](bool granted) {
            if (const auto screen = self.lock())
                (*screen)->OnRecordPermission(granted);
        });
        return true;
    }
    if (m_nState == kRecording)
        StopRecording();
    return true;
}

void CCommonEditRecordScene::OnRecordPermission(bool granted) {
    if (!granted || m_nState != kReady)
        return;
    m_pWave->Reset();
    // The state changes only after the recorder has started, so a failed start leaves kReady and
    // the button can be tapped again.
    if (!GetPlatformInterface().StartVoiceRecord(1, 8000, 16, recordFormat != 0, 0, nullptr, nullptr)) {
        ShowWarning("error_voicerecord");
        return;
    }
    // Only the first start finds the hint. The pointer is cleared because the page no longer holds
    // the node.
    if (m_pHint) {
        GetListView()->RemoveNode(m_pHint);
        m_pHint = nullptr;
    }
    m_nState = kRecording;
    m_fSeconds = 0;
    // Counting from now puts the first poll more than kPollMs after the start.
    m_lastPollMs = UiNowMs();
    SetButton("@common_edit_record_stop");
}

// Ends the recording and passes the clip on. Each failure goes through ShowError and leaves the
// record's audio unset; success leaves the screen.
void CCommonEditRecordScene::StopRecording() {
    CPlatformInterface& platform = GetPlatformInterface();
    float seconds = m_fSeconds;
    int level = 0;
    // The final length is asked for before the recorder stops. If that fails, the length from the
    // last poll in visit stands.
    if (platform.GetVoiceRecordLevel(&seconds, &level))
        m_fSeconds = seconds;
    // Set before the recorder is stopped, so that DiscardRecording no longer cancels anything.
    m_nState = kStopped;
    m_pWave->GetChart()->stopped = true;
    std::string path;
    if (!platform.StopVoiceRecord(&path) || path.empty()) {
        ShowError("@error_voicerecordsave");
        return;
    }
    CCommonEditParamInfo* record = GetRecord();
    // With a minimum of 1 second, 0.8 is refused and 1.0 is kept. Written as a negated comparison,
    // the test also refuses a length that is not a number.
    if (!(m_fSeconds >= record->audio.minSeconds)) {
        vq_remove(path.c_str());
        ShowError("@error_voicetooshort");
        return;
    }
    std::string copy;
    int size = 0;
    // A recording that cannot be kept is not silently lost: the user is told and may record again.
    if (!GetAppFolderServices().DupFileToDownloadDir(path, &copy, &size, "imfile", false)) {
        ShowError("@error_voicerecordsave");
        return;
    }
    // The recorder's own file goes only after the copy has been made; the record is given the
    // copy.
    vq_remove(path.c_str());
    record->audio.SetAudio(m_fSeconds, copy.c_str());
    CCDirector* director = CCDirector::sharedDirector();
    // An audio screen waiting for the recording takes it when it is entered again.
    if (!record->audio.handedOn) {
        // The audio screen takes this screen's place. If it cannot be made, the clip becomes the
        // result directly, as it does without editAfterPick.
        if (record->editAfterPick) {
            if (CCScene* audio = MakeEditScreen(vqEditScreen::Audio, record)) {
                director->popandpushScene(audio);
                return;
            }
        }
        record->BuildResultFromPicked();
        record->Finish();
    }
    director->popScene();
}

// The state stays kStopped while the box is open; OnRecordErrorClosed makes the button work again.
void CCommonEditRecordScene::ShowError(const char* key) {
    ShowMsgBox(key, nullptr, MsgBoxFlag::ExclamationIcon | MsgBoxFlag::Ok, this,
               event_selector(CCommonEditRecordScene::OnRecordErrorClosed));
}

bool CCommonEditRecordScene::OnRecordErrorClosed(int, void*, void*, void*) {
    m_nState = kReady;
    SetButton("@common_edit_record_restart");
    return true;
}

// Called for every drawn frame, so the recorder is asked only after more than 25 ms: with frames
// 16 ms apart, that is every second one, at 32 ms. The time is noted even when the query fails, so
// a failure is not retried on the next frame.
void CCommonEditRecordScene::visit() {
    if (m_nState == kRecording) {
        const int64_t now = UiNowMs();
        if (now - m_lastPollMs > kPollMs) {
            m_lastPollMs = now;
            float seconds = 0;
            int level = 0;
            if (GetPlatformInterface().GetVoiceRecordLevel(&seconds, &level)) {
                m_fSeconds = seconds;
                m_pWave->Update(seconds, level);
            }
        }
    }
    CCommonEditFrameScene::visit();
}

// Cancels first, then finishes the record, unless an audio screen is waiting: the edit is then
// still that screen's to finish.
void CCommonEditRecordScene::OnBackButton(CCObject* sender, int event) {
    if (event != kEnded)
        return;
    DiscardRecording();
    CCommonEditParamInfo* record = GetRecord();
    if (!record->audio.handedOn)
        record->Finish();
    CCommonScene::OnBackButton(sender, event);
}

void CCommonEditRecordScene::DiscardRecording() {
    if (m_nState != kRecording)
        return;
    m_nState = kStopped;
    // The microphone is let go at once, so the next recording can start.
    GetPlatformInterface().CancelVoiceRecord();
}
