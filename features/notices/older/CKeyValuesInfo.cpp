/*
 * Shows one owner's works as rows of a list and keeps them in step with the collection service. A
 * work with an empty id is new: AddWork places it, SaveWork uploads its files, SendWork stores it,
 * and OnSaveReply swaps the local row for the stored one by loading again. A saved work goes only
 * after the service confirms its removal. The works array holds the records while the list owns
 * their controls, so both must change together. The list, key, owner and order key must be set
 * before anything is loaded or added, since the methods use them unchecked.
 */
#include "features/notices/older/CKeyValuesInfo.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <cstdio>
#include <memory>
#include <new>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kLinkColour = {255, 64, 64};
constexpr ccColor3B kDialogText = {3, 157, 149};
constexpr ccColor3B kDialogGround = {255, 255, 255};
// Works take sub keys that count down from nextSubKey, so the header stays ahead of them only
// while its own key is lower than theirs.
constexpr int kHeaderSubKey = -10000;
constexpr int kTextWorkLines = 5;
// LoadOwnWorks asks for page 0 alone with this size, so it is also the largest number of works one
// load requests.
constexpr int kMaxWorks = 1000;
// Control events: the tag of a text work, delete and save of the media works.
constexpr int kTagTapped = 1000;
constexpr int kDeleteAsked = 1001;
constexpr int kSaveAsked = 1002;
constexpr int kUploadFailed = 2;
constexpr int kUploadDone = 3;

// The table text serves as the format and must hold exactly one %d. Text beyond 255 bytes is cut
// off by snprintf.
std::string Formatted(const char* key, int count) {
    char text[256];
    std::snprintf(text, sizeof text, GetRscString(key, "%d"), count);
    return text;
}

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key, ""), 0, 4, kDialogText, kDialogGround);
}

}  // namespace

// The result is autoreleased and does not retain its control. A caller that keeps the work past
// the current pool has to retain it or add it to an array.
CKeyValuesWorksInfo* CKeyValuesWorksInfo::create(CLCBase* control) {
    auto* work = new (std::nothrow) CKeyValuesWorksInfo();
    if (!work)
        return nullptr;
    work->control = control;
    work->autorelease();
    return work;
}

CKeyValuesInfo* CKeyValuesInfo::create() {
    auto* area = new (std::nothrow) CKeyValuesInfo();
    if (area)
        area->autorelease();
    return area;
}

// CCArray::create returns an autoreleased array, so without the retain it would be gone after the
// current pool is drained. The destructor gives this reference back.
CKeyValuesInfo::CKeyValuesInfo() : works(CCArray::create()) {
    works->retain();
}

CKeyValuesInfo::~CKeyValuesInfo() {
    // Requests carry this object as their bare target, so they are cancelled before the members
    // their reply handlers use are released.
    vqApp::CancelRequestsOf(this);
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    if (uploading)
        uploading->release();
    works->release();
}

// Placing a row only gives it its order keys. Call this once after a batch of rows has been added
// or removed, as OnOwnWorksReply, AddWork and DropWork do.
void CKeyValuesInfo::Relayout() {
    SortNoticeRows(list);
}

bool CKeyValuesInfo::LoadOwnWorks() {
    RequestBuilder* request = RequestBuilder::Create("/ssp/collection/pget.ashx");
    request->params.addInt("app_id", appId);
    request->params.add("key", key.c_str());
    request->params.addInt("owner_id", owner);
    request->params.addInt("page", 0);
    request->params.addInt("page_size", kMaxWorks);
    request->showWaiting = false;
    request->SetTarget(this, httpresponse_selector(CKeyValuesInfo::OnOwnWorksReply));
    return request->SendForm();
}

// A failed reply returns before anything is touched, so the works already on display stay.
void CKeyValuesInfo::OnOwnWorksReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, false, 0);
    if (!reply)
        return;
    ParseOwnWorks(reply);
    Relayout();
}

