#include "features/teaching_resources/older/edit/CRscEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Layout.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/CRscEditProblem.h"
#include "features/teaching_resources/older/edit/vqRscEditKinds.h"
#include "features/teaching_resources/older/edit/vqRscSaveChain.h"
#include "features/teaching_resources/older/edit/vqRscShareChoices.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "app/public/vqSessionDataServices.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

int MyUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? static_cast<int>(user->m_nUserID) : 0;
}

constexpr int kListZOrder = 100;
constexpr float kCaptionFontSize = 35;
constexpr int kPublished = 200;
constexpr int kReturnKey = 102;
constexpr int kEditBlur = 105;
constexpr ccColor3B kMessageText = {255, 255, 255};
constexpr ccColor3B kMessageGround = {3, 157, 149};
constexpr ccColor3B kWarningColour = {64, 64, 255};
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kEditGround = {245, 245, 245};
constexpr ccColor3B kTextColour = {33, 33, 33};

struct KindEntry {
    int type;
    const char* label;
};

// The kinds in the order of the form and of the type switch; kind i sits in band (i + 1) * 4096.
constexpr KindEntry kKindOrder[] = {
    {16, "@rsc_type_jiaoan"}, {32, "@rsc_type_kejian"}, {64, "@rsc_type_sucai"},
    {128, "@rsc_type_yuxi"},  {256, "@rsc_type_zuoye"}, {2048, "@rsc_type_shijuan"},
    {4096, "@rsc_type_liti"}, {512, "@rsc_type_weike"}, {1024, "@rsc_type_luke"},
};
constexpr int kDefaultKind = 32;
constexpr const char* kPathFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

}  // namespace

const CRscEdit::Profile CRscEdit::kResourceProfile = {"@rsc_edit_title",
                                                      "@rsc_edit_name",
                                                      "@rsc_edit_empty",
                                                      "@rsc_edit_success",
                                                      "@rsc_modify_success",
                                                      "@rsc_show_rscname",
                                                      0,
                                                      kWarningColour};

CRscEdit* CRscEdit::create() {
    auto* screen = new CRscEdit();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

CRscEdit::~CRscEdit() {
    for (CRscEditTypeBase* kind : kinds)
        kind->release();
    CC_SAFE_RELEASE(record);
}

bool CRscEdit::ReadLimit() {
    auto* limit = static_cast<int*>(GetGlobalParam("LimitType"));
    if (!limit)
        return false;
    limitTypes = *limit;
    typeCount = CountRscKinds(limitTypes);
    return true;
}

bool CRscEdit::init() {
    if (!ReadLimit())
        return false;
    record = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    CC_SAFE_RETAIN(record);
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    forceUpdate = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    SetTitle(GetRscString(profile.title, ""));
    designScale = GetScreenStateServices().GetDesignScale();
    captionFontSize = kCaptionFontSize * designScale;
    listView = CListView::create();
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 2 * designScale))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

void CRscEdit::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (!first) {
        TakePickedResource();
        return;
    }
    if (!BuildForm()) {
        // A record this editor cannot hold whole is not opened to be saved back in part.
        ShowTouchClearMsg("@rsc_edit_too_large", kMessageText, kMessageGround, this,
                          event_selector(CRscEdit::OnSuccessClosed));
    }
}

bool CRscEdit::BuildForm() {
    typeMask = typeCount == 1 ? limitTypes : 0;
    if (record)
        typeMask = record->template_type;
    int row = 0;
    AddWarning(&row);
    AddKpPicker(row);
    AddShareSwitches(row + 1, record ? record->tag_open : 3);
    titleEdit = AddEdit(profile.nameCaption, 0, row + 2, false, record ? record->title : "");
    noteEdit = AddEdit("@rsc_edit_note", 0, row + 3, true, record ? record->note : "");
    if (typeCount > 1)
        AddTypeSwitches(row + 4);
    vqJson content;
    if (record)
        content.parse((record->content_full.empty() ? record->content : record->content_full).c_str());
    for (size_t i = 0; i < std::size(kKindOrder); ++i) {
        const int type = kKindOrder[i].type;
        if ((limitTypes & type) &&
            !CreateKind(type, static_cast<int>(i + 1) * 4096, record ? &content : nullptr))
            return false;
    }
    ShowSelectedKinds(false);
    if (record)
        reviseNoteEdit = AddEdit("@rsc_edit_revise_note", kRevisionOrder, 0, true, "");
    Relayout();
    listView->ScrollToBeginning(false);
    return true;
}

