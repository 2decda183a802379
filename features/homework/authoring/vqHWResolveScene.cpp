/*
 * Lets a question's explanation be edited as one text row followed by media items in the same
 * list. The question has to be set before the screen is first entered, because Build reads it once
 * at that point. Saving collects the media files, uploads them if there are any, and then posts
 * text and media together as one JSON document. An accepted reply updates the question object,
 * tells the notifier and closes the screen.
 */
#include "features/homework/authoring/vqHWResolveScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqResolveChangedNotifier.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr int kHomeworkAppId = 1146;
constexpr int kPageId = 7;
constexpr const char* kPageName = "hwstat_page_resolve";
// The text row takes layout order 0 in Build, so media starts right after it.
constexpr int kFirstMediaOrder = 1;
constexpr int kInsertMenuMask = 14;
constexpr int kTextType = 10;
enum Control { kBack = 0, kSave = 1 };

// The number itself travels in the pointer and is cast back in OnControlEvent; it must not be
// dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// A stored explanation's media: its content without a leading text item, which the edit shows.
std::unique_ptr<vqJson> MediaOf(vqJson* content) {
    // Working on a clone leaves the caller's content whole when the text item is removed.
    std::unique_ptr<vqJson> media(content ? content->clone() : nullptr);
    if (!media)
        return std::make_unique<vqJson>();
    std::vector<vqJsonNode*>* list = media->getArray("list");
    // Just the first item is looked at: text, image, text becomes image, text, and a list starting
    // with an image stays unchanged.
    vqJson* first = list && !list->empty() && list->front() ? list->front()->getObject() : nullptr;
    if (first && first->getInt("type", 0) == kTextType)
        media->removeArrayItem("list", 0);
    return media;
}

void ShowExclamation(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// The result is autoreleased, so the caller has to retain it or put it in a scene; a failed init
// gives null.
vqHWResolveScene* vqHWResolveScene::create() {
    auto* screen = new vqHWResolveScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqHWResolveScene::scene(vqHWResolveScene** made) {
    vqHWResolveScene* screen = create();
    CCScene* holder = vqWrapLayer(screen);
    if (!holder)
        return nullptr;
    // The out pointer is set only on success and carries no reference of its own; the returned
    // scene holds the screen.
    if (made)
        *made = screen;
    return holder;
}

// Releases the references taken in init and SetQuestion. The null checks matter because init can
// fail before all of them exist. The list and the edit are not released here, as they belong to
// the widget tree.
vqHWResolveScene::~vqHWResolveScene() {
    vqDropUploadBatch(&m_pUploads, true);
    if (m_pTemplate)
        m_pTemplate->release();
    if (m_pEditor)
        m_pEditor->release();
    if (m_pQuestion)
        m_pQuestion->release();
}

bool vqHWResolveScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kHomeworkAppId;
    pageSubId = kPageId;
    pageDesc = kPageName;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_3"));
    CLCBase* save = CLCBase::AsControl(FindControl("Button_82"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_10"));
    auto* panel = m_pList ? dynamic_cast<CLCLayout*>(m_pList->FindByName("Panel_11")) : nullptr;
    // The row leaves the list and serves as a template, which Build clones for the visible row.
    m_pTemplate = static_cast<CLCLayout*>(CLCBase::TakeOut(panel));
    m_pEditor = CMultiContentEdit::create();
    // Everything is checked before handlers are attached, so a layout without one of these widgets
    // makes create return null.
    if (!back || !save || !m_pTemplate || !dynamic_cast<CLCEdit*>(m_pTemplate->FindByName("TextField_74")) ||
        !m_pEditor) {
        CCLog("explanation editor: %s lacks its widgets", kLayout);
        return false;
    }
    // Keeps the editor alive beyond the current autorelease pool; the destructor gives this
    // reference back.
    m_pEditor->retain();
    back->event.SetHandler(this, event_selector(vqHWResolveScene::OnControlEvent), AsData(kBack));
    save->event.SetHandler(this, event_selector(vqHWResolveScene::OnControlEvent), AsData(kSave));
    return true;
}

void vqHWResolveScene::SetQuestion(vqTopicObject* question) {
    // Retaining before releasing keeps the object alive when the same question is set again and
    // this screen holds its last reference.
    if (question)
        question->retain();
    if (m_pQuestion)
        m_pQuestion->release();
    m_pQuestion = question;
}

void vqHWResolveScene::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}

void vqHWResolveScene::onEnter() {
    // onEnter can run again when the screen returns to the front. The flag stops a second build,
    // which would add another text row and put stored content over unsaved edits.
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
    CEasyScene::onEnter();
}

bool vqHWResolveScene::Build() {
    auto* row = static_cast<CLCLayout*>(CLCBase::Clone(m_pTemplate));
    m_pEdit = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_74")) : nullptr;
    if (!m_pEdit)
        return false;
    m_pEdit->SetMaxTextCount(kMaxExplanationChars);
    const std::string text = m_pQuestion ? m_pQuestion->GetExplanationText() : std::string();
    if (text.empty())
        m_pEdit->SetHint("@hw_topic_ph_resolve");
    else
        m_pEdit->SetContent(text.c_str());
    row->SetLayoutOrder(0, 0, 0);
    m_pList->AddItem(row, -1);
    m_pEditor->noteForMedia = false;
    // Own content: the teacher's stored explanation, edited here.
    CLCContentOriginScope own(vqContentOrigin::Own);
    // The leading text is left out because the edit row already shows it. The origin scope above
    // lasts until Build returns, so the editor's Init runs inside it.
    std::unique_ptr<vqJson> media = MediaOf(m_pQuestion ? m_pQuestion->GetContentJson(vqTopicObject::kExplanation) : nullptr);
    m_pEditor->Init(kHomeworkAppId, m_pList->listView, kFirstMediaOrder, media.get(), kInsertMenuMask);
    // Layout comes after the text row and the media are in, and scrolling after layout, so the
    // list opens at the top of its final arrangement.
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
    return true;
}

bool vqHWResolveScene::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kBack)
        OnBackClicked(nullptr, 0);
    else
        Save();
    return true;
}

