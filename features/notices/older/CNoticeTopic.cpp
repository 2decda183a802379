/*
 * Shows one topic of a notice as rows of a form's list, its text editor first and its attachments
 * after it, and turns them into upload files and JSON. Init must succeed before the other methods
 * are used, since it sets the list, the group and the editor they work with. Attachment rows come
 * from the editor's menu or from AddVideo and pass through AddAttachment, which keeps the array,
 * the count and the list in step. Documents, links and text colour go through the scene or the
 * editor instead and add no row here.
 */
#include "features/notices/older/CNoticeTopic.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/notices/NoticeContentControls.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <memory>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr float kCaptionFontFactor = 0.9f;
constexpr int kEditorMinLines = 3;
constexpr int kEditorMaxLines = 8;
// Editor events: its tag tapped; taken without action: blur and the two address events.
constexpr int kTagTapped = 1000;
constexpr int kFocused = 106;
constexpr int kBlur = 105;
constexpr int kFetchAddress = 108;
// An attachment asks to be deleted.
constexpr int kDeleteAsked = 1001;

}  // namespace

// The topic comes back autoreleased and without an editor, so the caller has to retain it to keep
// it and must call Init.
CNoticeTopic* CNoticeTopic::create() {
    auto* topic = new (std::nothrow) CNoticeTopic();
    if (topic)
        topic->autorelease();
    return topic;
}

CNoticeTopic::CNoticeTopic() : attachments(CCArray::create()) {
    // CCArray::create returns an autoreleased array, which would be gone after the current frame
    // without this retain. The destructor releases it.
    attachments->retain();
}

CNoticeTopic::~CNoticeTopic() {
    attachments->release();
}

bool CNoticeTopic::Init(int topicOrder, CListView* formList, int topicGroup) {
    if (!formList)
        return false;
    order = topicOrder;
    list = formList;
    group = topicGroup;
    // The scene that is current at this moment is kept for later inserts. It may be null, so each
    // use tests it.
    scene = CEasyScene::GetCurrentScene();
    scale = GetScreenStateServices().GetDesignScale();
    fontSize = 35 * scale;
    editor = CLCEdit::create();
    editor->SetLayoutWidth(list->getViewSize().width);
    editor->SetCaption("@notice_edit_textcontent", true, fontSize * kCaptionFontFactor, kCaptionColour);
    editor->SetTagText("@notice_edit_attachment");
    editor->editable = true;
    // The heights follow the font: at a scale of 1 the font size is 35, so the editor grows from
    // 105 for three lines to 280 for eight.
    editor->minHeight = kEditorMinLines * fontSize;
    editor->maxHeight = kEditorMaxLines * fontSize;
    editor->maxLines = kEditorMaxLines;
    editor->event.SetHandler(this, event_selector(CNoticeTopic::OnEditorEvent), nullptr);
    // The editor takes the topic's first sub key and the attachments take later ones, which places
    // them after the text within the same group.
    editor->SetLayoutOrder(group, nextSubKey++, 0);
    list->AddNode(editor);
    return true;
}

// Judges by content, not by the number of rows: a topic with three attachment rows that were never
// filled in still counts as empty.
bool CNoticeTopic::IsEmpty() {
    if (editor && !editor->IsEmpty())
        return false;
    for (unsigned i = 0; i < attachments->count(); ++i) {
        if (!static_cast<CLCBase*>(attachments->objectAtIndex(i))->IsEmpty())
            return false;
    }
    return true;
}

// Stops at the first control that fails. The files added before it remain in the batch, so after
// false the batch is incomplete.
bool CNoticeTopic::CollectUploads(CCObject* batch) {
    if (editor && !editor->AddUploadFiles(batch))
        return false;
    for (unsigned i = 0; i < attachments->count(); ++i) {
        if (!static_cast<CLCBase*>(attachments->objectAtIndex(i))->AddUploadFiles(batch))
            return false;
    }
    return true;
}