// The stored works come back as read-only controls that can still be taken back; a work being written
// stays as it is.
void CKeyValuesInfo::ParseOwnWorks(vqJson* json) {
    // Walking from the end keeps the remaining indexes valid: removing index 1 of three moves
    // index 2 down to 1, and that entry has already been looked at.
    for (int i = static_cast<int>(works->count()) - 1; i >= 0; --i) {
        auto* work = static_cast<CKeyValuesWorksInfo*>(works->objectAtIndex(static_cast<unsigned>(i)));
        if (!work->IsSaved())
            continue;
        // The control pointer is read before the array lets go of the work, because that may free
        // the work.
        list->RemoveNode(work->control);
        works->removeObjectAtIndex(static_cast<unsigned>(i));
    }
    std::vector<vqJsonNode*>* entries = json ? json->getArray("list") : nullptr;
    for (size_t i = 0; entries && i < entries->size(); ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        const std::string id = entry ? entry->getString("id", "") : "";
        vqJson content;
        // An entry without an id is skipped because IsSaved tells stored works from new ones by
        // the id alone. A value that is not valid JSON skips just this entry, and the loop goes
        // on.
        if (id.empty() || !content.parse(entry->getString("value", "")))
            continue;
        CLCBase* control = CLCBase::CreateFromJson(&content, list->getViewSize().width);
        if (!control)
            continue;
        control->editable = false;
        if (auto* edit = dynamic_cast<CLCEdit*>(control))
            MakeReadOnly(edit);
        control->SetTagText("@lc_delete_self");
        // Tapping the tag leads to ShowWorkMenu, which leaves out the upload button for a saved
        // work, so removal is the only action offered besides cancel.
        control->event.SetHandler(this, event_selector(CKeyValuesInfo::OnWorkControlEvent), nullptr);
        PlaceWork(control);
        CKeyValuesWorksInfo* work = CKeyValuesWorksInfo::create(control);
        work->id = id;
        work->value = entry->getString("value", "");
        works->addObject(work);
    }
    RefreshOwnHeader();
}

// Builds the header anew from the current works, so it has to run after each change to the array.
// With two saved works and multi set, the caption shows 2 and the link offers another work;
// without multi the link is empty. With no saved work the link is offered whatever multi says. The
// caller sorts the rows afterwards.
void CKeyValuesInfo::RefreshOwnHeader() {
    if (ownHeader)
        list->RemoveNode(ownHeader);
    ownHeader = CLCClickText::create();
    int saved = 0;
    bool unsaved = false;
    for (unsigned i = 0; i < works->count(); ++i) {
        if (static_cast<CKeyValuesWorksInfo*>(works->objectAtIndex(i))->IsSaved())
            ++saved;
        else
            unsaved = true;
    }
    std::string caption;
    std::string link;
    if (saved > 0) {
        caption = Formatted("@notice_show_topic_self_title", saved);
        link = multi ? GetRscString("@notice_show_topic_self_multitext", "") : "";
    } else {
        caption = GetRscString("@notice_show_topic_self_title_none", "");
        link = GetRscString("@notice_show_topic_self_text", "");
    }
    // One work at a time is written before the next.
    if (unsaved)
        link.clear();
    ownHeader->InitText("", fontSize, 0, kLinkColour, list->getViewSize().width);
    ownHeader->SetText(link.c_str());
    ownHeader->SetCaption(nullptr, false, 0, kCaptionColour);
    ownHeader->caption = caption;
    ownHeader->captionFontSize = fontSize;
    ownHeader->captionColor = kCaptionColour;
    // Without a link no handler is set, so a tap on the header cannot start a second new work.
    if (!link.empty())
        ownHeader->event.SetHandler(this, event_selector(CKeyValuesInfo::OnHeaderEvent), nullptr);
    ownHeader->SetLayoutOrder(orderKey + 1, kHeaderSubKey, 0);
    list->AddNode(ownHeader);
}

// Returning false marks the event as not handled; only a tap on the text starts a new work.
bool CKeyValuesInfo::OnHeaderEvent(int id, void*, void*, void*) {
    if (id != CLCText::kEventPairTapped)
        return false;
    NewUpload();
    return true;
}

void CKeyValuesInfo::NewUpload() {
    // uploadKinds is a set of bits, and the cases match only when a single one is set. kImage
    // alone (2) opens a picture work at once, while kText and kImage together (3) fall to the
    // default and get a menu with both.
    switch (uploadKinds) {
        case kText:
            AddTextWork();
            return;
        case kImage:
            AddImageWork();
            return;
        case kImageList:
            AddImageListWork();
            return;
        case kVoice:
            AddVoiceWork();
            return;
        default:
            break;
    }
    CButtonSelectView* menu = CButtonSelectView::create();
    if (uploadKinds & kText)
        menu->AddButton("@notice_newupload_text", this, toucheventselector(CKeyValuesInfo::OnMenuText), 0,
                        nullptr);
    if (uploadKinds & kImage)
        menu->AddButton("@notice_newupload_image", this, toucheventselector(CKeyValuesInfo::OnMenuImage), 0,
                        nullptr);
    if (uploadKinds & kImageList)
        menu->AddButton("@notice_newupload_imagelist", this,
                        toucheventselector(CKeyValuesInfo::OnMenuImageList), 0, nullptr);
    if (uploadKinds & kVoice)
        menu->AddButton("@notice_newupload_voice", this, toucheventselector(CKeyValuesInfo::OnMenuVoice), 0,
                        nullptr);
    menu->AddButton("@cancel", this, toucheventselector(CKeyValuesInfo::OnMenuCancel), 0, nullptr);
    menu->ShowOnScene();
}