void vqHWResolveScene::Save() {
    // A batch left from an earlier save is dropped first, so m_pUploads refers to one batch at a
    // time.
    vqDropUploadBatch(&m_pUploads, false);
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    CCObject* batch = uploads.CreateBatch();
    // If the files cannot be collected, nothing is sent and the screen stays open with its edits.
    if (!batch || !m_pEditor->CollectUploadFiles(batch)) {
        if (batch)
            batch->release();
        return;
    }
    // With no files to upload, the explanation is posted at once and the batch is released here,
    // as the member has not taken it over.
    if (uploads.GetFileCount(batch) == 0) {
        batch->release();
        SendExplanation();
        return;
    }
    // The member takes the batch before the start, so that OnUploadStep finds it there to drop.
    m_pUploads = batch;
    uploads.StartWithWaitingBox(batch, this, static_cast<SEL_vqUploadStep>(&vqHWResolveScene::OnUploadStep));
}


void vqHWResolveScene::OnUploadStep(int step, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    // Step 3 alone goes on to post the explanation. Steps 0 and 2 end the batch and leave the
    // edits in place for another save, step 2 with a failure message.
    switch (step) {
        case 0:
            vqDropUploadBatch(&m_pUploads, true);
            break;
        case 2:
            if (dialogs.IsWaitingBoxShown())
                dialogs.HideWaitingBox();
            vqDropUploadBatch(&m_pUploads, false);
            CLCBase::ShowControlMessage("@msg_uploadingrscfail");
            break;
        case 3:
            if (dialogs.IsWaitingBoxShown())
                dialogs.HideWaitingBox();
            vqDropUploadBatch(&m_pUploads, false);
            SendExplanation();
            break;
        default:
            break;
    }
}

void vqHWResolveScene::SendExplanation() {
    auto explanation = std::make_unique<vqJson>();
    vqJson text;
    std::string written;
    // The text goes in at index 0, so one image becomes text, image, the order MediaOf expects
    // when it strips the text again. The first step that fails ends the chain and nothing is
    // posted.
    if (!m_pEdit->SaveToJson(&text, nullptr) || !m_pEditor->SaveToJson(explanation.get(), false) ||
        !explanation->insertObjectToArray(0, "list", text.clone(), true) || !explanation->toString(&written)) {
        ShowExclamation("@hw_txt_explain_empty");
        return;
    }
    // Keeps the posted document so that the reply handler stores the media that was sent, whatever
    // the editor holds by then.
    m_sent = std::move(explanation);
    vqHttpParams form;
    form.add("hw_id", m_strHomeworkId.c_str());
    form.addInt("item_id", m_nItemId);
    form.add("explain", written.c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !client->PostForm(kUpdatePath, this, httpresponse_selector(vqHWResolveScene::OnUpdateReply),
                                     nullptr, true, &form))
        ShowExclamation("@hw_txt_update_explain_failed");
}

void vqHWResolveScene::OnUpdateReply(int status, vqHttpResponse* response, void*) {
    // A failed reply returns before anything changes, so the question keeps its old explanation
    // and the screen stays open.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !m_sent)
        return;
    if (m_pQuestion) {
        m_pQuestion->SetExplanationText(m_pEdit->GetContent());
        // Text and media are stored apart, so the leading text item is stripped: a sent text,
        // image leaves just the image here.
        m_pQuestion->SetContentJson(vqTopicObject::kExplanation, MediaOf(m_sent.get()).get());
    }
    // The question is updated before this call, so a listener reading it sees the new explanation.
    // Closing comes last because it may let go of this screen.
    if (m_pNotifier)
        m_pNotifier->OnResolveChanged(m_nOpenerValue);
    OnBackClicked(nullptr, 0);
}
