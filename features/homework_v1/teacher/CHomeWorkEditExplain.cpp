/*
 * Lets a teacher write an explanation for one homework item as text, pictures with voice, voice or
 * a list of images, and sends it to the server. The homework and the item come from named global
 * values, and the content is built on the first enter. Sending goes through up to three steps:
 * files of the chosen editors are uploaded, the editors are saved to JSON and posted, and the
 * reply stores the sent text in the item. Four editors exist for the whole life of the screen, but
 * only the chosen kinds are in the list.
 */
#include "features/homework_v1/teacher/CHomeWorkEditExplain.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCTitle.h"

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
// An index into kKindTitles and Editor; this kind is ticked and shown when the screen opens.
constexpr int kVoiceKind = 2;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kRed = {255, 0, 0};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kTypeGround = {215, 245, 215};
// The order must match the array in Editor, because a switch's position is used directly as the
// editor's kind.
const char* const kKindTitles[CHomeWorkEditExplain::kKinds] = {"@lc_uploadtype_text", "@lc_uploadtype_image",
                                                                "@lc_uploadtype_voice", "@lc_uploadtype_imagelist"};

}  // namespace

CCScene* CHomeWorkEditExplain::scene() {
    CHomeWorkEditExplain* editor = create();
    return editor ? SceneHolding(editor) : nullptr;
}

CHomeWorkEditExplain::~CHomeWorkEditExplain() {
    // Requests name this scene as their target, so they are cancelled before anything they would
    // use is released.
    vqApp::CancelRequestsOf(this);
    vqApp::SaveUserSettings();
    vqDropUploadBatch(&uploader, true);
    // Another screen may have published its own list by now, and that entry has to stay.
    if (GetGlobalParam("curlistview") == listView)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(textEdit);
    CC_SAFE_RELEASE(voiceImage);
    CC_SAFE_RELEASE(voice);
    CC_SAFE_RELEASE(imageList);
    CC_SAFE_RELEASE(item);
    CC_SAFE_RELEASE(homework);
}

// Fails when either the homework or the item is not published. Both are retained, so they outlive
// a change of the globals, and the destructor also copes with an init that stopped halfway because
// unset members are null.
bool CHomeWorkEditExplain::init() {
    auto* record = static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    auto* edited = static_cast<CHWItemInfo*>(GetGlobalParam("ItemInfo"));
    if (record == nullptr || edited == nullptr)
        return false;
    homework = record;
    homework->retain();
    item = edited;
    item->retain();
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@hw_explain_title", ""));
    const float scale = GetScreenStateServices().GetDesignScale();
    listView = CListView::create();
    if (listView == nullptr ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, static_cast<int>(2 * scale)))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

// Publishes the list's rectangle in world coordinates as the global touch area.
void CHomeWorkEditExplain::UpdateContentRect() {
    const CCPoint origin = listView->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, listView->getViewSize().width, listView->getViewSize().height);
    g_touchAreaEnabled = true;
}

void CHomeWorkEditExplain::onEnter() {
    // Read before the base onEnter runs; the content must be built once only, or returning to the
    // screen would lose what was typed.
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", listView);
    CCommonScene::onEnter();
    if (first)
        BuildContent();
}

// Gives null for a kind out of range, and also for a valid kind until BuildContent has created the
// editors.
CLCBase* CHomeWorkEditExplain::Editor(int kind) const {
    CLCBase* const editors[kKinds] = {textEdit, voiceImage, voice, imageList};
    return kind >= 0 && kind < kKinds ? editors[kind] : nullptr;
}

bool CHomeWorkEditExplain::IsChosen(int kind) const {
    return kindSwitch != nullptr && kindSwitch->GetItem(kind) != nullptr && kindSwitch->GetItem(kind)->selected;
}

// Having a parent is what counts as being shown, so no separate flag has to be kept in step with
// the list.
bool CHomeWorkEditExplain::InList(CLCBase* editor) const {
    return editor != nullptr && editor->getParent() != nullptr;
}

