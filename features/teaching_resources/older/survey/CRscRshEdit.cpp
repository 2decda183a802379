#include "features/teaching_resources/older/survey/CRscRshEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSurveyQuestionServices.h"
#include "app/public/vqUploadWaitingBox.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "features/teaching_resources/older/vqRscReviewer.h"
#include "features/teaching_resources/older/vqRscScreenGround.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kTapped = 2001;
constexpr int kReturnKey = 102;
constexpr int kEditBlur = 105;
constexpr int kOkButton = 1000;
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kEditGround = {245, 245, 245};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr const char* kLevelFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float FontSize() {
    return 35 * Scale();
}

CVQHttpClient* ApiClient() {
    vqApiSvr* api = vqApp::GetApiSvr();
    return api ? api->GetApiSocket() : nullptr;
}

std::string PlainText(CLCEdit* edit) {
    const char* text = edit->GetText();
    return text ? text : "";
}

}  // namespace

CRscRshEdit* CRscRshEdit::create() {
    auto* screen = new CRscRshEdit();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRscRshEdit::scene() {
    CRscRshEdit* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

CRscRshEdit::~CRscRshEdit() {
    vqApp::CancelRequestsOf(this);
    // The picker remembered its choice in the user's settings.
    GetSettingsDocumentServices().SaveUserSettingsDocument();
    DropUploads();
    CC_SAFE_RELEASE(questions);
    CC_SAFE_RELEASE(addButton);
    CC_SAFE_RELEASE(nodePicker);
    CC_SAFE_RELEASE(gradeSwitch);
    CC_SAFE_RELEASE(record);
}

bool CRscRshEdit::init() {
    isAdmin = IsRscReviewer();
    auto* edited = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    if (edited && edited->template_type != kType)
        return false;
    record = edited;
    CC_SAFE_RETAIN(record);
    buttonOrder = {kSend};
    if (!CCommonScene::init())
        return false;
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!forceUpdate)
        return false;
    SetTitle(GetRscString("@rsh_edit", ""));
    listView = CListView::create();
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 2 * Scale()))
        return false;
    listView->setPosition(mainPosition);
    AddRscScreenGround(this, mainPosition, mainSize);
    addChild(listView, kListZOrder);
    questions = GetSurveyQuestionServices().CreateQuestionList(listView, kFirstQuestionGroup);
    CC_SAFE_RETAIN(questions);
    return true;
}

void CRscRshEdit::onEnter() {
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (built)
        return;
    built = true;
    BuildForm();
}

void CRscRshEdit::BuildForm() {
    AddNodePicker();
    gradeSwitch = vqRscGradeSwitch::Create(record ? record->grade_code : 0, FontSize(), mainSize.width);
    gradeSwitch->retain();
    gradeSwitch->SetLayoutOrder(0, 1, 0);
    gradeSwitch->Build();
    listView->AddNode(gradeSwitch);
    titleEdit = AddEdit("@test_edit_name", 2, false, 65);
    noteEdit = AddEdit("@test_edit_note", 3, true, 96);
    keywordEdit = AddEdit("@rsc_edit_keywords", 4, false, 65);
    addButton = CLCButton::create();
    addButton->retain();
    addButton->InitButton(GetRscString("@rsh_edit_add", ""), FontSize(), mainSize.width);
    addButton->gap = addButton->borderGap = addButton->lrBorderGap = 40 * Scale();
    addButton->SetLayoutOrder(kAddButtonGroup, 0, 0);
    addButton->event.SetHandler(this, event_selector(CRscRshEdit::OnAddQuestionClicked), nullptr);
    addButton->Build();
    listView->AddNode(addButton);
    if (record)
        LoadRecord();
    if (questions)
        questions->onChanged = [this] { PlaceAddButton(); };
    PlaceAddButton();
    listView->ScrollToBeginning(false);
}

void CRscRshEdit::AddNodePicker() {
    nodePicker = CLCSelectKPExt::create();
    nodePicker->retain();
    nodePicker->editable = true;
    nodePicker->manage = isAdmin;
    nodePicker->courseId = kCategoryCourse;
    const bool fromRecord = record && record->course >= kFirstCategoryCourse;
    nodePicker->Setup(fromRecord ? nullptr : kKpSection, FontSize(), mainSize.width);
    if (fromRecord) {
        nodePicker->versionId = record->book_version;
        nodePicker->volumeId = record->node_vol;
        nodePicker->chapterId = record->node_unit;
        nodePicker->sectionId = record->node_section;
    }
    nodePicker->SetLayoutOrder(0, 0, 0);
    nodePicker->Build();
    listView->AddNode(nodePicker);
}