// There are three outcomes: null if an attachment could not be saved, an object without members if
// the topic has neither text nor attachment rows, and otherwise the filled object. The caller owns
// what is returned.
vqJson* CNoticeTopic::ToJson() {
    const std::string content = editor && editor->GetContent() ? editor->GetContent() : "";
    auto json = std::make_unique<vqJson>();
    // This tests the number of rows, not their content. With no text and one unfilled attachment
    // the object still gets its content and order, but no attachmentlist.
    if (content.empty() && attachmentCount == 0)
        return json.release();
    json->setStdString("content", content);
    json->setInt("order", order);
    for (unsigned i = 0; i < attachments->count(); ++i) {
        auto* control = static_cast<CLCBase*>(attachments->objectAtIndex(i));
        // An attachment left empty adds nothing.
        if (control->IsEmpty())
            continue;
        auto* item = new vqJson();
        // On failure the item is deleted by hand, and the unique_ptr frees what was built so far,
        // so no partial topic gets out.
        if (!control->SaveToJsonForUpload(item, nullptr)) {
            delete item;
            return nullptr;
        }
        // A control may succeed without writing a member; its empty object is left out of the
        // list.
        if (!item->getNodeAt(0)) {
            delete item;
            continue;
        }
        json->appendObjectToArray("attachmentlist", item, true);
    }
    return json.release();
}

bool CNoticeTopic::AddVideo(vqJson* json) {
    CLCVideo* video = CLCVideo::create();
    // A missing object or one the control cannot read adds no row. The video is then left to the
    // autorelease pool.
    if (!json || !video->InitFromJson(json, list->getViewSize().width))
        return false;
    AddAttachment(video);
    return true;
}

bool CNoticeTopic::OnEditorEvent(int id, void*, void*, void*) {
    switch (id) {
        case kTagTapped:
            // The limit is applied here, before the menu opens. The methods that add attachments
            // do not test it, so a new way of adding one has to do so itself.
            menuOffered = attachmentCount < kMaxAttachments;
            if (menuOffered)
                ShowAddMenu();
            return true;
        case kFocused:
            // Pictures and recordings the platform hands the screen go into the topic last written in.
            if (scene)
                scene->SetInsertDelegate(editor);
            return true;
        case kBlur:
        case kFetchAddress:
            return true;
        // False tells the sender that the event was not handled here.
        default:
            return false;
    }
}

// Event students are offered only to users with classes, whose pupils they name.
void CNoticeTopic::ShowAddMenu() {
    CButtonSelectView* menu = CButtonSelectView::create();
    if (GetSessionDataServices().HasClassZones())
        menu->AddButton("@notice_edit_add_eventstudent", this,
                        toucheventselector(CNoticeTopic::OnMenuEventStudents), 0, nullptr);
    menu->AddButton("@notice_edit_add_image", this, toucheventselector(CNoticeTopic::OnMenuImage), 0,
                    nullptr);
    menu->AddButton("@notice_edit_add_imagelist", this, toucheventselector(CNoticeTopic::OnMenuImageList), 0,
                    nullptr);
    menu->AddButton("@notice_edit_add_voice", this, toucheventselector(CNoticeTopic::OnMenuVoice), 0,
                    nullptr);
    menu->AddButton("@notice_edit_add_doc", this, toucheventselector(CNoticeTopic::OnMenuDocument), 0,
                    nullptr);
    menu->AddButton("@notice_edit_add_sharelink", this, toucheventselector(CNoticeTopic::OnMenuShareLink), 0,
                    nullptr);
    menu->AddButton("@lc_topbutton_color", this, toucheventselector(CNoticeTopic::OnMenuColour), 0, nullptr);
    menu->AddButton("@cancel", this, toucheventselector(CNoticeTopic::OnMenuCancel), 0, nullptr);
    menu->ShowOnScene();
}

void CNoticeTopic::AddAttachment(CLCBase* control) {
    // The handler and the layout order are set before the control enters the list, because the
    // sorting below depends on that order. Scrolling to the control comes last, when its final
    // position is known.
    control->event.SetHandler(this, event_selector(CNoticeTopic::OnAttachmentEvent), nullptr);
    control->SetLayoutOrder(group, nextSubKey++, 0);
    attachments->addObject(control);
    ++attachmentCount;
    list->AddNode(control);
    SortNoticeRows(list);
    list->EnsureNodeVisible(control);
}

