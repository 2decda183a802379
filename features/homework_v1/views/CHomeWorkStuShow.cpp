/*
 * Shows one pupil's homework and lets it be answered, handed in and confirmed. init takes the
 * record and a reload flag from the global parameters, and the first onEnter builds all rows from
 * the record. Until the hand-in, a timer keeps typed answers in the user settings, from which a
 * later visit restores them. Handing in runs from the button through a question and an optional
 * file upload to Submit and its reply. Replies that change the homework's state raise the reload
 * flag for the list.
 */
#include "features/homework_v1/views/CHomeWorkStuShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqHomeworkRights.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/comments/HWCommentBar.h"
#include "features/homework_v1/pupils/HWUnreadLine.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/teacher/HWItemResultsLoader.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kListZOrder = 100;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kRed = {255, 0, 0};
constexpr ccColor3B kPromptGround = {215, 245, 215};
constexpr ccColor3B kHeadingGround = {250, 250, 250};
constexpr ccColor3B kSpacer = {211, 211, 211};

std::string RelativeTime(int64_t time) {
    char text[kVqDateTextSize] = {};
    vq_format_relative_time(text, &time, true, true);
    return text;
}

std::string DisplayName(int id, bool isGroup) {
    bool stale = false;
    return GetNameServices().GetDisplayName(id, isGroup, true, &stale);
}

}  // namespace


CCScene* CHomeWorkStuShow::scene() {
    CHomeWorkStuShow* view = create();
    return view ? SceneHolding(view) : nullptr;
}

CHomeWorkStuShow::~CHomeWorkStuShow() {
    // Open requests name this view as their target, so they are called off before the members
    // their callbacks use are released.
    vqApp::CancelRequestsOf(this);
    vqDropUploadBatch(&uploadBatch, true);
    // Another scene may have set its own list since, so the entry is removed only while it is
    // still this one.
    if (GetGlobalParam("curlistview") == listView)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(comments);
    CC_SAFE_RELEASE(unreadLine);
    CC_SAFE_RELEASE(loader);
    CC_SAFE_RELEASE(record);
}

bool CHomeWorkStuShow::init() {
    auto* shown = static_cast<CRHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    // A borrowed pointer to a flag kept elsewhere: it is not freed here and must stay valid as
    // long as this view can write to it.
    forceUpdate = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    if (shown == nullptr || forceUpdate == nullptr)
        return false;
    record = shown;
    // Retained before the base class's init, so the destructor's release is matched even if a
    // later step fails.
    record->retain();
    loader = HWItemResultsLoader::create();
    CC_SAFE_RETAIN(loader);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@hw_show_title", ""));
    scale = GetScreenStateServices().GetDesignScale();
    // The items' text follows the font scale, while the homework's name and the gaps follow the
    // design scale.
    contentFontSize = 35 * GetScreenStateServices().GetFontScale();
    listView = CListView::create();
    if (listView == nullptr ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, static_cast<int>(std::max(1.0f, 2 * scale))))
        return false;
    listView->setPosition(mainPosition);
    // Every row on white, over the grey of the gaps between them.
    listView->rowOpacity = 255;
    CCLayerColor* ground = CCLayerColor::create(ccc4(236, 236, 236, 255), mainSize.width, mainSize.height);
    ground->setPosition(mainPosition);
    addChild(ground, kListZOrder - 1);
    addChild(listView, kListZOrder);
    schedule(schedule_selector(CHomeWorkStuShow::OnSaveTimer), kSaveSeconds);
    return true;
}

bool CHomeWorkStuShow::IsSubmitted() const {
    return record->time_submit != 0;
}

bool CHomeWorkStuShow::IsPupil() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user != nullptr && user->m_nUserRole == kPupilRole;
}

// Names homework, class and pupil for the open, submit and approve requests. Only hw_id is text
// and needs encoding; the other two are numbers.
std::string CHomeWorkStuShow::PupilQuery() const {
    return "hw_id=" + vq_url_encode_component(record->hw_id) + "&class_id=" + std::to_string(record->class_id) +
           "&user_id=" + std::to_string(record->stu_id);
}

// The flag is only ever raised here, so a later action cannot take back the reload an earlier one
// asked for.
void CHomeWorkStuShow::MarkListForReload() {
    if (forceUpdate != nullptr)
        *forceUpdate = true;
}

void CHomeWorkStuShow::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    // The rows are built once: building again on return from an item's results would add them a
    // second time and drop typed input.
    if (first)
        BuildContent();
}

