/*
 * Runs one screen in two modes, chosen by whether it has a record: with one it lists the rows that
 * edit it, without one it is a menu leading to the home screen's lists. Row kinds are plain
 * numbers that rowKinds hands out and onRowClicked turns back into a screen to push. Preview and
 * draft saving work on the same record and both pass the release check first.
 */
#include "features/live/vqLiveNewScene.h"

#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDraftSaving.h"
#include "features/live/vqLiveEditors.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveReleaseChecks.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kOkButton = 1000;
constexpr int kDraftListButton = 1003;

}  // namespace

vqLiveNewScene::vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record) : vqLiveNewSceneOver(hub, record) {}

CCScene* vqLiveNewScene::scene(vqLiveData* hub, vqLiveItemInfo* record) {
    // The hub is required because the menu's rows read its rights without a check; a null record
    // is valid and selects the menu.
    if (!hub)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveNewScene(hub, record));
}

void vqLiveNewScene::Register() {
    SetLiveScreenFactory(vqLiveScreen::NewLesson,
                         [](vqLiveData* hub, vqLiveItemInfo* record, int) { return scene(hub, record); });
}

bool vqLiveNewScene::init() {
    // The frame must be built first, as the lookups below search its controls.
    if (!initFrame(kLayout))
        return false;
    if (CLCBase* meeting = meetingSection())
        if (auto* label = FindChildAs<CLCText>(meeting, "Label_108"))
            label->SetText(GetRscString("@living_edit_metting_title", ""));
    setUpBottomBar();
    return true;
}

void vqLiveNewScene::setUpBottomBar() {
    CCNode* bar = FindControl("Panel_release");
    // The menu has nothing to preview or save, so the whole bar goes. Since the handlers are set
    // only past this point, they can count on a record.
    if (!m_pRecord) {
        if (bar)
            bar->removeFromParent();
        return;
    }
    auto* preview = dynamic_cast<CLCButton*>(FindControl("Button_preview"));
    auto* draft = dynamic_cast<CLCButton*>(FindControl("Button_draft"));
    if (preview)
        preview->event.SetHandler(this, event_selector(vqLiveNewScene::onPreviewClicked), nullptr);
    if (!draft)
        return;
    if (m_pRecord->isDraft) {
        draft->event.SetHandler(this, event_selector(vqLiveNewScene::onDraftClicked), nullptr);
        return;
    }
    // Only a draft can be saved as one. For other records preview moves to the midpoint of the two
    // buttons, for example from 100 and 300 to 200. This has to come before the draft button is
    // removed, since its position is read here.
    if (preview)
        preview->setPositionX((preview->getPositionX() + draft->getPositionX()) / 2);
    draft->removeFromParent();
}

bool vqLiveNewScene::isMeeting() const {
    return m_pRecord && m_pRecord->liveType == vqLiveItemInfo::kMeeting;
}

std::vector<int> vqLiveNewScene::rowKinds() const {
    if (!m_pRecord) {
        // Supervising shows both created lists whatever the hub's rights are. Otherwise each right
        // adds its own: with only canCreateLive the result is {15, 8, 9}.
        const bool supervising = vqLiveVisitFlags::IsSupervising();
        std::vector<int> kinds = {kMyCourses, kMyMeetings};
        if (supervising || m_pHub->canCreateLive)
            kinds.push_back(kCreatedCourses);
        if (supervising || m_pHub->canCreateMeeting)
            kinds.push_back(kCreatedMeetings);
        return kinds;
    }
    // None of these editor kinds may equal a menu kind (15, 8, 9, 10), because onRowClicked tests
    // for those first and would open a list instead of the editor. An unknown live type gets no
    // rows.
    switch (m_pRecord->liveType) {
        case 1:
            return {0, 1, 2, 3, 11};
        case vqLiveItemInfo::kMeeting:
            return {4, 5, 6};
        case vqLiveItemInfo::kSeries:
            return {14, 13, 1, 2, 3, 11};
        default:
            return {};
    }
}

void vqLiveNewScene::onRowClicked(int kind) {
    // Zero means the kind is not a menu row and belongs to an editor, which needs a record. If
    // neither applies, or no screen is made, nothing is pushed.
    const int homeMode = kind == kMyCourses         ? 1
                         : kind == kMyMeetings      ? 2
                         : kind == kCreatedCourses  ? 3
                         : kind == kCreatedMeetings ? 4
                                                    : 0;
    CCScene* next = nullptr;
    if (homeMode != 0)
        next = vqLiveHomeScene::scene(m_pHub, homeMode, 0);
    else if (m_pRecord)
        next = CreateLiveEditor(kind, m_pHub, m_pRecord);
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
}

bool vqLiveNewScene::checkBeforeRelease() {
    // An empty text means the record passed; anything else is the message shown to the user. The
    // current time is handed in, so the same record can pass now and fail later.
    const std::string failure = CheckLiveBeforeRelease(m_pRecord, vq_now());
    if (failure.empty())
        return true;
    GetDialogServices().ShowMessageBox(failure.c_str(), {{"@btntxt_ok", kOkButton}});
    return false;
}

bool vqLiveNewScene::onPreviewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !isReady())
        return true;
    // A barred user gets this message instead of the release check's, so only one box appears.
    if (m_pHub->isBlack) {
        GetDialogServices().ShowMessageBox("@msg_livevideo_isbaned", {{"@btntxt_ok", kOkButton}});
        return true;
    }
    if (checkBeforeRelease())
        PushLiveScreen(vqLiveScreen::Detail, m_pHub, m_pRecord, 1);
    return true;
}

bool vqLiveNewScene::onDraftClicked(int id, void*, void*, void*) {
    // The conditions run left to right, so the release check, which may open a box, runs only for
    // a real click on a ready screen. The outcome arrives later in onDraftSavedBox.
    if (id == vqEvents::kClicked && isReady() && checkBeforeRelease())
        SaveLiveDraft(m_pHub, m_pRecord, this, msgbox_selector(vqLiveNewScene::onDraftSavedBox));
    return true;
}

void vqLiveNewScene::onDraftSavedBox(int, int buttonId, void*, void*) {
    // Any other button just closes the box and leaves the user on this screen. The record's type
    // picks between the created meetings and the created lessons.
    if (buttonId == kDraftListButton)
        ShowCreatedLessons(m_pHub, m_pRecord->liveType == vqLiveItemInfo::kMeeting, 1, 0);
}

}  // namespace vqLiveVideoV2