CLCEdit* CRscRshEdit::AddEdit(const char* caption, int position, bool multiLine, int flags) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->frameColor = kEditGround;
    edit->fontSize = FontSize();
    edit->height = (multiLine ? 3 : 2) * FontSize();
    edit->minHeight = multiLine ? 3 * FontSize() : 0;
    edit->maxHeight = multiLine ? 5 * FontSize() : 0;
    edit->editFlags = flags;
    if (!multiLine)
        edit->SetMaxTextCount(kMaxTextCount);
    edit->SetCaption(caption, true, FontSize(), kCaptionColour);
    edit->SetLayoutWidth(mainSize.width);
    edit->event.SetHandler(this, event_selector(CRscRshEdit::OnEditKey), nullptr);
    edit->SetLayoutOrder(0, position, 0);
    edit->Build();
    listView->AddNode(edit);
    return edit;
}

void CRscRshEdit::LoadRecord() {
    vqJson content;
    const bool parsed = content.parse(record->content.c_str());
    const std::string note = record->note.empty() && parsed ? content.getString("note", "") : record->note;
    for (const auto& [edit, text] : {std::pair{titleEdit, record->title}, std::pair{noteEdit, note},
                                     std::pair{keywordEdit, record->key_word}}) {
        if (!text.empty())
            edit->SetPlainText(text);
    }
    std::vector<vqJsonNode*>* list = parsed && questions ? content.getArray("list") : nullptr;
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
        if (vqJson* question = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr)
            questions->AddRecord(question);
    }
}

void CRscRshEdit::PlaceAddButton() {
    if (!addButton)
        return;
    const int last = questions ? questions->LastGroup() : 0;
    addButton->SetLayoutOrder(std::max(kAddButtonGroup, last + 1), 0, 0);
    Relayout();
}

void CRscRshEdit::Relayout() {
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
}

bool CRscRshEdit::OnAddQuestionClicked(int id, void*, void*, void*) {
    if (id != kTapped && id != CLCBase::kEventClick)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const auto& [kind, key] : GetSurveyQuestionServices().Kinds())
        menu->AddLabel(key.c_str(), kind);
    menu->SetHandlerRetained(this, event_selector(CRscRshEdit::OnQuestionKindChosen), nullptr);
    menu->Show(addButton, kMenuFill, 255);
    return true;
}

bool CRscRshEdit::OnQuestionKindChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const auto kinds = GetSurveyQuestionServices().Kinds();
    if (id != CNodeSelect::kChosen || !menu || !questions || menu->GetSelectedIndex() < 0 ||
        menu->GetSelectedIndex() >= static_cast<int>(kinds.size()))
        return true;
    if (questions->AddOfKind(kinds[static_cast<size_t>(menu->GetSelectedIndex())].first))
        listView->ScrollToEnd(false);
    return true;
}

bool CRscRshEdit::OnEditKey(int id, void* p1, void*, void*) {
    if (id == kEditBlur)
        return true;
    if (id != kReturnKey)
        return false;
    auto* from = static_cast<CLCEdit*>(p1);
    CLCEdit* next = from == titleEdit     ? keywordEdit
                    : from == keywordEdit ? noteEdit
                    : from == noteEdit    ? titleEdit
                                          : nullptr;
    if (next)
        next->Focus();
    return next != nullptr;
}

void CRscRshEdit::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    if (!questions || questions->AllIncomplete()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    ShowTouchClearMsgBox(GetMsgString("@msg_abortresearch"), CTouchClearMsg::kOk | CTouchClearMsg::kCancel,
                         this, event_selector(CRscRshEdit::OnAbortAnswer), kWhite, kTeal);
}

bool CRscRshEdit::OnAbortAnswer(int id, void*, void*, void*) {
    if (id == kOkButton)
        CCDirector::sharedDirector()->popScene();
    return true;
}

const char* CRscRshEdit::CheckForm() {
    int grades = 0;
    if (nodePicker->versionId <= 0)
        return "@rsh_edit_nokpext";
    if (PlainText(titleEdit).empty())
        return "@rsh_edit_noname";
    if (!vqRscGradeSwitch::ReadMask(gradeSwitch, &grades))
        return "@rsc_edit_nograde";
    if (questions && questions->AnyIncomplete())
        return "@error_emptyrsh_content";
    return nullptr;
}

