#include "features/teaching_resources/older/survey/CRscRshShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSurveyQuestionServices.h"
#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/survey/CRscRshEdit.h"
#include "features/teaching_resources/older/survey/vqRshTemplateContent.h"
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
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCSwitchs.h"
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
constexpr int kReadOnlyFlags = 33;
constexpr int kOkButton = 1000;
constexpr int kCurrentDesign = 1;
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kKindBackground = {215, 245, 215};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float FontSize() {
    return 35 * Scale();
}

CUserLoginInfo* User() {
    return vqApp::GetLoginUserInfo();
}

std::string NameOf(int userId) {
    return GetNameServices().GetDisplayName(userId, false, true, nullptr);
}

CLCText* TextRow(const std::string& text, float width) {
    CLCText* row = CLCText::create();
    row->InitText(text.c_str(), FontSize(), 0, kTextColour, width);
    return row;
}

}  // namespace

CRscRshShow* CRscRshShow::create() {
    auto* screen = new CRscRshShow();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRscRshShow::scene() {
    CRscRshShow* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CRscRshShow::~CRscRshShow() {
    vqApp::CancelRequestsOf(this);
    for (const char* name : {"RscInfo", "usetest"})
        RemoveGlobalParam(name);
    CC_SAFE_RELEASE(interactions);
    CC_SAFE_RELEASE(reviewBox);
    CC_SAFE_RELEASE(record);
}

bool CRscRshShow::init() {
    auto* shown = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    if (!shown || shown->template_type != kType)
        return false;
    record = shown;
    record->retain();
    interactions = vqRscInteractions::create(record, [this](int action) { OnActionApplied(action); });
    interactions->retain();
    if (!IsPupilOrParent())
        buttonOrder = {kMore};
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@rsh_show_title", ""));
    listView = CListView::create();
    const float spacing = static_cast<float>(std::max(1, static_cast<int>(2 * Scale())));
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, spacing))
        return false;
    listView->setPosition(mainPosition);
    AddRscScreenGround(this, mainPosition, mainSize);
    addChild(listView, kListZOrder);
    return true;
}

bool CRscRshShow::IsAuthor() const {
    return User() && User()->m_nUserID == record->author;
}

bool CRscRshShow::IsPupilOrParent() const {
    return User() && (User()->m_nUserRole == 1 || User()->m_nUserRole == 2);
}

void CRscRshShow::onEnter() {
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

void CRscRshShow::Append(CCNode* row, int group, int position) {
    if (auto* control = CLCBase::AsControl(row)) {
        control->SetLayoutOrder(group, position, 0);
        control->Build();
    }
    listView->AddNode(row);
}

void CRscRshShow::BuildContent() {
    vqRshTemplateContent content;
    vqRshTemplateContent::Read(record->content, &content);
    AddInfoRows(record->note.empty() ? content.note : record->note);
    for (const vqRshTemplateQuestion& question : content.questions)
        RenderQuestion(question);
    interactionBar = CLCInteraction::create();
    vqRscInteractions::InitBar(interactionBar, *record, mainSize.width);
    interactionBar->event.SetHandler(this, event_selector(CRscRshShow::OnBarEvent), nullptr);
    Append(interactionBar, 0, nextPosition++);
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(40 * Scale(), mainSize.width);
    Append(spacer, kClosingGroup, 1);
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

std::string CRscRshShow::InfoLine() const {
    char date[kVqDateTextSize] = "";
    vq_format_date(date, record->in_time, kDateParts);
    std::string line = NameOf(record->author) + " " + date + " " + GetRscString("@btntxt_common_release", "");
    if (record->show_auditor && record->audit_user_id != 0)
        line +=
            std::string(", ") + GetRscString("@common_auditing", "") + ": " + NameOf(record->audit_user_id);
    return line;
}

void CRscRshShow::AddInfoRows(const std::string& note) {
    if (!record->title.empty()) {
        CLCTitle* title = CLCTitle::create();
        title->InitText(record->title.c_str(), FontSize(), 0, kTextColour, mainSize.width);
        Append(title, 0, nextPosition++);
    }
    Append(TextRow(InfoLine(), mainSize.width), 0, nextPosition++);
    if (record->book_version > 0) {
        if (CLCSelectKPBase* node =
                CLCSelectKPBase::Create("", record->course, FontSize(), record->book_version,
                                        record->node_vol, record->node_unit, record->node_section))
            Append(node, 0, nextPosition++);
    }
    if (!note.empty())
        Append(TextRow(note, mainSize.width), 0, nextPosition++);
}

void CRscRshShow::RenderQuestion(const vqRshTemplateQuestion& question) {
    const std::string key = GetSurveyQuestionServices().KindName(question.questionType, question.contentType);
    CLCTitle* kind = CLCTitle::create();
    kind->SetTitle(key.empty() ? "" : GetRscString(key.c_str(), ""), mainSize.width);
    kind->layerColor = kKindBackground;
    Append(kind, 0, nextPosition++);
    CLCEdit* text = CLCEdit::create();
    text->editable = false;
    text->editFlags = kReadOnlyFlags;
    text->fontSize = FontSize();
    text->minHeight = FontSize();
    text->maxHeight = 30 * FontSize();
    text->SetLayoutWidth(mainSize.width);
    text->SetContent(question.content.c_str());
    Append(text, 0, nextPosition++);
    if (question.options.empty())
        return;
    CLCSwitchs* options = CLCSwitchs::create();
    options->InitSwitchs(question.questionType == 1, mainSize.width);
    options->fontSize = FontSize();
    options->interactive = false;
    for (size_t i = 0; i < question.options.size(); ++i) {
        const std::string item = vqRshTemplateContent::OptionLetter(i) + "." + question.options[i];
        options->AddItem(item.c_str(), false, static_cast<int>(i));
    }
    Append(options, 0, nextPosition++);
}

bool CRscRshShow::SendAction(int action, int score, bool showWaiting) {
    return interactions->Send(action, score, showWaiting);
}

void CRscRshShow::OnActionApplied(int) {
    record->changed = true;
    RebuildBar();
}

void CRscRshShow::RebuildBar() {
    if (!interactionBar)
        return;
    vqRscInteractions::InitBar(interactionBar, *record, mainSize.width);
    interactionBar->Build();
    listView->Relayout(0);
}

bool CRscRshShow::OnBarEvent(int id, void* p1, void*, void*) {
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
        default:
            return false;
    }
}

std::vector<std::pair<int, std::string>> CRscRshShow::MenuItems() const {
    std::vector<std::pair<int, std::string>> items = {{kMenuReference, "@rsh_show_reference"}};
    if ((IsAuthor() && record->template_state != kPublished) || record->show_auditor) {
        items.emplace_back(kMenuEdit, "@rsh_show_edit");
        items.emplace_back(kMenuDelete, "@rsh_show_delete");
    }
    if (record->show_auditor)
        items.emplace_back(kMenuAudit, "@rsh_show_audit");
    return items;
}

void CRscRshShow::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    menuIds.clear();
    for (const auto& [id, key] : MenuItems()) {
        menu->AddLabel(key.c_str(), id);
        menuIds.push_back(id);
    }
    menu->SetHandlerRetained(this, event_selector(CRscRshShow::OnMenuChosen), nullptr);
    auto* button = dynamic_cast<CCNode*>(sender);
    menu->Show(button ? button : this, ccc3(64, 64, 64), 255);
}

