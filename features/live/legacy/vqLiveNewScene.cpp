#include "features/live/legacy/vqLiveNewScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLegacyLiveWidgets.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveReleaseChecks.h"
#include "features/live/vqLiveDraftSaving.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace {

void Tell(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", vqAnswers::kOk}});
}

// The default cover is the second design's: one of the six pictures, copied as an upload.
void GiveDefaultCover(vqLiveItemInfo* record) {
    if (!record->img.empty())
        return;
    vqLiveVideoV2::vqLiveItemInfo cover;
    if (vqLiveVideoV2::GiveDefaultCover(&cover))
        record->img = cover.img;
}

}  // namespace

vqLiveNewScene::vqLiveNewScene(vqLiveData* hub, vqLiveItemInfo* record) : m_pHub(hub), m_pRecord(record) {
    m_pHub->retain();
}

vqLiveNewScene::~vqLiveNewScene() {
    for (CLCBase* row : m_rows)
        row->release();
    for (CLCBase* part : {m_pRowTemplate, m_pTopSection, m_pMeetingSection})
        CC_SAFE_RELEASE(part);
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
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, [](vqLiveData* hub, vqLiveItemInfo* record,
                                                                 int) { return scene(hub, record); });
}

bool vqLiveNewScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_17"));
    if (!m_pList)
        return false;
    m_pList->event.SetHandler(this, event_selector(vqLiveNewScene::onListEvent), nullptr);
    m_pRowTemplate = CLCBase::TakeOut(m_pList->FindByName("essential_information"));
    m_pTopSection = CLCBase::TakeOut(m_pList->FindByName("Panel_38"));
    m_pMeetingSection = CLCBase::TakeOut(m_pList->FindByName("Panel_109"));
    m_pList->listView->RemoveAllCells();
    if (!m_pRowTemplate || !m_pTopSection)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveNewScene::onBackClicked), nullptr);
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z"))) {
        const char* key = !m_pRecord               ? "@livevideo_new_title_my"
                          : m_pRecord->isMeeting() ? "@livevideo_new_title_newmeeting"
                                                   : "@livevideo_new_title_newcourse";
        title->SetText(GetRscString(key, ""));
    }
    setUpBottomBar();
    return true;
}

// Preview for a lesson, the draft button for a local draft only; the preview keeps its place.
void vqLiveNewScene::setUpBottomBar() {
    auto* preview = dynamic_cast<CLCButton*>(FindControl("Button_preview"));
    auto* draft = dynamic_cast<CLCButton*>(FindControl("Button_draft"));
    if (preview && !m_pRecord)
        preview->removeFromParent();
    else if (preview)
        preview->event.SetHandler(this, event_selector(vqLiveNewScene::onPreviewClicked), nullptr);
    if (draft && m_pRecord && m_pRecord->isDraft)
        draft->event.SetHandler(this, event_selector(vqLiveNewScene::onDraftClicked), nullptr);
    else if (draft)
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
    // A record copied from a list page lacks its introductions and courseware: it is asked for again.
    if (!m_pHub->requestLiveInfo(m_pRecord, this, httpresponse_selector(vqLiveNewScene::onLiveInfo), nullptr))
        onLiveInfo(0, nullptr, nullptr);
}

void vqLiveNewScene::onLiveInfo(int status, vqHttpResponse* response, void*) {
    if (response && m_pHub->parseLiveInfo(m_pRecord, status, response)) {
        m_bReady = true;
        buildRows();
        return;
    }
    GetDialogServices().ShowMessageBoxFor("@msg_livevideo_idnotfound", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqLiveNewScene::onNotFoundClosed));
}

void vqLiveNewScene::onNotFoundClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

std::vector<int> vqLiveNewScene::rowKinds() const {
    if (!m_pRecord) {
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

void vqLiveNewScene::buildRows() {
    for (CLCBase* row : m_rows)
        row->release();
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(m_pTopSection, -1);
    if (m_pRecord && m_pRecord->isMeeting() && m_pMeetingSection)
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
    vqLegacyLiveWidgets::SetText(row, "Label_53", GetRscString(title.c_str(), ""));
    vqLegacyLiveWidgets::SetText(row, "Label_54", GetRscString(description.c_str(), ""));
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

// The own lists open the home in modes 1 to 4; the editors of a lesson's parts come with their own work
// and until then say they are not there yet.
void vqLiveNewScene::onRowClicked(int kind) {
    if (kind >= kMyCourses && kind <= kCreatedMeetings) {
        if (CCScene* home = vqLiveHomeScene::scene(m_pHub, kind - kMyCourses + 1, 0))
            CCDirector::sharedDirector()->pushScene(home);
        return;
    }
    if (m_pRecord && kind >= 0 && kind < kMyCourses)
        GetDialogServices().ShowMsgBox("@msg_livevideo_screen_missing", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool vqLiveNewScene::passesChecks() {
    const std::string failure = CheckLegacyLiveBeforeRelease(*m_pRecord);
    if (!failure.empty())
        Tell(failure.c_str());
    return failure.empty();
}

bool vqLiveNewScene::onPreviewClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_bReady)
        return true;
    if (m_pHub->isBlack)
        Tell("msg_livevideo_isbaned");
    else if (passesChecks())
        PushLegacyLiveScreen(vqLegacyLiveScreen::Detail, m_pHub, m_pRecord, 1);
    return true;
}

bool vqLiveNewScene::onDraftClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_bReady || !passesChecks())
        return true;
    m_pHub->listDirty = true;
    GiveDefaultCover(m_pRecord);
    if (!m_pHub->saveDraft(m_pRecord)) {
        Tell("@msg_livevideo_draft_save_failed");
        return true;
    }
    Tell(m_pRecord->isMeeting() ? "@msg_livevideo_savemeeting_draft_success"
                                : "@msg_livevideo_savecourse_draft_success");
    return true;
}

bool vqLiveNewScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
