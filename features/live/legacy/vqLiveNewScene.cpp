/*
 * Runs the lesson editing screen, whose whole behaviour turns on whether a record was given. With
 * one, rowKinds lists the parts of that course or meeting and onRowClicked pushes the matching
 * editor; without one, the rows lead to the home lists instead. init loads the layout first and
 * then wires or removes the two bottom buttons. The editors, the checks and the draft saving work
 * on the same record pointer, so the preview judges what the editors last wrote.
 */
#include "features/live/legacy/vqLiveNewScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveDraftSaving.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveEditBaseScene.h"
#include "features/live/legacy/vqLiveEditIntroduceScene.h"
#include "features/live/legacy/vqLiveEditResourceScene.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveReleaseChecks.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace {

// The introduction editor's kind of a row.
int IntroductionKind(int row) {
    // Rows 2 and 5 have kinds of their own and the rest fall to the course kind; onRowClicked asks
    // for rows 1, 2 and 5 only, so in practice that is row 1.
    if (row == vqLiveNewScene::kTeacherIntroduction)
        return vqLiveEditIntroduceBase::kTeacher;
    return row == vqLiveNewScene::kMeetingIntroduction ? vqLiveEditIntroduceBase::kMeeting
                                                       : vqLiveEditIntroduceBase::kCourse;
}

void Tell(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqLiveNewScene::vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record) : vqLiveNewSceneOver(hub, record) {}

CCScene* vqLiveNewScene::scene(vqLiveData* hub, vqLiveItemInfo* record) {
    // The hub is required because rowKinds and the preview read it without a check. A null record
    // is valid and selects the menu.
    if (!hub)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveNewScene(hub, record));
}

void vqLiveNewScene::Register() {
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, [](vqLiveData* hub, vqLiveItemInfo* record,
                                                                 int) { return scene(hub, record); });
}

bool vqLiveNewScene::init() {
    // The layout has to be loaded before the bottom bar is set up, which looks its buttons up by
    // name.
    if (!initFrame(kLayout))
        return false;
    setUpBottomBar();
    return true;
}

// Preview for a lesson, the draft button for a local draft only; the preview keeps its place.
void vqLiveNewScene::setUpBottomBar() {
    // The cast gives null for a missing control as well as for one of another type, so either
    // button may be absent from the layout.
    auto* preview = dynamic_cast<CLCButton*>(FindControl("Button_preview"));
    auto* draft = dynamic_cast<CLCButton*>(FindControl("Button_draft"));
    // Without a record the button must go: passesChecks dereferences the record unconditionally.
    if (preview && !m_pRecord)
        preview->removeFromParent();
    else if (preview)
        preview->event.SetHandler(this, event_selector(vqLiveNewScene::onPreviewClicked), nullptr);
    if (draft && m_pRecord && m_pRecord->isDraft)
        draft->event.SetHandler(this, event_selector(vqLiveNewScene::onDraftClicked), nullptr);
    else if (draft)
        draft->removeFromParent();
}

bool vqLiveNewScene::isMeeting() const {
    return m_pRecord && m_pRecord->isMeeting();
}

std::vector<int> vqLiveNewScene::rowKinds() const {
    if (!m_pRecord) {
        // A user who may create meetings but not live lessons gets 7, 8 and 10; a supervising user
        // gets 7, 8, 9 and 10.
        std::vector<int> kinds = {kMyCourses, kMyCourses + 1};
        if (m_pHub->supervising || m_pHub->canCreateLive)
            kinds.push_back(kMyCourses + 2);
        if (m_pHub->supervising || m_pHub->canCreateMeeting)
            kinds.push_back(kCreatedMeetings);
        return kinds;
    }
    if (m_pRecord->isMeeting())
        return {4, 5, 6};
    return {0, 1, 2, 3};
}

// The own lists open the home in modes 1 to 4; the other rows open their editors.
void vqLiveNewScene::onRowClicked(int kind) {
    // Tested before the record, since the menu has none. Row 7 opens mode 1 and row 10 opens mode
    // 4.
    if (kind >= kMyCourses && kind <= kCreatedMeetings) {
        if (CCScene* home = vqLiveHomeScene::scene(m_pHub, kind - kMyCourses + 1, 0))
            CCDirector::sharedDirector()->pushScene(home);
        return;
    }
    if (!m_pRecord || kind < 0 || kind >= kMyCourses)
        return;
    // The branches below cover every row from 0 to 6, so this stays null only when the chosen
    // editor could not make its scene; the user is then told instead of nothing happening.
    CCScene* editor = nullptr;
    if (kind == kCourseware || kind == kMeetingCourseware)
        editor = vqLiveEditResourceScene::scene(m_pRecord);
    else if (kind == kBasicInformation || kind == kMeetingInformation)
        editor = vqLiveEditBaseScene::scene(m_pHub, m_pRecord);
    else if (kind == kIntroduction || kind == kTeacherIntroduction || kind == kMeetingIntroduction)
        editor = vqLiveEditIntroduceScene::scene(m_pHub, m_pRecord, IntroductionKind(kind));
    if (editor) {
        CCDirector::sharedDirector()->pushScene(editor);
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                   kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool vqLiveNewScene::passesChecks() {
    // Tell receives a pointer into this string, so it has to stay alive across the call.
    const std::string failure = CheckLegacyLiveBeforeRelease(*m_pRecord);
    if (!failure.empty())
        Tell(failure.c_str());
    return failure.empty();
}

bool vqLiveNewScene::onPreviewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !isReady())
        return true;
    // The ban comes first, so a banned user is not sent to fill in fields for a preview that would
    // be refused anyway.
    if (m_pHub->isBlack)
        Tell("@msg_livevideo_isbaned");
    else if (passesChecks())
        PushLegacyLiveScreen(vqLegacyLiveScreen::Detail, m_pHub, m_pRecord, 1);
    return true;
}

bool vqLiveNewScene::onDraftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && isReady())
        SaveLegacyLiveDraft(m_pHub, m_pRecord);
    return true;
}