CCNode* CHomeWorkStuShow::AddLine(CCArray* controls, const std::string& text, float size, int align,
                                  const ccColor3B& colour) {
    CLCText* line = CLCText::create();
    line->multiLine = true;
    line->InitText("", size, align, colour, mainSize.width);
    line->SetText(text.c_str());
    // Group and index together fix the row's place when BuildContent sorts the list, so each added
    // row must use up an index.
    line->layoutOrder = nextSortGroup;
    line->layoutSubOrder = nextSortIndex++;
    controls->addObject(line);
    return line;
}

void CHomeWorkStuShow::AddHeadingLines(CCArray* controls) {
    if (!record->hw_name.empty())
        AddLine(controls, record->hw_name, 45 * scale, 1, kText);
    std::string heading = DisplayName(record->owner, false) + " " + RelativeTime(record->in_time) + " " +
                          GetRscString("@btntxt_common_release", "");
    // A hand-in takes the place of the reading time, so the line names at most one event besides
    // the release.
    if (IsSubmitted())
        heading += ", " + RelativeTime(record->time_submit) + " " + GetRscString("@labeltxt_common_submit", "");
    else if (record->time_read != 0)
        heading += ", " + RelativeTime(record->time_read) + " " + GetRscString("@hw_txt_read", "");
    AddLine(controls, heading, 40 * scale, 1, kText);
    if (vqApp::GetRelMode201Count() >= 2)
        AddLine(controls, DisplayName(record->class_id, true) + " " + DisplayName(record->stu_id, false), 40 * scale, 1,
                kText);
    const int keyed = record->CountKeyedItems();
    if (IsSubmitted() && keyed > 0) {
        std::string result;
        FormatRscString(&result, "@hw_show_abstract", keyed, record->correct_rate / 100);
        AddLine(controls, result, contentFontSize, 1, kText);
    }
    std::string prompt;
    // Of the bits in tag_behf, 8 makes the homework one to hand in, 1 asks for a confirmation and
    // 2 lets the key be shown after the hand-in.
    const bool handIn = (record->tag_behf & 8) != 0;
    if (handIn && !IsSubmitted())
        prompt += GetRscString("@hw_submit_prompt", "");
    // With bits 8 and 1 set (9), the hand-in prompt shows first and this one only after the
    // hand-in. With bit 1 alone it shows at once, until time_approve is set.
    if ((record->tag_behf & 1) && record->time_approve == 0 && (!handIn || IsSubmitted()))
        prompt += GetRscString(IsPupil() ? "@hw_confirm_prompt" : "@hw_confirm_prompt_parent", "");
    if (!prompt.empty()) {
        auto* line = static_cast<CLCBase*>(AddLine(controls, prompt, 0.9f * contentFontSize, 1, kRed));
        line->layerColor = kPromptGround;
    }
}

bool CHomeWorkStuShow::AddItemControls(CCArray* controls, CHWItemInfo* item, int number) {
    CCArray* stats = record->ClassStatsOf(1);
    auto* classRow = stats && stats->count() > 0 ? static_cast<CHWClassStatInfo*>(stats->objectAtIndex(0)) : nullptr;
    // A lone item that need not be handed in goes without a heading, as there is nothing to
    // number.
    if (record->items->count() > 1 || (record->tag_behf & 8)) {
        std::string heading = std::to_string(number) + "." +
                              CHWItemInfo::GetKindTitle(item->item_type, item->sub_type, IsSubmitted());
        auto* line = static_cast<CLCBase*>(AddLine(controls, heading, contentFontSize, 0, kText));
        line->layerColor = kHeadingGround;
        // The results icon needs a class row, because OnItemIconEvent hands item->classStat on to
        // the results.
        if (IsSubmitted() && classRow != nullptr) {
            line->SetBackgroundImage("images/etc.png", 0, false);
            line->event.SetHandler(this, event_selector(CHomeWorkStuShow::OnItemIconEvent), item);
        }
    }
    // Without a class row the item ends with its heading, if it got one; no content rows are
    // added.
    if (classRow == nullptr)
        return true;
    item->classStat = classRow;
    item->designScale = scale;
    item->fontSize = contentFontSize;
    // Before the hand-in the rows hold input fields, afterwards the given answer. The key joins
    // only after the hand-in and only with bit 2, so it cannot be seen while answers can still
    // change.
    unsigned options = CHWItemInfo::kShowContent;
    if (IsSubmitted() && (record->tag_behf & 2))
        options |= CHWItemInfo::kShowKey;
    options |= IsSubmitted() ? CHWItemInfo::kShowAnswer : CHWItemInfo::kShowInputs;
    // The counters go in by address, so the content rows can number themselves and what follows is
    // sorted behind them.
    item->AddContentRows(controls, &nextSortGroup, &nextSortIndex, options);
    return true;
}

