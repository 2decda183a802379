/*
 * Runs a screen whose choice rows are thrown away and rebuilt each time the selection object
 * reports that its requests are answered. A tap goes from a row through OnChoice to Choose, which
 * hands the id to the selection; a waiting box covers the loading, and the ready event schedules
 * BuildChoices for later. The calling list's parameter supplies the starting range in init and is
 * written back in OnOk, so until OK the caller keeps its old range. The parameter must be
 * registered under its global name before create is called.
 */
#include "features/ebook/range/CSetSelectBookRange.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/ebook/list/CBookListParam.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/range/CBookRangeBase.h"
#include "features/ebook/range/CBookRangeSelection.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Global name under which the range and list options are handed over, both into this screen and on
// to the list that OnOk opens.
constexpr const char* kListParam = "BookListParam";
// Indexed by a row's kind, so the order has to stay stage, subject, volume.
constexpr const char* kCaptions[] = {"@ctb_selstage", "@ctb_selsubject", "@ctb_selvolume"};

}  // namespace

CSetSelectBookRange* CSetSelectBookRange::create() {
    auto* screen = new CSetSelectBookRange();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Also runs after an init that stopped half way: every pointer starts as null, so what was not yet
// made is skipped.
CSetSelectBookRange::~CSetSelectBookRange() {
    for (CLCSwitchs* control : m_pControls)
        if (control)
            control->release();
    if (m_pSelection) {
        // The selection calls back through a plain pointer to this screen. Clearing it before the
        // release keeps a selection that someone else still holds from calling a screen that is
        // gone.
        m_pSelection->SetHandler(nullptr, nullptr, nullptr);
        m_pSelection->release();
    }
    if (m_pCaller)
        m_pCaller->release();
}

bool CSetSelectBookRange::init() {
    m_pCaller = static_cast<CBookListParam*>(GetGlobalParam(kListParam));
    if (!m_pCaller)
        return false;
    // Held for the screen's lifetime, because OnOk writes to it long after the global entry may
    // have been removed.
    m_pCaller->retain();
    windowPolicy = kFirstWindow;
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@ctb_selbook", ""));
    m_pSelection = CBookRangeSelection::create(m_pCaller->isVoice, m_pCaller->readerMode,
                                               m_pCaller->IsAuditKind(), CBookListScene::IsEbookAdmin());
    m_pSelection->retain();
    // Plain field writes that start no request; loading waits for the first onEnter.
    m_pSelection->stageId = m_pCaller->stageId;
    m_pSelection->subjectId = m_pCaller->subjectId;
    m_pSelection->grade = m_pCaller->grade;
    // Set before Load can run, so that an event fired from inside Load is not missed.
    m_pSelection->SetHandler(this, event_selector(CSetSelectBookRange::OnSelectionEvent), nullptr);
    m_fScale = GetScreenStateServices().GetDesignScale();
    m_fFontSize = 30 * GetScreenStateServices().GetFontScale();
    m_pHeader = CLCMultiNodeButton::create();
    m_pHeader->layoutWidth = mainSize.width;
    m_pHeader->designScale = m_fScale;
    m_pHeader->itemSpacing = 40 * m_fScale;
    m_pHeader->AddStdButton("@btntxt_ok", ccc3(255, 255, 255), 300, 3, kOkItem);
    m_pHeader->event.SetHandler(this, event_selector(CSetSelectBookRange::OnHeaderTap), nullptr);
    m_pHeader->Build();
    SetHeaderNode(std::max(4 * m_fScale, 2.0f), m_pHeader, ccc3(220, 220, 220), nullptr);
    m_pList = CListView::create();
    if (!m_pList || !m_pList->InitWithViewSize(mainSize, 1, 0))
        return false;
    m_pList->setPosition(mainPosition);
    // The list and the white layer share one position; order 100 against 99 keeps the rows in
    // front of their background.
    addChild(m_pList, 100);
    CCLayerColor* background =
        CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    addChild(background, 99);
    return true;
}

// The engine calls this again whenever the scene comes back to the front, for example after a
// scene pushed over it is popped. m_bLoaded limits the loading to the first time, so a return
// keeps the choices made so far.
void CSetSelectBookRange::onEnter() {
    CCommonScene::onEnter();
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    m_pSelection->Load();
    // Asked after Load: if nothing is pending any more, no later event would come to take the box
    // away.
    if (m_pSelection->IsLoading())
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

bool CSetSelectBookRange::OnSelectionEvent(int id, void*, void*, void*) {
    if (id != CBookRangeSelection::kReady)
        return false;
    GetDialogServices().HideWaitingBox();
    // The rows are made anew after the tap that chose has ended, never under the row that reports it.
    scheduleOnce(schedule_selector(CSetSelectBookRange::RebuildSoon), 0);
    return true;
}

void CSetSelectBookRange::RebuildSoon(float) {
    BuildChoices();
}

// Makes the rows that the current range allows. A row left out has a null entry in m_pControls,
// which GetChoices hands on as it is and OnChoice treats as no control.
void CSetSelectBookRange::BuildChoices() {
    m_pList->RemoveAllCells();
    for (CLCSwitchs*& control : m_pControls) {
        if (control)
            control->release();
        // Cleared at once, since a row that is not shown this time would otherwise leave a pointer
        // to a released control.
        control = nullptr;
    }
    // The book reader knows one subject, chosen already.
    const bool showSubjects = m_pSelection->stageId && !m_pCaller->readerMode;
    // Independent of showSubjects: in reader mode with stage 1 and subject 2 the subject row is
    // left out, yet the volume row still follows the stage row.
    const bool showVolumes = m_pSelection->stageId && m_pSelection->subjectId;
    // Scales with the screen but stays at 8 or more: a scale of 0.25 gives 4, so 8 is used.
    const float gap = std::max(16 * m_fScale, 8.0f);
    for (int kind : {CBookRangeBase::kStage, CBookRangeBase::kSubject, CBookRangeBase::kVolume}) {
        if ((kind == CBookRangeBase::kSubject && !showSubjects) ||
            (kind == CBookRangeBase::kVolume && !showVolumes))
            continue;
        // The gap goes above each row but the first, so stage and volume alone are parted by one
        // gap and nothing trails the last row.
        if (kind != CBookRangeBase::kStage)
            m_pList->AddNode(CCLayerColor::create(ccc4(245, 245, 245, 255), mainSize.width, gap));
        m_pControls[kind] = MakeChoices(kind, kCaptions[kind]);
        // A reference of the screen's own, released at the next rebuild or in the destructor,
        // because OnChoice and GetChoices use the pointer directly.
        m_pControls[kind]->retain();
        m_pList->AddNode(m_pControls[kind]);
    }
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
}

CLCSwitchs* CSetSelectBookRange::MakeChoices(int kind, const char* caption) {
    CLCSwitchs* control = CLCSwitchs::create();
    control->InitSwitchs(true, mainSize.width);
    control->fontSize = m_fFontSize;
    control->SetCaption(caption, true, m_fFontSize, ccc3(128, 128, 128));
    // The frames say which item is chosen; the insets keep their rounded corners at any width.
    control->showCheckImages = false;
    control->SetNormalFrame(CCRect(13, 13, 34, 34));
    control->SetSelectedFrame(CCRect(13, 13, 34, 34));
    control->SetTextColor(ccc3(51, 51, 51));
    // The volume row is matched against grade. With grade 3 and records 1, 3 and 5 the second item
    // is added as selected; an id that no record carries leaves every item unselected.
    const int chosen = kind == CBookRangeBase::kStage     ? m_pSelection->stageId
                       : kind == CBookRangeBase::kSubject ? m_pSelection->subjectId
                                                          : m_pSelection->grade;
    for (const CBookRangeBase* record : m_pSelection->GetChoices(kind))
        control->AddItem(record->name.c_str(), record->id == chosen, record->id);
    // The kind travels as a number inside the user data pointer, not as an address; OnChoice casts
    // it back the same way.
    control->event.SetHandler(this, event_selector(CSetSelectBookRange::OnChoice),
                              reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
    control->Build();
    return control;
}

// Checks the kind against the array's bounds before using it as an index, and refuses a row
// without items, which would have no value to read.
bool CSetSelectBookRange::OnChoice(int id, void*, void*, void* userData) {
    const auto kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    CLCSwitchs* control = kind >= 0 && kind < 3 ? m_pControls[kind] : nullptr;
    if (id != CLCSwitchs::kEventChanged || !control || control->GetItemCount() == 0)
        return false;
    // A negative index, meaning no selection, is raised to 0 and so picks the first item; the
    // count check above guarantees that there is one.
    Choose(kind, control->GetItemValue(std::max(control->GetSelectedIndex(), 0)));
    return true;
}

// The box appears only if the choice left a request pending, so a choice that loads nothing does
// not block the screen.
void CSetSelectBookRange::Choose(int kind, int id) {
    m_pSelection->Choose(kind, id);
    if (m_pSelection->IsLoading())
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// p2 carries the tapped item's position as a number. It is turned into the value given to
// AddStdButton, so the check does not depend on where the button stands.
bool CSetSelectBookRange::OnHeaderTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped ||
        m_pHeader->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))) != kOkItem)
        return false;
    OnOk();
    return true;
}