// The new work exists only on the device until the tag's menu or a save event leads to SaveWork.
void CKeyValuesInfo::AddTextWork() {
    CLCEdit* edit = CLCEdit::create();
    edit->SetLayoutWidth(list->getViewSize().width);
    edit->SetCaption("@notice_upload_text_title", true, fontSize, kCaptionColour);
    edit->SetTagText("@btntxt_operate");
    edit->editable = true;
    edit->maxLines = kTextWorkLines;
    edit->event.SetHandler(this, event_selector(CKeyValuesInfo::OnWorkControlEvent), nullptr);
    AddWork(edit);
}

void CKeyValuesInfo::AddImageWork() {
    CLCImage* image = CLCImage::create();
    image->editable = true;
    image->canDelete = true;
    image->canUpload = true;
    image->SetLayoutWidth(list->getViewSize().width);
    image->SetTagText("@btntxt_operate");
    image->event.SetHandler(this, event_selector(CKeyValuesInfo::OnWorkControlEvent), nullptr);
    AddWork(image);
}

// Unlike the other three kinds, no tag text is set here. The handler is the same, so delete and
// save requests raised by the control itself still reach RemoveWork and SaveWork.
void CKeyValuesInfo::AddImageListWork() {
    CLCImageList* pictures = CLCImageList::create();
    pictures->editable = true;
    pictures->canDelete = true;
    pictures->canUpload = true;
    pictures->SetLayoutWidth(list->getViewSize().width);
    pictures->event.SetHandler(this, event_selector(CKeyValuesInfo::OnWorkControlEvent), nullptr);
    AddWork(pictures);
}

void CKeyValuesInfo::AddVoiceWork() {
    CLCVoice* voice = CLCVoice::create();
    voice->editable = true;
    voice->canDelete = true;
    voice->canUpload = true;
    voice->SetLayoutWidth(list->getViewSize().width);
    voice->SetTagText("@btntxt_operate");
    voice->event.SetHandler(this, event_selector(CKeyValuesInfo::OnWorkControlEvent), nullptr);
    AddWork(voice);
}

// Each placed control takes the current sub key and lowers it for the next: starting at 0, three
// works get 0, -1 and -2, so the last one sorts first. The counter is not reset by a reload, which
// keeps new keys below those of a work still being written.
void CKeyValuesInfo::PlaceWork(CLCBase* control) {
    // Newer works come first after the header.
    control->SetLayoutOrder(orderKey + 1, nextSubKey--, 0);
    list->AddNode(control);
}

CKeyValuesWorksInfo* CKeyValuesInfo::AddWork(CLCBase* control) {
    PlaceWork(control);
    CKeyValuesWorksInfo* work = CKeyValuesWorksInfo::create(control);
    works->addObject(work);
    // The new work is already in the array here, so the refresh sees it as unsaved and removes the
    // header's link.
    RefreshOwnHeader();
    Relayout();
    return work;
}

// Matches by pointer identity and returns null when no work has this control, which callers must
// expect because works are replaced on reload.
CKeyValuesWorksInfo* CKeyValuesInfo::FindWork(CLCBase* control) {
    for (unsigned i = 0; i < works->count(); ++i) {
        auto* work = static_cast<CKeyValuesWorksInfo*>(works->objectAtIndex(i));
        if (work->control == control)
            return work;
    }
    return nullptr;
}

void CKeyValuesInfo::ShowWorkMenu(CLCBase* control) {
    // The menu's handlers are not told which work they are for, so the control is remembered here.
    // SaveWork and RemoveWork look it up again and do nothing when no work has it.
    menuControl = control;
    CButtonSelectView* menu = CButtonSelectView::create();
    if (!FindWork(control) || !FindWork(control)->IsSaved())
        menu->AddButton("@btntxt_upload", this, toucheventselector(CKeyValuesInfo::OnMenuSave), 0, nullptr);
    menu->AddButton("@lc_delete_self", this, toucheventselector(CKeyValuesInfo::OnMenuRemove), 0, nullptr);
    menu->AddButton("@cancel", this, toucheventselector(CKeyValuesInfo::OnMenuCancel), 0, nullptr);
    menu->ShowOnScene();
}