void CRscEdit::AddWarning(int* row) {
    if (!record || record->author == MyUserId())
        return;
    CLCClickText* warning = CLCClickText::create();
    warning->InitText("@rsc_edit_warning", captionFontSize, 0, profile.warningColour,
                      listView->getViewSize().width);
    warning->SetLayoutOrder(0, 0, 0);
    warning->Build();
    listView->AddNode(warning);
    *row = 1;
}

void CRscEdit::AddKpPicker(int row) {
    kpPicker = CLCSelectKP::create();
    kpPicker->editable = true;
    const vqRscSavedNode::Ids saved = vqRscSavedNode::Read(kKpSection);
    const vqRscSavedNode::Ids ids =
        record ? vqRscSavedNode::Ids{record->course, record->book_version, record->node_vol,
                                     record->node_unit, record->node_section}
               : saved;
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        kpPicker->LevelId(level) = ids[static_cast<size_t>(level)];
    kpPicker->Setup(nullptr, captionFontSize, listView->getViewSize().width);
    kpPicker->SetCaption("@lc_kp_title", true, captionFontSize, kCaptionColour);
    kpPicker->SetLayoutOrder(0, row, 0);
    kpPicker->Build();
    listView->AddNode(kpPicker);
}

void CRscEdit::AddShareSwitches(int row, int share) {
    vqRscShareContext context;
    context.share = share;
    context.derived = record && record->root_id != 0;
    context.areaLevel = vqRscPowerAreaLevel(kAppId);
    context.hasSchool = GetSessionDataServices().GetSchoolRecord() != nullptr;
    shareSwitches = CLCSwitchs::create();
    shareSwitches->InitSwitchs(true, listView->getViewSize().width);
    shareSwitches->SetCaption("@rsc_edit_share", true, captionFontSize, kCaptionColour);
    for (const vqRscShareChoice& choice : vqRscShareChoices(context))
        shareSwitches->AddItem(choice.label, choice.selected, choice.value);
    shareLocked = record && record->template_state == kPublished;
    shareSwitches->event.SetHandler(this, event_selector(CRscEdit::OnShareChanging), nullptr);
    shareSwitches->SetLayoutOrder(0, row, 0);
    shareSwitches->Build();
    listView->AddNode(shareSwitches);
}

bool CRscEdit::OnShareChanging(int id, void*, void*, void*) {
    return id == CLCSwitchs::kEventChanging && shareLocked;
}

CLCEdit* CRscEdit::AddEdit(const char* caption, int major, int minor, bool multiLine,
                           const std::string& text) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->frameColor = kEditGround;
    edit->fontSize = captionFontSize;
    edit->height = 1.5f * captionFontSize;
    edit->minHeight = multiLine ? 1.5f * captionFontSize : 0;
    edit->maxHeight = multiLine ? 5 * captionFontSize : 0;
    edit->editFlags = multiLine ? 96 : 65;
    edit->SetCaption(caption, true, captionFontSize, kCaptionColour);
    edit->SetLayoutWidth(listView->getViewSize().width);
    edit->SetPlainText(text);
    edit->event.SetHandler(this, event_selector(CRscEdit::OnEditKey), nullptr);
    edit->SetLayoutOrder(major, minor, 0);
    edit->Build();
    listView->AddNode(edit);
    return edit;
}

void CRscEdit::AddTypeSwitches(int row) {
    CLCText* caption = CLCText::create();
    caption->InitText("@rsc_edit_contenttype", captionFontSize, 0, kTextColour,
                      listView->getViewSize().width);
    caption->SetLayoutOrder(0, row, 0);
    caption->Build();
    listView->AddNode(caption);
    const int mask = typeMask != 0 ? typeMask : limitTypes;
    int chosen = kDefaultKind;
    for (const KindEntry& entry : kKindOrder) {
        if ((limitTypes & entry.type) && (mask & entry.type)) {
            chosen = entry.type;
            break;
        }
    }
    typeSwitches = CLCSwitchs::create();
    typeSwitches->InitSwitchs(true, listView->getViewSize().width);
    for (const KindEntry& entry : kKindOrder) {
        if (limitTypes & entry.type)
            typeSwitches->AddItem(entry.label, entry.type == chosen, entry.type);
    }
    typeSwitches->event.SetHandler(this, event_selector(CRscEdit::OnTypeSwitch), nullptr);
    typeSwitches->SetLayoutOrder(0, row + 1, 0);
    typeSwitches->Build();
    listView->AddNode(typeSwitches);
}

bool CRscEdit::OnTypeSwitch(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ShowSelectedKinds(true);
    return true;
}