void CSetSelectBookRange::OnOk() {
    // The audit kind may go on with an incomplete range. Other lists need both ids, and the
    // message names the first one lacking: with subject 0 it speaks of the subject, even if the
    // volume is missing too.
    if (!m_pCaller->IsAuditKind() && (!m_pSelection->subjectId || !m_pSelection->grade)) {
        GetDialogServices().ShowAutoClearToast(
            GetRscString(m_pSelection->subjectId ? "@ctb_sbnovolume" : "@ctb_sbnosubject", ""), 2, 4,
            ccc3(0, 0, 0), ccc3(255, 255, 255));
        return;
    }
    // Compared before the caller is overwritten below; afterwards the two would be equal and no
    // change could be seen.
    const bool changed = m_pCaller->stageId != m_pSelection->stageId ||
                         m_pCaller->subjectId != m_pSelection->subjectId ||
                         m_pCaller->grade != m_pSelection->grade;
    m_pCaller->stageId = m_pSelection->stageId;
    m_pCaller->subjectId = m_pSelection->subjectId;
    m_pCaller->grade = m_pSelection->grade;
    // Without a preset, or when a single book is to be picked, a new list takes this screen's
    // place. Otherwise a selection list is waiting behind, and the code further down returns to
    // it.
    if (!m_pCaller->hasPreset || m_pCaller->singleSelect) {
        // The global entry exists just while the list scene is being made, and is removed even if
        // that fails.
        SetGlobalParam(kListParam, m_pCaller);
        CCScene* list = CBookListScene::sceneFromApp(vqAppEntry{});
        RemoveGlobalParam(kListParam);
        // If no scene could be made this screen stays up, with the new range already in the
        // caller's parameter.
        if (list)
            CCDirector::sharedDirector()->replaceScene(list);
        return;
    }
    // Fired after the caller's fields are set, so that a listener reloading at once reads the new
    // range; an unchanged range spares the reload.
    if (changed)
        CGlobalEvent::Fire(CBookListScene::kBooksChanged, nullptr, nullptr);
    OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}