// The sender arrives as the first parameter. The result tells whether the event was handled; a
// sender that is no control and any other event id give false.
bool CKeyValuesInfo::OnWorkControlEvent(int id, void* p1, void*, void*) {
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (!control)
        return false;
    switch (id) {
        case kTagTapped:
            ShowWorkMenu(control);
            return true;
        case kDeleteAsked:
            RemoveWork(control);
            return true;
        case kSaveAsked:
            SaveWork(control);
            return true;
        default:
            return false;
    }
}

// True means that the upload or the sending was begun, not that the work is stored; that is known
// only in OnSaveReply.
bool CKeyValuesInfo::SaveWork(CLCBase* control) {
    CKeyValuesWorksInfo* work = FindWork(control);
    // A non-null uploads doubles as the busy mark, so a second save is refused while files are
    // going up. Each path that ends an upload must therefore reset it to null.
    if (!work || uploads)
        return false;
    if (control->IsEmpty()) {
        Toast("@notice_upload_empty");
        return false;
    }
    // The work's own files go up first, so that others can see what it shows.
    uploads = new CUploadFiles();
    if (!control->AddUploadFiles(uploads)) {
        uploads->release();
        uploads = nullptr;
        Toast("@msg_uploadingrscfail");
        return false;
    }
    // A work with nothing to upload, such as plain text, skips the upload step and is sent at
    // once.
    if (uploads->Tasks().empty()) {
        uploads->release();
        uploads = nullptr;
        SendWork(work);
        return true;
    }
    // The user may remove the work while its files go up, which drops it from the array. This
    // reference keeps it alive until OnWorkUploads releases it.
    work->retain();
    uploading = work;
    uploads->SetWaitingBox(this, uploadbox_selector(CKeyValuesInfo::OnWorkUploads), nullptr, true);
    // Started last, so that the callback and the uploading field are in place before any result
    // can arrive.
    uploads->StartAll();
    return true;
}

void CKeyValuesInfo::OnWorkUploads(int code, void*) {
    // Only the two final codes end the upload; anything else leaves the state untouched and waits
    // for a later call.
    if (code != kUploadFailed && code != kUploadDone)
        return;
    GetDialogServices().HideWaitingBox();
    // Both fields are cleared before the work is sent, so the object is ready for the next save
    // whatever the outcome. The local pointer takes over the reference held by uploading and gives
    // it back at the end.
    CKeyValuesWorksInfo* work = uploading;
    uploading = nullptr;
    uploads->release();
    uploads = nullptr;
    if (code == kUploadFailed)
        GetDialogServices().ShowMsgBox("@msg_uploadingrscfail", nullptr, 0, nullptr, nullptr);
    else if (works->containsObject(work))
        SendWork(work);
    work->release();
}

// Must run after the work's files are up, since the content is written in its form for upload. A
// saved work is updated under its id, a new one is inserted without one.
void CKeyValuesInfo::SendWork(CKeyValuesWorksInfo* work) {
    vqJson content;
    if (!work->control->SaveToJsonForUpload(&content, nullptr) || !content.getNodeAt(0)) {
        Toast("@notice_upload_empty");
        return;
    }
    RequestBuilder* request = RequestBuilder::Create(work->IsSaved() ? "/ssp/collection/psave.ashx"
                                                                     : "/ssp/collection/pinsert.ashx");
    request->params.addInt("app_id", appId);
    request->params.addInt("owner_id", owner);
    // Only a positive zone is sent, so neither 0 nor kAllZones (-2) gets into a stored work.
    // LoadStat, in contrast, always sends the zone.
    if (zone > 0)
        request->params.addInt("zone_id", zone);
    request->params.add("key", key.c_str());
    request->params.addJson("value", &content);
    if (work->IsSaved())
        request->params.add("id", work->id.c_str());
    request->userData = work;
    // The request holds the work as a bare pointer. This reference is released by OnSaveReply, or
    // right below when the request could not be sent.
    work->retain();
    request->SetTarget(this, httpresponse_selector(CKeyValuesInfo::OnSaveReply));
    if (!request->SendForm())
        work->release();
}

// Only a newly stored work needs action, because an updated one keeps its id and row. The array is
// asked first, as the work may have been dropped while the request was on its way.
void CKeyValuesInfo::OnSaveReply(int status, vqHttpResponse* response, void* userData) {
    auto* work = static_cast<CKeyValuesWorksInfo*>(userData);
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) && !work->IsSaved() &&
        works->containsObject(work)) {
        // The stored work comes back with its id from the collection.
        list->RemoveNode(work->control);
        // The work survives this removal through the request's reference, which is released last.
        // Dropping it before the reload matters because ParseOwnWorks keeps unsaved works, and it
        // would then show beside its stored copy.
        works->removeObject(work);
        LoadOwnWorks();
    }
    work->release();
}