bool CRscEdit::CreateKind(int type, int order, vqJson* content) {
    CRscEditTypeBase* kind = MakeRscEditKind(type);
    vqJson* member = content ? content->getObject(RscTypeName(type), false) : nullptr;
    if (!kind || !kind->Init(listView, type, order, member))
        return false;
    if (auto* problem = dynamic_cast<CRscEditProblem*>(kind))
        problem->weikePicker = [this](CRscEditProblem* which) { return OpenWeikePicker(which); };
    kind->retain();
    kinds.push_back(kind);
    kindTypes.push_back(type);
    return true;
}

void CRscEdit::ShowSelectedKinds(bool layout) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        CLCSwitchItemInfo* item = typeSwitches ? typeSwitches->GetItem(static_cast<int>(i)) : nullptr;
        kinds[i]->Show(!typeSwitches || (item && item->selected));
    }
    if (layout)
        Relayout();
}

int CRscEdit::ComputeTypeMask() {
    if (!typeSwitches)
        return limitTypes;
    int mask = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!kinds[i]->IsEmpty())
            mask |= typeSwitches->GetItemValue(static_cast<int>(i));
    }
    return mask;
}

bool CRscEdit::AreSelectedKindsEmpty() {
    return typeMask == 0 || std::all_of(kinds.begin(), kinds.end(), [this](CRscEditTypeBase* kind) {
               return !(typeMask & kind->GetTypeCode()) || kind->IsEmpty();
           });
}

bool CRscEdit::HasPartlyFilledKind() {
    return std::any_of(kinds.begin(), kinds.end(), [this](CRscEditTypeBase* kind) {
        return (typeMask & kind->GetTypeCode()) && !kind->IsEmpty() && kind->HasEmptyPart();
    });
}

void CRscEdit::Relayout() {
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
}

void CRscEdit::ShowMessage(const char* key) {
    ShowTouchClearMsg(key, kMessageText, kMessageGround, nullptr, nullptr);
}

void CRscEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    typeMask = ComputeTypeMask();
    const char* problem = kpPicker->IsEmpty()                                 ? "@test_edit_nokp"
                          : AreSelectedKindsEmpty()                           ? profile.emptyMessage
                          : HasPartlyFilledKind()                             ? "@rsc_edit_content_empty"
                          : reviseNoteEdit && *reviseNoteEdit->GetText() == 0 ? "@rsc_edit_revise_empty"
                                                                              : nullptr;
    if (problem) {
        ShowMessage(problem);
        return;
    }
    StartSave();
}

void CRscEdit::StartSave() {
    auto* uploads = new CUploadFiles();
    for (CRscEditTypeBase* kind : kinds) {
        if ((typeMask & kind->GetTypeCode()) && !kind->AddUploads(uploads)) {
            uploads->release();
            return;
        }
    }
    vqRscSaveChain::Steps steps;
    steps.resourceIds = [this] { return CollectResIds(); };
    steps.revision = [this] { return Revision(); };
    steps.save = [this](vqHttpParams* form) { return FillSaveForm(form); };
    steps.saved = [this](vqJson* reply) { OnSaved(reply); };
    // The chain's steps reach back into this screen: it holds the screen until it ends.
    vqRscSaveChain::create(std::move(steps), this)->Start(uploads);
}

std::vector<std::string> CRscEdit::CollectResIds() {
    std::vector<std::string> ids;
    for (CRscEditTypeBase* kind : kinds) {
        if (typeMask & kind->GetTypeCode())
            kind->CollectResIds(&ids);
    }
    return ids;
}

std::pair<std::string, std::string> CRscEdit::Revision() {
    if (!record)
        return {};
    char key[64];
    std::snprintf(key, sizeof(key), "rsc_his_%d_%d", record->template_id, record->cnt_revise);
    vqJson state;
    record->WriteJson(state);
    const char* note = reviseNoteEdit ? reviseNoteEdit->GetText() : "";
    if (*note)
        state.setString("revise_note", note);
    std::string value;
    state.toString(&value);
    return {key, value};
}