bool CHomeWorkStuShow::OnItemIconEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify)
        return false;
    auto* item = static_cast<CHWItemInfo*>(userData);
    // The user data is a bare pointer, so it is looked up among the record's items before anything
    // is read through it.
    if (item == nullptr || !record->items->containsObject(item))
        return true;
    CHWItemShowInfo* shown = HWReplyRows::FindShown(record, item);
    if (shown == nullptr) {
        // Made only when the record holds no result for the item yet; a result already held is
        // passed to the loader as it is.
        shown = CHWItemShowInfo::create(item, item->classStat);
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        shown->isOwner = user != nullptr && user->m_nUserID == record->owner;
        // Holds the pupil's id here, not a position in a list.
        shown->viewIndex = record->stu_id;
        shown->viewFlag = false;
    }
    return ShowItemResults(shown);
}

bool CHomeWorkStuShow::ShowItemResults(CHWItemShowInfo* info) {
    // The answers join the record's cache once they came; a tap while they are on their way does nothing.
    return loader != nullptr &&
           loader->Start(record, info, record->class_id, [this](CHWItemShowInfo* ready) { PushItemView(ready); });
}

bool CHomeWorkStuShow::PushItemView(CHWItemShowInfo* info) {
    return CHomeWorkShowItem::Push(record, info);
}

void CHomeWorkStuShow::AddButtons(CCArray* controls) {
    const bool handIn = (record->tag_behf & 8) != 0;
    auto addButton = [&](const char* title, SEL_EventHandler handler) {
        CLCButton* button = CLCButton::create();
        button->InitButton(GetRscString(title, ""), contentFontSize, mainSize.width);
        button->event.SetHandler(this, handler, nullptr);
        button->layoutOrder = nextSortGroup;
        button->layoutSubOrder = nextSortIndex++;
        controls->addObject(button);
    };
    if (handIn && !IsSubmitted())
        addButton("@hw_submit", event_selector(CHomeWorkStuShow::OnSubmitClicked));
    // The same condition as the confirm prompt, less the pupil: he reads the prompt but gets no
    // button, since the confirmation is for somebody else to give.
    if ((record->tag_behf & 1) && record->time_approve == 0 && !IsPupil() && (!handIn || IsSubmitted()))
        addButton("@hw_confirm", event_selector(CHomeWorkStuShow::OnConfirmClicked));
}

void CHomeWorkStuShow::AddUnreadLine(CCArray* controls) {
    // For the parents of the class, while the homework is new and somebody has not read it.
    if (vqApp::GetRelMode201Count() < 1 || !HWUnreadLine::IsShown(*record, vq_now()))
        return;
    unreadLine = HWUnreadLine::create(record, listView, 0.9f * contentFontSize, mainSize.width);
    if (unreadLine == nullptr)
        return;
    // Only its line goes into the list, so the view needs its own reference to the object behind
    // that line.
    unreadLine->retain();
    CLCBase* line = unreadLine->Line();
    line->layoutOrder = nextSortGroup;
    line->layoutSubOrder = nextSortIndex++;
    controls->addObject(line);
}

void CHomeWorkStuShow::AddCommentBar(CCArray* controls) {
    // The bar is left out only when there is neither a comment nor the tag for comments.
    if (record->cnt_comment == 0 && record->tag_comment == 0)
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool owner = user != nullptr && user->m_nUserID == record->owner;
    comments = HWCommentBar::create(record, owner, listView, 35 * scale, mainSize.width);
    if (comments == nullptr)
        return;
    // Kept because BuildContent opens the bar after the list is laid out, and the destructor
    // releases it.
    comments->retain();
    comments->AppendTo(controls, nextSortGroup, &nextSortIndex);
}