// Builds the item's own rows first and then the type title, the switches and the editors, with row
// and order numbers running on from the item's. All controls are collected before they are built
// and added, and the list is sorted and laid out once at the end.
void CHomeWorkEditExplain::BuildContent() {
    const float font = 35 * GetScreenStateServices().GetDesignScale();
    int rowId = 0;
    int nextOrder = 0;
    CCArray* controls = CCArray::create();
    item->fontSize = font;
    item->AddContentRows(controls, &rowId, &nextOrder, CHWItemInfo::kShowContent);
    // Hidden editors get a number too, which fixes their place. If the item's rows end with
    // nextOrder at 5, the title takes 5, the switches 6 and the editors 7 to 10, so pictures
    // ticked later sort in at 8, ahead of the voice editor at 9.
    auto place = [&](CLCBase* control, bool shown) {
        control->layoutOrder = rowId;
        control->layoutSubOrder = nextOrder++;
        if (shown)
            controls->addObject(control);
    };
    CLCTitle* type = CLCTitle::create();
    type->layerColor = kTypeGround;
    type->InitText("", font, 0, kText, mainSize.width);
    type->SetTitle("@hw_explain_type", mainSize.width);
    place(type, true);
    kindSwitch = CLCSwitchs::create();
    kindSwitch->fontSize = font;
    kindSwitch->InitSwitchs(false, mainSize.width);
    kindSwitch->SetTextColor(kRed);
    for (int kind = 0; kind < kKinds; ++kind)
        kindSwitch->AddItem(kKindTitles[kind], kind == kVoiceKind, kind);
    kindSwitch->event.SetHandler(this, event_selector(CHomeWorkEditExplain::OnKindChanged), nullptr);
    place(kindSwitch, true);
    textEdit = CLCEdit::create();
    textEdit->fontSize = font;
    textEdit->minHeight = 3 * font;
    textEdit->maxHeight = 8 * font;
    textEdit->InitWithContent(nullptr, mainSize.width);
    voiceImage = CLCVoiceImage::create();
    voice = CLCVoice::create();
    imageList = CLCImageList::create();
    for (int kind = 0; kind < kKinds; ++kind) {
        CLCBase* editor = Editor(kind);
        // The scene needs its own reference: three of the editors start outside the list, and
        // unticking a kind takes its editor out again. What was entered therefore survives until
        // the kind is ticked once more.
        editor->retain();
        editor->editable = true;
        // The text editor already got its width in InitWithContent; the image list, the last kind,
        // is given 0.
        if (kind != 0)
            editor->SetLayoutWidth(kind == kKinds - 1 ? 0 : mainSize.width);
        place(editor, kind == kVoiceKind);
    }
    for (CCObject* object : *controls) {
        auto* control = static_cast<CLCBase*>(object);
        control->Build();
        listView->AddNode(control);
    }
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

// Brings the list in line with the switches by comparing each kind's tick with its presence, so
// calling it twice changes nothing more. Adding puts an editor at the end, and the sort then moves
// it to its fixed place.
bool CHomeWorkEditExplain::OnKindChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    for (int kind = 0; kind < kKinds; ++kind) {
        CLCBase* editor = Editor(kind);
        if (IsChosen(kind) && !InList(editor)) {
            editor->Build();
            listView->AddNode(editor);
        } else if (!IsChosen(kind) && InList(editor)) {
            listView->RemoveNode(editor);
        }
    }
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
    return true;
}

// An unticked editor may still hold content; it does not count here.
bool CHomeWorkEditExplain::IsExplainEmpty() {
    for (int kind = 0; kind < kKinds; ++kind)
        if (IsChosen(kind) && Editor(kind) != nullptr && !Editor(kind)->IsEmpty())
            return false;
    return true;
}