void CKeyValuesInfo::RemoveWork(CLCBase* control) {
    CKeyValuesWorksInfo* work = FindWork(control);
    if (!work)
        return;
    // A new work is unknown to the service, so it is dropped locally without a request.
    if (!work->IsSaved()) {
        DropWork(work);
        return;
    }
    RequestBuilder* request = RequestBuilder::Create("/ssp/collection/premove.ashx");
    request->params.addInt("app_id", appId);
    request->params.add("key", key.c_str());
    request->params.add("id", work->id.c_str());
    request->userData = work;
    // Keeps the work alive until OnRemoveReply, with the same pairing of retain and release as in
    // SendWork. Its row stays in the list until then.
    work->retain();
    request->SetTarget(this, httpresponse_selector(CKeyValuesInfo::OnRemoveReply));
    if (!request->SendForm())
        work->release();
}

void CKeyValuesInfo::OnRemoveReply(int status, vqHttpResponse* response, void* userData) {
    auto* work = static_cast<CKeyValuesWorksInfo*>(userData);
    // A reload may have replaced the work in the meantime. Its control has then left the list
    // already, so DropWork must not run for it.
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) && works->containsObject(work))
        DropWork(work);
    work->release();
}

void CKeyValuesInfo::DropWork(CKeyValuesWorksInfo* work) {
    // Must come before the array's removal: for a new work the array may hold the last reference,
    // and its control could not be read afterwards.
    list->RemoveNode(work->control);
    works->removeObject(work);
    RefreshOwnHeader();
    Relayout();
}

bool CKeyValuesInfo::LoadStat() {
    RequestBuilder* request = RequestBuilder::Create("/ssp/collection/pget_stat.ashx");
    request->params.addInt("app_id", appId);
    vqJson keys;
    // The service takes an array of keys. Only this one key is sent, which is why ShowStat reads
    // just the first entry of the reply.
    std::vector<const char*> one{key.c_str()};
    keys.addStringVector(nullptr, &one);
    request->params.addJson("key", &keys);
    request->params.addInt("zone_id", zone);
    request->showWaiting = false;
    request->SetTarget(this, httpresponse_selector(CKeyValuesInfo::OnStatReply));
    return request->SendForm();
}

void CKeyValuesInfo::OnStatReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    if (!reply)
        return;
    ShowStat(reply);
    Relayout();
}

// A missing list, an empty one or a negative count all show as 0. The old row is removed first, so
// repeated calls leave a single count row.
void CKeyValuesInfo::ShowStat(vqJson* json) {
    if (countRow)
        list->RemoveNode(countRow);
    std::vector<vqJsonNode*>* entries = json ? json->getArray("list") : nullptr;
    vqJson* first = entries && !entries->empty() && (*entries)[0] ? (*entries)[0]->getObject() : nullptr;
    const int count = first ? std::max(0, first->getInt("count", 0)) : 0;
    countRow = CLCClickText::create();
    countRow->InitText("@notice_show_topic_count_text", fontSize, 0, kLinkColour, list->getViewSize().width);
    countRow->caption = Formatted("@notice_show_topic_count_title", count);
    countRow->captionFontSize = fontSize;
    countRow->captionColor = kCaptionColour;
    // No screen lists every receiver's works: the row's tap does nothing.
    countRow->SetLayoutOrder(orderKey + 2, 0, 0);
    list->AddNode(countRow);
}

// The buttons report each phase of a touch. Acting only on its end makes one tap add one work, and
// the same holds for the other menu handlers.
void CKeyValuesInfo::OnMenuText(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddTextWork();
}

void CKeyValuesInfo::OnMenuImageList(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddImageListWork();
}

void CKeyValuesInfo::OnMenuImage(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddImageWork();
}

void CKeyValuesInfo::OnMenuVoice(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        AddVoiceWork();
}

void CKeyValuesInfo::OnMenuSave(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED && menuControl)
        SaveWork(menuControl);
}

void CKeyValuesInfo::OnMenuRemove(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED && menuControl)
        RemoveWork(menuControl);
}

// Opening the menu has changed no work, so cancelling has nothing to undo.
void CKeyValuesInfo::OnMenuCancel(CCObject*, int) {}