// Rows are collected first, in groups: the heading lines are group 0, each item starts a new one,
// and the buttons and comments share the last. With two items whose content rows open no groups of
// their own, that gives 0, 1, 2 and 3.
void CHomeWorkStuShow::BuildContent() {
    CCArray* controls = CCArray::create();
    nextSortGroup = 0;
    nextSortIndex = 0;
    AddHeadingLines(controls);
    AddUnreadLine(controls);
    int number = 1;
    for (CCObject* object : *record->items) {
        // The gap is added before the group number rises, so it sorts as the last row of the item
        // above.
        if (number > 1) {
            CLCEmpty* spacer = CLCEmpty::CreateSeparator(40 * scale, kSpacer);
            spacer->layoutOrder = nextSortGroup;
            spacer->layoutSubOrder = nextSortIndex++;
            controls->addObject(spacer);
        }
        ++nextSortGroup;
        nextSortIndex = 0;
        AddItemControls(controls, static_cast<CHWItemInfo*>(object), number++);
    }
    ++nextSortGroup;
    nextSortIndex = 0;
    AddButtons(controls);
    AddCommentBar(controls);
    for (CCObject* object : *controls) {
        auto* control = static_cast<CLCBase*>(object);
        control->Build();
        listView->AddNode(control);
    }
    // Done once the input controls are built and in the list, and before the layout below, so that
    // layout sees the restored answers.
    if (!IsSubmitted()) {
        bool changed = false;
        // Passing false only reads: merely opening a homework does not throw away the answers kept
        // for another one.
        if (vqJson* kept = OwnUnsentAnswers(false, &changed))
            for (CCObject* object : *record->items)
                static_cast<CHWItemInfo*>(object)->RestoreUnsentAnswer(listView, kept);
    }
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
    if (comments != nullptr)
        comments->Open();
    // Tells the server of the first reading. The view does not wait for the reply and works on if
    // the request fails.
    if (record->time_read == 0) {
        const std::string url = "/hw2/open_hw.ashx?" + PupilQuery();
        if (CVQHttpClient* client = vqApp::GetApiClient())
            client->Request(url.c_str(), this, httpresponse_selector(CHomeWorkStuShow::OnOpenReply), nullptr);
    }
}

// Finds the unsent answers of this homework and pupil in the user settings, which keep them for
// one such pair at a time. With reset, answers of another pair are cleared and replaced by an
// empty, newly named set; without it they count as absent. changed is written only in the reset
// case.
vqJson* CHomeWorkStuShow::OwnUnsentAnswers(bool reset, bool* changed) {
    vqJson* settings = vqApp::GetUserSettings();
    if (settings == nullptr)
        return nullptr;
    vqJson* kept = settings->getObject("hwtmp", reset);
    if (kept == nullptr)
        return nullptr;
    // The answers name their homework and their pupil: a parent's two children never share them.
    const vqJsonNode* hwid = kept->findNode("hwid", false);
    // The kind is tested before the text is read, so a "hwid" that is no string counts as not
    // belonging here.
    const bool own = hwid != nullptr && hwid->kind == vqJsonNode::kString &&
                     kept->getString("hwid", "") == record->hw_id && kept->getInt("stuid", 0) == record->stu_id;
    if (own)
        return kept;
    if (!reset)
        return nullptr;
    kept->clear(true);
    // Both names are written right after clearing; without them the next call would take the set
    // for a foreign one and clear it again.
    kept->setStdString("hwid", record->hw_id);
    kept->setInt("stuid", record->stu_id);
    *changed = true;
    return kept;
}

bool CHomeWorkStuShow::SaveUnsentAnswers() {
    if (IsSubmitted())
        return false;
    bool changed = false;
    vqJson* kept = OwnUnsentAnswers(true, &changed);
    if (kept == nullptr)
        return false;
    // The call must stand left of the ||. With changed first, one true value would skip the call
    // and the remaining items would not be saved.
    for (CCObject* object : *record->items)
        changed = static_cast<CHWItemInfo*>(object)->SaveUnsentAnswer(kept) || changed;
    // The settings are written only after a change, so timer ticks without new input cost no
    // write.
    return changed && vqApp::SaveUserSettings();
}

void CHomeWorkStuShow::OnSaveTimer(float) {
    SaveUnsentAnswers();
}

bool CHomeWorkStuShow::OnSubmitClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    bool unanswered = false;
    for (CCObject* object : *record->items) {
        auto* item = static_cast<CHWItemInfo*>(object);
        // An empty answer only changes the question asked; the homework can still be handed in.
        // Here the short circuit is welcome, as one empty item is enough.
        unanswered = unanswered || (item->IsAnswerable() && item->IsInputEmpty());
    }
    ShowTouchClearMsgBox(GetRscString(unanswered ? "@hw_submit_empty" : "@hw_submit_confirm", ""),
                         CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                         event_selector(CHomeWorkStuShow::OnSubmitConfirmed), kWhite, kTeal);
    return true;
}