// Starts a submission. The active editor is detached before any content is read, and the batch of
// an earlier attempt is dropped before a new one is created. Without files to upload the
// explanation is posted at once; otherwise OnUploadEvent carries on.
void CHomeWorkEditExplain::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || kindSwitch == nullptr)
        return;
    vqDetachActiveEditor();
    if (IsExplainEmpty()) {
        ShowTouchClearMsg(GetRscString("@error_emptyhwexplain", ""), kWhite, kTeal, nullptr, nullptr);
        return;
    }
    vqDropUploadBatch(&uploader, true);
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    uploader = uploads.CreateBatch();
    for (int kind = 0; kind < kKinds; ++kind)
        if (IsChosen(kind) && !Editor(kind)->IsEmpty() && uploader != nullptr)
            Editor(kind)->AddUploadFiles(uploader);
    if (uploader == nullptr || uploads.GetFileCount(uploader) == 0) {
        vqDropUploadBatch(&uploader, false);
        Submit();
        return;
    }
    uploads.StartWithWaitingBox(uploader, this, static_cast<SEL_vqUploadStep>(&CHomeWorkEditExplain::OnUploadEvent));
}

// Step 2 reports a failed upload and leaves the content in place for another try; step 3 goes on
// to post. Neither drops the batch, which stays until the next send or the destructor.
void CHomeWorkEditExplain::OnUploadEvent(int step, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    switch (step) {
        case 0:
            vqDropUploadBatch(&uploader, true);
            break;
        case 2:
            if (dialogs.IsWaitingBoxShown())
                dialogs.HideWaitingBox();
            ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail", ""), CTouchClearMsg::kOk, nullptr, nullptr,
                                 kWhite, kTeal);
            break;
        case 3:
            if (dialogs.IsWaitingBoxShown())
                dialogs.HideWaitingBox();
            // The editors now name their uploaded objects, never a file of this computer.
            Submit();
            break;
        default:
            break;
    }
}

// Posts the shown, non-empty editors as a JSON list in order of kind, and returns false when
// nothing was sent. True only means that the request went out; the outcome arrives in
// OnSubmitReply.
bool CHomeWorkEditExplain::Submit() {
    vqJson explain;
    explain.setEmptyArray("list");
    for (int kind = 0; kind < kKinds; ++kind) {
        CLCBase* editor = Editor(kind);
        if (!InList(editor) || editor->IsEmpty())
            continue;
        auto* saved = new vqJson();
        // A saved object goes into the list; one that could not be saved is still owned here and
        // is deleted.
        if (editor->SaveToJson(saved, nullptr))
            explain.appendObjectToArray("list", saved, true);
        else
            delete saved;
    }
    std::vector<vqJsonNode*>* list = explain.getArray("list");
    CVQHttpClient* client = vqApp::GetApiClient();
    if (list == nullptr || list->empty() || client == nullptr)
        return false;
    std::string text;
    explain.toString(&text);
    vqHttpParams params;
    params.add("explain", text.c_str());
    const std::string url = "/hw2/update_item_explain.ashx?hw_id=" +
                            vq_url_encode_component(item->hw_id.empty() ? homework->hw_id : item->hw_id) +
                            "&item_id=" + std::to_string(item->item_id);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(CHomeWorkEditExplain::OnSubmitReply), nullptr, true,
                          &params)) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    // Kept until the reply, because the editors can change meanwhile and the item must receive
    // exactly what was posted.
    sentExplain = text;
    return true;
}

void CHomeWorkEditExplain::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // The server has it now: the item and the views below take it even when the message is never closed.
    item->explain = sentExplain;
    // Publishes the changed item under a name that other screens can look up once this one is
    // closed.
    SetGlobalParam("refresh-item", item);
    ShowTouchClearMsg(GetRscString("@msg_hwexplainsendsuccessed", ""), kWhite, kTeal, this,
                      event_selector(CHomeWorkEditExplain::OnSuccessClosed));
}

// Leaves the editor only after the success message has closed; a failed submission never gets
// here, so the content stays on screen.
bool CHomeWorkEditExplain::OnSuccessClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}
