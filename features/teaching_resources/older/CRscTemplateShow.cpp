#include "features/teaching_resources/older/CRscTemplateShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/vqRscInteractions.h"
#include "features/teaching_resources/older/vqRscReviewBox.h"
#include "features/teaching_resources/older/vqRscScreenGround.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kPublished = 200;
constexpr int kClosingGroup = 1000;
constexpr int kDateParts = 0x36;
constexpr int kOkButton = 1000;
constexpr int kTeacherRole = 3;
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};

CUserLoginInfo* User() {
    return vqApp::GetLoginUserInfo();
}

std::string NameOf(int userId) {
    return GetNameServices().GetDisplayName(userId, false, true, nullptr);
}

CLCText* TextRow(const std::string& text, float size, float width) {
    CLCText* row = CLCText::create();
    row->InitText(text.c_str(), size, 0, kTextColour, width);
    return row;
}

}  // namespace

float CRscTemplateShow::Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float CRscTemplateShow::FontSize() {
    return 35 * Scale();
}

CRscTemplateShow::~CRscTemplateShow() {
    vqApp::CancelRequestsOf(this);
    for (const char* name : {"RscInfo", "usetest"})
        RemoveGlobalParam(name);
    CC_SAFE_RELEASE(interactions);
    CC_SAFE_RELEASE(reviewBox);
    CC_SAFE_RELEASE(record);
}

bool CRscTemplateShow::init() {
    auto* shown = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    if (!shown || shown->template_type != type)
        return false;
    record = shown;
    record->retain();
    interactions = vqRscInteractions::create(record, [this](int action) { OnActionApplied(action); });
    interactions->retain();
    if (OffersMenu())
        buttonOrder = {kMore};
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString(texts.title, ""));
    listView = CListView::create();
    const float spacing = static_cast<float>(std::max(1, static_cast<int>(2 * Scale())));
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, spacing))
        return false;
    listView->setPosition(mainPosition);
    AddRscScreenGround(this, mainPosition, mainSize);
    addChild(listView, kListZOrder);
    return true;
}

bool CRscTemplateShow::IsAuthor() const {
    return User() && User()->m_nUserID == record->author;
}

bool CRscTemplateShow::IsPupilOrParent() const {
    return User() && (User()->m_nUserRole == 1 || User()->m_nUserRole == 2);
}

bool CRscTemplateShow::IsTeacher() const {
    return User() && User()->m_nUserRole == kTeacherRole;
}

void CRscTemplateShow::onEnter() {
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (entered) {
        if (editorSaved != 0)
            record->changed = true;
        editorSaved = 0;
        // Only a use of this template's own reference counts.
        if (referenceOpen && GetGlobalParam("usetest")) {
            RemoveGlobalParam("usetest");
            SendAction(vqRscInteractions::kUse, 0, true);
        }
        referenceOpen = false;
        return;
    }
    entered = true;
    SendAction(vqRscInteractions::kView, 0, false);
    BuildContent();
}

void CRscTemplateShow::Append(CCNode* row, int group, int position) {
    if (auto* control = CLCBase::AsControl(row)) {
        control->SetLayoutOrder(group, position, 0);
        control->Build();
    }
    listView->AddNode(row);
}

void CRscTemplateShow::BuildContent() {
    vqJson content;
    const std::string note = record->note.empty() && content.parse(record->content.c_str())
                                 ? content.getString("note", "")
                                 : record->note;
    AddHeaderRows(note);
    AddContent();
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(40 * Scale(), Width());
    Append(spacer, std::max(kClosingGroup, nextGroup + 1), 1);
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

void CRscTemplateShow::AddBar(int group, int position) {
    interactionBar = CLCInteraction::create();
    vqRscInteractions::InitBar(interactionBar, *record, Width());
    interactionBar->event.SetHandler(this, event_selector(CRscTemplateShow::OnBarEvent), nullptr);
    Append(interactionBar, group, position);
}

std::string CRscTemplateShow::InfoLine() const {
    char date[kVqDateTextSize] = "";
    vq_format_date(date, record->in_time, kDateParts);
    std::string line = NameOf(record->author) + " " + date + " " + GetRscString("@btntxt_common_release", "");
    if (record->show_auditor && record->audit_user_id != 0)
        line +=
            std::string(", ") + GetRscString("@common_auditing", "") + ": " + NameOf(record->audit_user_id);
    return line;
}

void CRscTemplateShow::AddHeaderRows(const std::string& note) {
    if (!record->title.empty()) {
        CLCTitle* title = CLCTitle::create();
        title->InitText(record->title.c_str(), FontSize(), 0, kTextColour, mainSize.width);
        Append(title, 0, nextPosition++);
    }
    Append(TextRow(InfoLine(), FontSize(), Width()), 0, nextPosition++);
    if (record->book_version > 0) {
        if (CLCSelectKPBase* node =
                CLCSelectKPBase::Create("", record->course, FontSize(), record->book_version,
                                        record->node_vol, record->node_unit, record->node_section))
            Append(node, 0, nextPosition++);
    }
    if (!note.empty())
        Append(TextRow(note, FontSize(), Width()), 0, nextPosition++);
}

bool CRscTemplateShow::SendAction(int action, int score, bool showWaiting) {
    return interactions->Send(action, score, showWaiting);
}

void CRscTemplateShow::OnActionApplied(int) {
    record->changed = true;
    RebuildBar();
}

void CRscTemplateShow::RebuildBar() {
    if (!interactionBar)
        return;
    vqRscInteractions::InitBar(interactionBar, *record, mainSize.width);
    interactionBar->Build();
    listView->Relayout(0);
}

bool CRscTemplateShow::OnBarEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CLCInteraction::kEventPanelClosed:
            RebuildBar();
            return true;
        case CLCInteraction::kEventStarsChosen:
            SendAction(vqRscInteractions::kScore, 2 * static_cast<int>(reinterpret_cast<intptr_t>(p1)), true);
            return true;
        case CLCInteraction::kEventFavouriteTapped:
            SendAction(vqRscInteractions::kFavourite, 0, true);
            return true;
        case CLCInteraction::kEventSetupTapped:
            ShowAuditBox();
            return true;
        case CLCInteraction::kEventShareTapped:
            return Share();
        default:
            return false;
    }
}