void CRscRshEdit::ShowMessage(const char* key) {
    ShowTouchClearMsg(GetMsgString(key), kWhite, kTeal, nullptr, nullptr);
}

void CRscRshEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    if (const char* problem = CheckForm()) {
        ShowMessage(problem);
        return;
    }
    DropUploads();
    uploads = new CUploadFiles();
    if (questions && !questions->AddUploads(uploads)) {
        DropUploads();
        ShowMessage("@msg_uploadingrscfail");
        return;
    }
    if (uploads->Tasks().empty()) {
        Save();
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(CRscRshEdit::OnUploadState), nullptr, true);
    uploads->StartAll();
}

void CRscRshEdit::DropUploads() {
    if (!uploads)
        return;
    uploads->CancelAll();
    uploads->release();
    uploads = nullptr;
}

void CRscRshEdit::OnUploadState(int state, void*) {
    if (state == vqUploadWaitingBox::kCancelled && uploads) {
        uploads->CancelAll();
    } else if (state == vqUploadWaitingBox::kFailed) {
        GetDialogServices().HideWaitingBox();
        ShowMessage("@msg_uploadingrscfail");
    } else if (state == vqUploadWaitingBox::kFinished) {
        GetDialogServices().HideWaitingBox();
        Save();
    }
}

std::string CRscRshEdit::ContentText() const {
    vqJson content;
    const std::string note = PlainText(noteEdit);
    if (!note.empty())
        content.setStdString("note", note);
    if (!questions || questions->WriteRecords(&content, "list") == 0)
        content.setEmptyArray("list");
    std::string text;
    content.toString(&text);
    return text;
}

void CRscRshEdit::FillForm(vqHttpParams* form, int gradeCode, const std::string& content) const {
    form->addInt("grade_code", gradeCode);
    for (int level = CLCSelectKPBase::kCourse; level <= CLCSelectKPBase::kSection; ++level) {
        if (nodePicker->LevelId(level) >= 0)
            form->addInt(kLevelFields[level], nodePicker->LevelId(level));
    }
    form->addInt("template_type", kType);
    form->addInt("template_sub_type", 0);
    form->add("title", PlainText(titleEdit).c_str());
    if (!PlainText(keywordEdit).empty())
        form->add("key_word", PlainText(keywordEdit).c_str());
    form->add("summary", "");
    form->add("content", content.c_str());
    vqJson parsed;
    parsed.parse(content.c_str());
    const std::vector<vqJsonNode*>* list = parsed.getArray("list");
    if (list && !list->empty())
        form->addInt("problem_cnt", static_cast<int>(list->size()));
    if (record)
        form->addInt("node_id", record->node_id);
}

bool CRscRshEdit::Save() {
    CVQHttpClient* client = ApiClient();
    if (!client || !vqRscGradeSwitch::ReadMask(gradeSwitch, &sentGrades))
        return false;
    sentContent = ContentText();
    vqHttpParams form;
    FillForm(&form, sentGrades, sentContent);
    const std::string url =
        record ? std::string(kModifyPath) + "?template_id=" + std::to_string(record->template_id) : kAddPath;
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(CRscRshEdit::OnSaveReply), nullptr, true,
                          &form))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CRscRshEdit::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    *forceUpdate = 1;
    if (record)
        UpdateRecord(sentGrades);
    const char* key = record ? "@rsh_modify_success" : "@rsh_edit_success";
    if (!ShowTouchClearMsg(GetMsgString(key), kWhite, kTeal, this,
                           event_selector(CRscRshEdit::OnSavedClosed)))
        OnSavedClosed(0, nullptr, nullptr, nullptr);
}

void CRscRshEdit::UpdateRecord(int gradeCode) {
    record->grade_code = gradeCode;
    record->course = nodePicker->LevelId(CLCSelectKPBase::kCourse);
    record->book_version = nodePicker->LevelId(CLCSelectKPBase::kVersion);
    record->node_vol = nodePicker->LevelId(CLCSelectKPBase::kVolume);
    record->node_unit = nodePicker->LevelId(CLCSelectKPBase::kChapter);
    record->node_section = nodePicker->LevelId(CLCSelectKPBase::kSection);
    record->template_sub_type = 0;
    record->title = PlainText(titleEdit);
    record->key_word = PlainText(keywordEdit);
    record->note = PlainText(noteEdit);
    record->content = sentContent;
    record->changed = true;
}

bool CRscRshEdit::OnSavedClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}