bool CRscRshShow::OnMenuChosen(int id, void* menu, void*, void*) {
    auto* select = static_cast<CNodeSelect*>(menu);
    const int index = select ? select->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(menuIds.size()))
        RunMenuItem(menuIds[static_cast<size_t>(index)]);
    return true;
}

void CRscRshShow::RunMenuItem(int item) {
    switch (item) {
        case kMenuReference:
            OpenReference();
            break;
        case kMenuEdit:
            OpenEditor();
            break;
        case kMenuDelete:
            ShowTouchClearMsgBox(GetMsgString("@weike_delete_confirm"),
                                 CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                                 event_selector(CRscRshShow::OnDeleteConfirmed), kWhite, kTeal);
            break;
        case kMenuAudit:
            ShowAuditBox();
            break;
        default:
            break;
    }
}

void CRscRshShow::OpenReference() {
    // A use left by a homework or survey sent elsewhere is not this template's.
    RemoveGlobalParam("usetest");
    SetGlobalParam("RscInfo", record);
    auto* type = static_cast<int*>(GetGlobalParam("ResearchType"));
    const bool currentDesign = type && *type == kCurrentDesign;
    referenceOpen = GetSurveyQuestionServices().OpenEditorFromTemplate(currentDesign, &editorSaved);
    if (!referenceOpen)
        GetDialogServices().ShowMsgBox(GetRscString("@rsc_viewer_not_ready", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}

void CRscRshShow::OpenEditor() {
    SetGlobalParam("RscInfo", record);
    SetGlobalParam("ForceUpdate", &editorSaved);
    CCScene* editor = CRscRshEdit::scene();
    RemoveGlobalParam("ForceUpdate");
    SetGlobalParam("RscInfo", record);
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

bool CRscRshShow::OnDeleteConfirmed(int id, void*, void*, void*) {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (id != kOkButton || !client)
        return true;
    const std::string url =
        "/rest/hwtemplate/removetemplate.ashx?template_id=" + std::to_string(record->template_id);
    if (client->Request(url.c_str(), this, httpresponse_selector(CRscRshShow::OnDeleteReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CRscRshShow::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    record->removed = true;
    record->changed = false;
    if (!ShowTouchClearMsg(GetRscString("@rsh_delete_successed", ""), kWhite, kTeal, this,
                           event_selector(CRscRshShow::OnDeletedClosed)))
        OnDeletedClosed(0, nullptr, nullptr, nullptr);
}

bool CRscRshShow::OnDeletedClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

void CRscRshShow::ShowAuditBox() {
    CC_SAFE_RELEASE_NULL(reviewBox);
    reviewBox = vqRscReviewBox::ShowAudit(record);
    CC_SAFE_RETAIN(reviewBox);
}