std::vector<std::pair<int, std::string>> CRscTemplateShow::MenuItems() const {
    std::vector<std::pair<int, std::string>> items;
    if (OffersReference()) {
        items.emplace_back(kMenuReference, texts.reference);
        if (NoticeReferenceText())
            items.emplace_back(kMenuNotice, NoticeReferenceText());
    }
    if ((IsAuthor() && record->template_state != kPublished) || record->show_auditor) {
        items.emplace_back(kMenuEdit, texts.edit);
        items.emplace_back(kMenuDelete, texts.remove);
    }
    if (record->show_auditor)
        items.emplace_back(kMenuAudit, texts.audit);
    return items;
}

void CRscTemplateShow::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    const std::vector<std::pair<int, std::string>> items = MenuItems();
    if (items.empty()) {
        GetDialogServices().ShowMsgBox(GetRscString("@rsc_show_no_actions", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return;
    }
    CLabelSelect* menu = CLabelSelect::create();
    menuIds.clear();
    for (const auto& [id, key] : items) {
        menu->AddLabel(key.c_str(), id);
        menuIds.push_back(id);
    }
    menu->SetHandlerRetained(this, event_selector(CRscTemplateShow::OnMenuChosen), nullptr);
    auto* button = dynamic_cast<CCNode*>(sender);
    menu->Show(button ? button : this, ccc3(64, 64, 64), 255);
}

bool CRscTemplateShow::OnMenuChosen(int id, void* menu, void*, void*) {
    auto* select = static_cast<CNodeSelect*>(menu);
    const int index = select ? select->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(menuIds.size()))
        RunMenuItem(menuIds[static_cast<size_t>(index)]);
    return true;
}

void CRscTemplateShow::RunMenuItem(int item) {
    switch (item) {
        case kMenuReference:
        case kMenuNotice:
            StartReference(item == kMenuNotice);
            break;
        case kMenuEdit:
            OpenEditor();
            break;
        case kMenuDelete:
            ShowTouchClearMsgBox(GetMsgString(texts.confirmRemove),
                                 CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                                 event_selector(CRscTemplateShow::OnDeleteConfirmed), kWhite, kTeal);
            break;
        case kMenuAudit:
            ShowAuditBox();
            break;
        default:
            break;
    }
}

void CRscTemplateShow::StartReference(bool notice) {
    // A use left by something sent elsewhere is not this template's.
    RemoveGlobalParam("usetest");
    SetGlobalParam("RscInfo", record);
    referenceOpen = notice ? OpenNoticeReference() : OpenReference();
    SetGlobalParam("RscInfo", record);
    if (!referenceOpen)
        GetDialogServices().ShowMsgBox(GetRscString("@rsc_viewer_not_ready", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}

void CRscTemplateShow::OpenEditor() {
    SetGlobalParam("RscInfo", record);
    SetGlobalParam("ForceUpdate", &editorSaved);
    CCScene* editor = MakeEditor();
    RemoveGlobalParam("ForceUpdate");
    SetGlobalParam("RscInfo", record);
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

bool CRscTemplateShow::OnDeleteConfirmed(int id, void*, void*, void*) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (id != kOkButton || !client)
        return true;
    const std::string url =
        "/rest/hwtemplate/removetemplate.ashx?template_id=" + std::to_string(record->template_id);
    if (client->Request(url.c_str(), this, httpresponse_selector(CRscTemplateShow::OnDeleteReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CRscTemplateShow::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    record->removed = true;
    record->changed = false;
    if (!ShowTouchClearMsg(GetRscString(texts.removed, ""), kWhite, kTeal, this,
                           event_selector(CRscTemplateShow::OnDeletedClosed)))
        OnDeletedClosed(0, nullptr, nullptr, nullptr);
}

bool CRscTemplateShow::OnDeletedClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

void CRscTemplateShow::ShowAuditBox() {
    CC_SAFE_RELEASE_NULL(reviewBox);
    reviewBox = vqRscReviewBox::ShowAudit(record);
    CC_SAFE_RETAIN(reviewBox);
}