bool CHomeWorkStuShow::OnSubmitConfirmed(int id, void*, void*, void*) {
    if (id != vqAnswers::kOk)
        return true;
    // A batch left from an earlier try is dropped first, so its files are not sent along with the
    // newly collected ones.
    vqDropUploadBatch(&uploadBatch, true);
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    uploadBatch = uploads.CreateBatch();
    for (CCObject* object : *record->items)
        static_cast<CHWItemInfo*>(object)->CollectUploadFiles(uploadBatch);
    // With files to send, Submit has to wait for OnUploadEvent, because the answers must name the
    // uploaded objects.
    if (uploadBatch != nullptr && uploads.GetFileCount(uploadBatch) > 0) {
        uploads.StartWithWaitingBox(uploadBatch, this, static_cast<SEL_vqUploadStep>(&CHomeWorkStuShow::OnUploadEvent));
        return true;
    }
    Submit();
    return true;
}

void CHomeWorkStuShow::OnUploadEvent(int step, void*) {
    // Only step 3 goes on to the hand-in. After a cancelled or failed upload the view stays open
    // with its input, and the batch remains until the next confirmed hand-in or the destructor
    // drops it.
    switch (step) {
        case 0:
            if (uploadBatch != nullptr)
                GetUploadBatchServices().CancelBatch(uploadBatch);
            break;
        case 2:
            ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail", ""), CTouchClearMsg::kOk, nullptr, nullptr,
                                 kWhite, kTeal);
            break;
        case 3:
            // The upload controls now name their uploaded objects, never a file of this computer.
            Submit();
            break;
        default:
            break;
    }
}

bool CHomeWorkStuShow::Submit() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    vqJson answers;
    // Created up front so the array exists even when no item has an answer; the cut below relies
    // on it.
    answers.setEmptyArray("a");
    for (CCObject* object : *record->items) {
        auto* item = static_cast<CHWItemInfo*>(object);
        const std::string answer = item->GetInputAnswer();
        // Unanswered items are left out of the array instead of being sent as empty text.
        if (answer.empty())
            continue;
        auto* entry = new vqJson();
        entry->setInt("item_id", item->item_id);
        // The item's type decides which field carries the answer; an entry never has both.
        const bool options = item->item_type == 3 || item->item_type == 4 || item->item_type == 5 || item->item_type == 9;
        entry->setStdString(options ? "answer_options" : "answer_body", answer);
        answers.appendObjectToArray("a", entry, true);
    }
    std::string text;
    // The cut below takes off five characters in front and one at the end, so the text must have
    // no spaces: {"a":[]} has 8 characters, and the 2 from position 5 are [].
    answers.toString(&text);
    // {"a":[...]} without its wrapper: the array alone.
    text = text.substr(5, text.size() - 6);
    vqHttpParams params;
    params.add("item_array", text.c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    const std::string url = "/hw2/submit_hw.ashx?" + PupilQuery();
    // A post that was not queued brings no reply, so the waiting box shown above has to be hidden
    // here.
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(CHomeWorkStuShow::OnSubmitReply), nullptr, true,
                          &params)) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    return true;
}

void CHomeWorkStuShow::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    // After a refused reply the view stays as it is and the list is not told, so the answers can
    // be handed in again.
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // The list hears of the hand-in now, whether or not the message is closed by a tap.
    MarkListForReload();
    // Anyone but the pupil goes straight back to the list; the pupil first gets a message, which
    // with bit 1 set also speaks of the confirmation.
    if (!IsPupil()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    ShowTouchClearMsg(GetRscString((record->tag_behf & 1) ? "@hw_submit_successed_confirm" : "@hw_submit_successed", ""),
                      kWhite, kTeal, this, event_selector(CHomeWorkStuShow::OnSubmitMessageClosed));
}

bool CHomeWorkStuShow::OnSubmitMessageClosed(int, void*, void*, void*) {
    // Pops only while this view's own scene is running; otherwise the pop would take away
    // whichever scene is on top by then.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool CHomeWorkStuShow::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    // Shown before the request goes out, and hidden below if it was not queued. Otherwise it stays
    // up to keep a second tap from confirming again until the reply is in.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, {0, 0, 0});
    const std::string url = "/hw2/approve_hw.ashx?" + PupilQuery();
    if (!client->Request(url.c_str(), this, httpresponse_selector(CHomeWorkStuShow::OnApproveReply), nullptr)) {
        GetDialogServices().HideWaitingBox();
        return false;
    }
    return true;
}

void CHomeWorkStuShow::OnApproveReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    // The flag is raised before the pop, so the list finds it set when it comes back; nothing of
    // the view is used after the pop.
    MarkListForReload();
    CCDirector::sharedDirector()->popScene();
}

void CHomeWorkStuShow::OnOpenReply(int status, vqHttpResponse* response, void*) {
    // The list has to reload to show the homework as read. A failed request leaves the flag alone,
    // and since time_read is not touched here the next opening tries again.
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) != nullptr)
        MarkListForReload();
}