std::string CRscEdit::FillSaveForm(vqHttpParams* form) {
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level) {
        if (kpPicker->LevelId(level) >= 0)
            form->addInt(kPathFields[level], kpPicker->LevelId(level));
    }
    form->addInt("template_type", typeMask | profile.typeFlag);
    form->addInt("template_sub_type", 0);
    form->add("title", titleEdit->GetText());
    const int selected = shareSwitches->GetSelectedIndex();
    sentShare = shareSwitches->GetItemCount() == 0 ? 0 : shareSwitches->GetItemValue(std::max(selected, 0));
    form->addInt("tag_open", sentShare);
    vqJson content;
    vqJson summary;
    videoId.clear();
    bool videoTaken = false;
    for (CRscEditTypeBase* kind : kinds) {
        if (!(typeMask & kind->GetTypeCode()))
            continue;
        kind->SaveToJson(&content, RscTypeName(kind->GetTypeCode()));
        CLCVideo* video = videoTaken ? nullptr : kind->GetVideoControl();
        if (video) {
            video->SaveToJson(&summary, "video");
            videoId = video->rsc;
            form->add("video_id", videoId.c_str());
            videoTaken = true;
        }
    }
    AddSummaryFields(&summary);
    summary.toString(&summaryText);
    form->add("summary", summaryText.c_str());
    if (*noteEdit->GetText())
        content.setString("note", noteEdit->GetText());
    content.toString(&contentText);
    form->add("content", contentText.c_str());
    if (!record)
        return "/rest/hwtemplate/addtemplate.ashx";
    form->addInt("node_id", record->node_id);
    return "/rest/hwtemplate/modifytemplate.ashx?template_id=" + std::to_string(record->template_id);
}

void CRscEdit::OnSaved(vqJson*) {
    if (forceUpdate)
        *forceUpdate = true;
    vqRscSavedNode::Ids ids;
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        ids[static_cast<size_t>(level)] = kpPicker->LevelId(level);
    if (!record)
        vqRscSavedNode::Write(kKpSection, ids);
    const char* message = record ? profile.modifiedMessage : profile.addedMessage;
    if (record) {
        record->course = ids[0];
        record->book_version = ids[1];
        record->node_vol = ids[2];
        record->node_unit = ids[3];
        record->node_section = ids[4];
        record->template_type = typeMask | profile.typeFlag;
        record->template_sub_type = 0;
        record->title = titleEdit->GetText();
        record->note = noteEdit->GetText();
        // What was sent, so that the list and a later modification start from it.
        record->tag_open = sentShare;
        record->video_id = videoId;
        record->summary = summaryText;
        record->content = contentText;
        record->content_full.clear();
        record->cnt_revise += 1;
        record->revise_user_id = MyUserId();
        record->NormalizeContent();
        UpdateRecord();
        record->changed = true;
        if (forceUpdate)
            *forceUpdate = false;
    }
    std::string text;
    FormatMsgString(&text, message, GetRscString(profile.nameWord, ""));
    ShowTouchClearMsg(text.c_str(), kMessageText, kMessageGround, this,
                      event_selector(CRscEdit::OnSuccessClosed));
}

bool CRscEdit::OnSuccessClosed(int id, void* p1, void* p2, void* userData) {
    return OnCloseCallback(id, static_cast<CCObject*>(p1), static_cast<CCObject*>(p2),
                           static_cast<CCObject*>(userData));
}

void CRscEdit::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    typeMask = ComputeTypeMask();
    if (AreSelectedKindsEmpty()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    GetDialogServices().ShowMessageBoxFor(
        "@msg_abortrsc", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CRscEdit::OnAbortAnswer));
}

void CRscEdit::OnAbortAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

bool CRscEdit::OnEditKey(int id, void* p1, void*, void*) {
    if (id == kEditBlur)
        return true;
    if (id != kReturnKey)
        return false;
    CLCEdit* from = static_cast<CLCEdit*>(p1);
    CLCEdit* next = from == titleEdit  ? noteEdit
                    : from == noteEdit ? (reviseNoteEdit ? reviseNoteEdit : titleEdit)
                                       : nullptr;
    if (next)
        next->Focus();
    return next != nullptr;
}

bool CRscEdit::OpenWeikePicker(CRscEditProblem* kind) {
    SetGlobalParam("RscSpecialType", GlobalParamInt(0x200));
    SetGlobalParam("RscLimitType", GlobalParamInt(0x200));
    SetGlobalParam("SelectRsc", GlobalParamInt(1));
    const bool opened = PushOlderRscScreen(vqOlderRscScreens::Get().centre);
    for (const char* name : {"RscSpecialType", "RscLimitType", "SelectRsc"})
        RemoveGlobalParam(name);
    if (opened)
        pickerKind = kind;
    return opened;
}

void CRscEdit::TakePickedResource() {
    CRscEditProblem* kind = pickerKind;
    pickerKind = nullptr;
    auto* picked = kind ? static_cast<CRscInfo*>(GetGlobalParam("SelectedRsc")) : nullptr;
    if (!picked)
        return;
    RemoveGlobalParam("SelectedRsc");
    if (!picked->title.empty() && *titleEdit->GetText() == 0)
        titleEdit->SetPlainText(picked->title);
    kind->LoadFromResource(picked);
    picked->release();
    Relayout();
}