bool CNoticeTopic::OnAttachmentEvent(int id, void* p1, void*, void*) {
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // A control that no longer belongs to this topic is ignored, so a repeated request cannot
    // lower the count twice.
    if (id != kDeleteAsked || !control || !attachments->containsObject(control))
        return false;
    // The row leaves the list while the array still holds the control, so it stays alive until
    // removeObject. Its sub key is not used again: after keys 1 and 2, deleting 1 still gives the
    // next attachment 3, at the end.
    list->RemoveNode(control);
    attachments->removeObject(control);
    --attachmentCount;
    SortNoticeRows(list);
    return true;
}

void CNoticeTopic::AddEventStudents() {
    CLCSelectEventStudent* students = CLCSelectEventStudent::create();
    students->SetCaption("@lc_selecteventstudent_title", true, fontSize * kCaptionFontFactor, kCaptionColour);
    // The field starts one line high and may grow to eight, which is 35 to 280 at a scale of 1.
    students->minHeight = fontSize;
    students->maxHeight = kEditorMaxLines * fontSize;
    students->maxLines = kEditorMaxLines;
    students->SetLayoutWidth(list->getViewSize().width);
    AddAttachment(students);
}

void CNoticeTopic::AddImageList() {
    CLCImageList* pictures = CLCImageList::create();
    pictures->editable = true;
    // Deletion is allowed because OnAttachmentEvent answers the request by taking the row out
    // again.
    pictures->canDelete = true;
    pictures->SetLayoutWidth(list->getViewSize().width);
    AddAttachment(pictures);
}

void CNoticeTopic::AddImage() {
    CLCVoiceImage* image = CLCVoiceImage::create();
    image->editable = true;
    image->canDelete = true;
    // The width is that of the list's view and is set before the control is added, so the row is
    // laid out at its full width from the start.
    image->SetLayoutWidth(list->getViewSize().width);
    AddAttachment(image);
}

void CNoticeTopic::AddVoice() {
    CLCVoice* voice = CLCVoice::create();
    voice->editable = true;
    voice->canDelete = true;
    voice->SetLayoutWidth(list->getViewSize().width);
    AddAttachment(voice);
}

// The picked document goes into this topic's editor.
void CNoticeTopic::AddDocument() {
    if (!scene)
        return;
    // The editor must be the insert delegate before the picker starts, because the picked file
    // goes to whatever delegate the scene has then. The result becomes part of the editor, so
    // attachmentCount does not change.
    scene->SetInsertDelegate(editor);
    scene->OnPickAnyFileClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

void CNoticeTopic::AddShareLink() {
    // Runs the scene's own link action as if its button had been tapped, hence the null sender and
    // the ended touch. Without a scene nothing happens.
    if (scene)
        scene->OnShareLinkClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

void CNoticeTopic::OnMenuEventStudents(CCObject*, int type) {
    // The menu's handlers receive touch phases, and acting only on the end of the touch makes one
    // tap add one control.
    if (type == ui::TOUCH_EVENT_ENDED)
        AddEventStudents();
}

void CNoticeTopic::OnMenuImageList(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddImageList();
}

// The editor's own chooser of its text colour.
void CNoticeTopic::OnMenuColour(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || !editor)
        return;
    // The colour entry is added to the flags already set and must be there before the style menu
    // is opened in the next step.
    editor->menuFlags |= CLCEdit::kMenuColor;
    editor->OnStyleMenu(nullptr, kTouchNodeTapped);
}

void CNoticeTopic::OnMenuImage(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddImage();
}

void CNoticeTopic::OnMenuVoice(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddVoice();
}

void CNoticeTopic::OnMenuDocument(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddDocument();
}

void CNoticeTopic::OnMenuShareLink(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddShareLink();
}

// Cancelling changes nothing in the topic; the method exists because the button needs a target.
void CNoticeTopic::OnMenuCancel(CCObject*, int) {}
