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
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kOkButton = 1000;
constexpr int kDraftListButton = 1003;

}  // namespace

vqLiveNewScene::vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record) : m_pHub(hub), m_pRecord(record) {
    m_pHub->retain();
}

vqLiveNewScene::~vqLiveNewScene() {
    for (CLCBase* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pTopSection);
    CC_SAFE_RELEASE(m_pMeetingSection);
    m_pHub->release();
}

CCScene* vqLiveNewScene::scene(vqLiveData* hub, vqLiveItemInfo* record) {
    if (!hub)
        return nullptr;
    auto* screen = new vqLiveNewScene(hub, record);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

void vqLiveNewScene::Register() {
    SetLiveScreenFactory(vqLiveScreen::NewLesson,
                         [](vqLiveData* hub, vqLiveItemInfo* record, int) { return scene(hub, record); });
}

bool vqLiveNewScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_17"));
    if (!m_pList)
        return false;
    m_pList->event.SetHandler(this, event_selector(vqLiveNewScene::onListEvent), nullptr);
    takeLayoutParts();
    if (!m_pRowTemplate || !m_pTopSection)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveNewScene::onBackClicked), nullptr);
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z"))) {
        const char* key = !m_pRecord ? "@livevideo_new_title_my"
                          : m_pRecord->liveType == vqLiveItemInfo::kMeeting
                              ? "@livevideo_new_title_newmeeting"
                              : "@livevideo_new_title_newcourse";
        title->SetText(GetRscString(key, ""));
    }
    setUpBottomBar();
    return true;
}

void vqLiveNewScene::takeLayoutParts() {
    m_pRowTemplate = CLCBase::TakeOut(m_pList->FindByName("essential_information"));
    m_pTopSection = CLCBase::TakeOut(m_pList->FindByName("Panel_38"));
    m_pMeetingSection = CLCBase::TakeOut(m_pList->FindByName("Panel_109"));
    if (m_pMeetingSection)
        if (auto* label = FindChildAs<CLCText>(m_pMeetingSection, "Label_108"))
            label->SetText(GetRscString("@living_edit_metting_title", ""));
    m_pList->listView->RemoveAllCells();
}

void vqLiveNewScene::setUpBottomBar() {
    CCNode* bar = FindControl("Panel_release");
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
    if (preview)
        preview->setPositionX((preview->getPositionX() + draft->getPositionX()) / 2);
    draft->removeFromParent();
}

void vqLiveNewScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry)
        return;
    m_bFirstEntry = false;
    if (!m_pRecord || m_pRecord->isDraft) {
        m_bReady = true;
        buildRows();
        return;
    }
    // A record copied from a list page lacks its introductions, courseware, hosts and parts: it is asked
    // for again, and a refresh that cannot go out ends the screen as a failed one does.
    if (!m_pHub->requestLiveInfo(m_pRecord, this, httpresponse_selector(vqLiveNewScene::onLiveInfo), nullptr))
        onLiveInfo(0, nullptr, nullptr);
}

void vqLiveNewScene::onLiveInfo(int status, vqHttpResponse* response, void*) {
    if (response && m_pHub->parseLiveInfo(m_pRecord, status, response)) {
        m_bReady = true;
        buildRows();
        return;
    }
    GetDialogServices().ShowMessageBoxFor("@msg_livevideo_idnotfound", {{"@btntxt_ok", kOkButton}}, this,
                                          msgbox_selector(vqLiveNewScene::onNotFoundClosed));
}

void vqLiveNewScene::onNotFoundClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

std::vector<int> vqLiveNewScene::rowKinds() const {
    if (!m_pRecord) {
        const bool supervising = vqLiveVisitFlags::IsSupervising();
        std::vector<int> kinds = {kMyCourses, kMyMeetings};
        if (supervising || m_pHub->canCreateLive)
            kinds.push_back(kCreatedCourses);
        if (supervising || m_pHub->canCreateMeeting)
            kinds.push_back(kCreatedMeetings);
        return kinds;
    }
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

void vqLiveNewScene::buildRows() {
    for (CLCBase* row : m_rows)
        row->release();
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(m_pTopSection, -1);
    if (m_pRecord && m_pRecord->liveType == vqLiveItemInfo::kMeeting && m_pMeetingSection)
        m_pList->AddItem(m_pMeetingSection, -1);
    for (int kind : rowKinds())
        addRow(kind);
    m_pList->Relayout(0);
}

void vqLiveNewScene::addRow(int kind) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return;
    std::string title;
    std::string description;
    AppendFormat(&title, "@livevideo_newitem_typetitle%d", kind);
    AppendFormat(&description, "@livevideo_newitem_typedesc%d", kind);
    if (auto* label = FindChildAs<CLCText>(row, "Label_53"))
        label->SetText(GetRscString(title.c_str(), ""));
    if (auto* label = FindChildAs<CLCText>(row, "Label_54"))
        label->SetText(GetRscString(description.c_str(), ""));
    row->setTag(kind);
    row->retain();
    m_rows.push_back(row);
    m_pList->AddItem(row, -1);
}

bool vqLiveNewScene::onListEvent(int id, void* node, void*, void*) {
    if (id != CListView::kRowTapped || !node)
        return false;
    for (CLCBase* row : m_rows)
        if (row == node) {
            onRowClicked(row->getTag());
            return true;
        }
    return false;
}

void vqLiveNewScene::onRowClicked(int kind) {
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
    const std::string failure = CheckLiveBeforeRelease(m_pRecord, vq_now());
    if (failure.empty())
        return true;
    GetDialogServices().ShowMessageBox(failure.c_str(), {{"@btntxt_ok", kOkButton}});
    return false;
}

bool vqLiveNewScene::onPreviewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_bReady)
        return true;
    if (m_pHub->isBlack) {
        GetDialogServices().ShowMessageBox("msg_livevideo_isbaned", {{"@btntxt_ok", kOkButton}});
        return true;
    }
    if (checkBeforeRelease())
        PushLiveScreen(vqLiveScreen::Detail, m_pHub, m_pRecord, 1);
    return true;
}

bool vqLiveNewScene::onDraftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && m_bReady && checkBeforeRelease())
        SaveLiveDraft(m_pHub, m_pRecord, this, msgbox_selector(vqLiveNewScene::onDraftSavedBox));
    return true;
}

void vqLiveNewScene::onDraftSavedBox(int, int buttonId, void*, void*) {
    if (buttonId == kDraftListButton)
        ShowCreatedLessons(m_pHub, m_pRecord->liveType == vqLiveItemInfo::kMeeting, 1, 0);
}

bool vqLiveNewScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
