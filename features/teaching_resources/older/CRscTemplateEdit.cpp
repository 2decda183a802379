/*
 * Runs the shared part of a template form, while a derived editor supplies the fields, the checks
 * and the files through virtual hooks. init takes the record and the opener's flag, and the first
 * onEnter has the form built. A send then passes through CheckForm, AddUploads, the upload batch
 * and Submit, and FillForm is asked for its fields only once the uploads are finished or there
 * were none. The reply sets the opener's flag, calls Saved and closes the screen after a message.
 * Whether record is null decides between adding and modifying all along this path.
 */
#include "features/teaching_resources/older/CRscTemplateEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqUploadWaitingBox.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/older/CRscInfo.h"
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
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kReturnKey = 102;
constexpr int kEditBlur = 105;
constexpr int kOkButton = 1000;
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kEditGround = {245, 245, 245};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};

}  // namespace

float CRscTemplateEdit::Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float CRscTemplateEdit::FontSize() {
    return 35 * Scale();
}

CRscTemplateEdit::~CRscTemplateEdit() {
    // Pending replies name this object as their target, so they are cancelled before its members
    // are released.
    vqApp::CancelRequestsOf(this);
    // The pickers remembered their choices in the user's settings.
    GetSettingsDocumentServices().SaveUserSettingsDocument();
    // An unfinished batch reports to OnUploadState on this object, so it must be cancelled as well
    // as released.
    DropUploads();
    CC_SAFE_RELEASE(addButton);
    CC_SAFE_RELEASE(record);
}

bool CRscTemplateEdit::init() {
    auto* edited = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    // A record of another template type is refused before it is stored. A null record passes, and
    // the editor then adds a new template.
    if (edited && edited->template_type != type)
        return false;
    record = edited;
    // Retained before the next steps that can fail, so the release in the destructor is balanced
    // even when init returns false.
    CC_SAFE_RETAIN(record);
    if (!CCommonScene::init())
        return false;
    // The flag belongs to the opener and is only borrowed. It must outlive this screen, because
    // OnSaveReply writes through it.
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!forceUpdate)
        return false;
    SetTitle(GetRscString(texts.title, ""));
    listView = CListView::create();
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 2 * Scale()))
        return false;
    listView->setPosition(mainPosition);
    AddRscScreenGround(this, mainPosition, mainSize);
    addChild(listView, kListZOrder);
    return true;
}

void CRscTemplateEdit::onEnter() {
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    // onEnter runs again when a scene pushed over this one is popped. The current list is set each
    // time, but the form is built once, which keeps what the user has typed.
    if (entered)
        return;
    entered = true;
    StartForm();
}

CLCEdit* CRscTemplateEdit::AddEdit(const char* caption, int position, bool multiLine, int maxCount) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->frameColor = kEditGround;
    edit->fontSize = FontSize();
    // With a scale of 1 the font size is 35, so a multi-line edit starts 105 high and is bounded
    // by 105 and 175, while a single-line one is 70 high with both bounds left at 0.
    edit->height = (multiLine ? 3 : 2) * FontSize();
    edit->minHeight = multiLine ? 3 * FontSize() : 0;
    edit->maxHeight = multiLine ? 5 * FontSize() : 0;
    edit->editFlags = multiLine ? 96 : 65;
    if (maxCount > 0)
        edit->SetMaxTextCount(maxCount);
    edit->SetCaption(caption, true, FontSize(), kCaptionColour);
    edit->SetLayoutWidth(mainSize.width);
    edit->event.SetHandler(this, event_selector(CRscTemplateEdit::OnEditKey), nullptr);
    edit->SetLayoutOrder(0, position, 0);
    edit->Build();
    listView->AddNode(edit);
    return edit;
}

void CRscTemplateEdit::AddAddButton(const char* text, SEL_EventHandler handler) {
    addButton = CLCButton::create();
    addButton->retain();
    addButton->InitButton(GetRscString(text, ""), FontSize(), mainSize.width);
    addButton->gap = addButton->borderGap = addButton->lrBorderGap = 40 * Scale();
    addButton->SetLayoutOrder(kAddButtonGroup, 0, 0);
    addButton->event.SetHandler(this, handler, nullptr);
    addButton->Build();
    listView->AddNode(addButton);
}

void CRscTemplateEdit::PlaceAddButton(int lastGroup) {
    if (!addButton)
        return;
    // The button keeps group 1001 until the content reaches it: a last group of 3 gives 1001,
    // while 1001 gives 1002. Only the sort key changes here, so the list has to be sorted again by
    // Relayout.
    addButton->SetLayoutOrder(std::max(kAddButtonGroup, lastGroup + 1), 0, 0);
    Relayout();
}

void CRscTemplateEdit::Relayout() {
    // Cells are added in any order and take their place from SetLayoutOrder, so the sort has to
    // come before the layout.
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
}

bool CRscTemplateEdit::OnEditKey(int id, void* p1, void*, void*) {
    if (id == kEditBlur)
        return true;
    if (id != kReturnKey)
        return false;
    auto* from = static_cast<CLCEdit*>(p1);
    // The return key moves the focus in a ring: title, keyword, note, then title again. From any
    // other edit there is no next one, and the event is reported as not handled.
    CLCEdit* next = from == titleEdit     ? keywordEdit
                    : from == keywordEdit ? noteEdit
                    : from == noteEdit    ? titleEdit
                                          : nullptr;
    if (next)
        next->Focus();
    return next != nullptr;
}

void CRscTemplateEdit::ShowMessage(const char* key) {
    ShowTouchClearMsg(GetMsgString(key), kWhite, kTeal, nullptr, nullptr);
}

void CRscTemplateEdit::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    if (HasNothingToLose()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    ShowTouchClearMsgBox(GetMsgString(texts.abort), CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                         event_selector(CRscTemplateEdit::OnAbortAnswer), kWhite, kTeal);
}

bool CRscTemplateEdit::OnAbortAnswer(int id, void*, void*, void*) {
    // Only the OK id leaves the screen; any other answer keeps the form as it is.
    if (id == kOkButton)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void CRscTemplateEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    if (const char* problem = CheckForm()) {
        ShowMessage(problem);
        return;
    }
    // Each send starts with a fresh batch. The one from an earlier attempt is kept until here or
    // the destructor, and uploads holds the single reference made by new.
    DropUploads();
    uploads = new CUploadFiles();
    const Queueing queued = AddUploads(uploads);
    if (queued != Queueing::kQueued) {
        // Files queued before the one that failed are dropped too, so a partial batch is never
        // started.
        DropUploads();
        // A control that refused its own file has already said why.
        if (queued == Queueing::kFailed)
            ShowMessage("@msg_uploadingrscfail");
        return;
    }
    // With no files to upload there is no batch to wait for, so the form is posted at once.
    if (uploads->Tasks().empty()) {
        Submit();
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(CRscTemplateEdit::OnUploadState), nullptr, true);
    uploads->StartAll();
}

void CRscTemplateEdit::DropUploads() {
    if (!uploads)
        return;
    uploads->CancelAll();
    uploads->release();
    uploads = nullptr;
}

void CRscTemplateEdit::OnUploadState(int state, void*) {
    if (state == vqUploadWaitingBox::kCancelled && uploads) {
        uploads->CancelAll();
    } else if (state == vqUploadWaitingBox::kFailed) {
        GetDialogServices().HideWaitingBox();
        ShowMessage("@msg_uploadingrscfail");
    } else if (state == vqUploadWaitingBox::kFinished) {
        GetDialogServices().HideWaitingBox();
        Submit();
    }
}

bool CRscTemplateEdit::Submit() {
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    vqHttpParams form;
    if (!client || !FillForm(&form))
        return false;
    // A modified template is named by template_id in the URL and also sends its node_id as a
    // field; a new one has neither here.
    if (record)
        form.addInt("node_id", record->node_id);
    const std::string url =
        record ? "/rest/hwtemplate/modifytemplate.ashx?template_id=" + std::to_string(record->template_id)
               : std::string("/rest/hwtemplate/addtemplate.ashx");
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(CRscTemplateEdit::OnSaveReply), nullptr,
                          true, &form))
        return false;
    // Shown only once the request has gone out, since OnSaveReply is what hides it.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void CRscTemplateEdit::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    *forceUpdate = 1;
    // Runs only after the reply has passed the check, so a failed save leaves the record untouched
    // and the form open for another try.
    Saved();
    if (record)
        record->changed = true;
    const char* key = record ? texts.modified : texts.added;
    // If the message cannot be shown, its close event will not come, so the handler is called
    // directly and the screen still closes.
    if (!ShowTouchClearMsg(GetMsgString(key), kWhite, kTeal, this,
                           event_selector(CRscTemplateEdit::OnSavedClosed)))
        OnSavedClosed(0, nullptr, nullptr, nullptr);
}

bool CRscTemplateEdit::OnSavedClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

CLCSelectKPExt* CRscTemplateEdit::MakeCategoryPicker(int courseId) const {
    // A record's own category is used only from course 10010000 up; with 10009999, or without a
    // record, the picker is set up from the settings section instead.
    const bool fromRecord = record && record->course >= kCategoryThreshold;
    CLCSelectKPExt* picker = CLCSelectKPExt::create();
    // The caller receives this reference and has to release it.
    picker->retain();
    picker->editable = true;
    picker->manage = IsRscReviewer();
    picker->courseId = courseId;
    picker->Setup(fromRecord ? nullptr : kKpExtSection, FontSize(), mainSize.width);
    if (fromRecord) {
        picker->versionId = record->book_version;
        picker->volumeId = record->node_vol;
        picker->chapterId = record->node_unit;
        picker->sectionId = record->node_section;
    }
    return picker;
}
