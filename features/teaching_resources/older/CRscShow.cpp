/*
 * Shows one template with its info rows, its content kinds and the actions the current user may
 * take. The input comes through global parameters that init reads, so they must be set before
 * create. The first onEnter reports the view, asks whether the user has scored and builds the
 * content; rows get a group and a position and are sorted into place afterwards. Menu, bar and
 * boxes lead to server requests, and their replies update the shared record and leave global
 * parameters behind for other screens.
 */
#include "features/teaching_resources/older/CRscShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Layout.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/history/vqRscShowHistory.h"
#include "features/teaching_resources/older/vqBeiKeCentreRow.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/older/vqRscInteractions.h"
#include "features/teaching_resources/older/vqRscKindActions.h"
#include "features/teaching_resources/older/vqRscKindReference.h"
#include "features/teaching_resources/older/vqRscMastersBox.h"
#include "features/teaching_resources/older/vqRscQuestionPicture.h"
#include "features/teaching_resources/older/vqRscReviewBox.h"
#include "features/teaching_resources/older/vqRscReviewer.h"
#include "features/teaching_resources/older/vqRscScreenGround.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CEditScoreBox.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CPopNode.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPreviewKind = 128;
constexpr int kHomeworkKind = 256;
constexpr int kLectureKind = 512;
// The largest int, so the action bar and the spacer under it sort below every kind.
constexpr int kLastGroup = 2147483647;
// Decides the order of the switch items and of the sections on screen. It is not numeric: 512 and
// 1024 come after 4096.
constexpr int kKindOrder[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024, 0x4000, 0x8000};
// Both the first kind's group and the distance between kinds, which leaves each kind 4096 group
// numbers for its own rows. Kind 16 starts at 0x1000 and kind 32 at 0x2000.
constexpr int kFirstKindGroup = 0x1000;
const ccColor3B kGrey = {128, 128, 128};
const ccColor3B kLinkColour = {64, 64, 255};

float Scale() {
    return static_cast<float>(StdFontSize(35)) / 35;
}

CUserLoginInfo* User() {
    return vqApp::GetLoginUserInfo();
}

std::string NameOf(int userId) {
    return GetNameServices().GetDisplayName(userId, false, true, nullptr);
}

CLCText* GreyLine(const std::string& text, float width) {
    CLCText* line = CLCText::create();
    line->InitText(text.c_str(), static_cast<float>(StdFontSize(30)), 0, kGrey, width);
    return line;
}

// The kinds' header row: the kind's name in a text the kinds fill in.
CLCBase* KindHeader(float width) {
    CLCText* header = CLCText::create();
    header->InitText("", static_cast<float>(StdFontSize(35)), 0, {33, 33, 33}, width);
    header->name = "Label_47";
    return header;
}

}  // namespace

// Returns null when init fails, for instance when no RscInfo parameter was set. The object starts
// with one reference, so release is enough to destroy it then.
CRscShow* CRscShow::create() {
    auto* screen = new CRscShow();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CRscShow::CRscShow() = default;

// Pending requests go first because their replies would land in this object. The parameters read
// at start are removed so that a later screen does not pick up this one's values.
CRscShow::~CRscShow() {
    vqApp::CancelRequestsOf(this);
    ReleaseKinds();
    for (const char* name : {"RscInfo", "RscShowType", "RscShowIsEnd", "usetest"})
        RemoveGlobalParam(name);
    CC_SAFE_RELEASE(record);
    CC_SAFE_RELEASE(currentRecord);
    CC_SAFE_RELEASE(history);
    CC_SAFE_RELEASE(interactions);
    CC_SAFE_RELEASE(reviewBox);
    CC_SAFE_RELEASE(mastersBox);
    CC_SAFE_RELEASE(questionPicture);
}

bool CRscShow::init() {
    record = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    if (!record)
        return false;
    record->retain();
    // Only the presence of the parameter counts. In this mode the record is an older revision, and
    // currentRecord is the present one that a rollback needs.
    historyMode = GetGlobalParam("RscHistroy") != nullptr;
    currentRecord = historyMode ? static_cast<CRscInfo*>(GetGlobalParam("CurRscInfo")) : nullptr;
    CC_SAFE_RETAIN(currentRecord);
    history = vqRscShowHistory::create();
    history->retain();
    // Scores, favourites and views are sent through this helper, and the callback brings an
    // applied action back to OnActionApplied.
    interactions = vqRscInteractions::create(record, [this](int action) { OnActionApplied(action); });
    interactions->retain();
    // The number travels inside the pointer itself, so a missing parameter reads as 0 and all
    // kinds of the record are shown.
    showType = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscShowType")));
    if (showType == 0)
        showType = record->template_type;
    isAdmin = IsRscReviewer();
    // An old revision gets the menu button only together with the current record. Setup and Next
    // are never offered for it.
    if (!historyMode || currentRecord)
        buttonOrder = {kMore};
    if (isAdmin && !historyMode)
        buttonOrder.push_back(kSetup);
    if (!GetGlobalParam("RscShowIsEnd") && !historyMode)
        buttonOrder.push_back(kNext);
    if (!CCommonScene::init())
        return false;
    SetTitle(historyMode ? GetRscString("@rsc_show_histroy_title", "") : NameText("@rsc_show_title").c_str());
    listView = CLCListView::create();
    if (!listView->InitList(1, 0, "list", mainPosition, mainSize))
        return false;
    // Truncated to whole units but never below 1: a scale of 1.7 gives 3, a scale of 0.4 gives 1.
    listView->listView->spacing = static_cast<float>(std::max(1, static_cast<int>(2 * Scale())));
    AddRscScreenGround(this, mainPosition, mainSize);
    addChild(listView, 100);
    return true;
}

// False when nobody is logged in, as is IsPupilOrParent, so callers need no separate check.
bool CRscShow::IsAuthor() const {
    CUserLoginInfo* user = User();
    return user && user->m_nUserID == record->author;
}

bool CRscShow::IsPupilOrParent() const {
    CUserLoginInfo* user = User();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

bool CRscShow::Holds(int kind) const {
    return (record->template_type & kind) != 0;
}

bool CRscShow::IsPack() const {
    return (record->template_type & kPack) != 0;
}

const char* CRscShow::KindWord() const {
    return GetRscString(IsPack() ? "@rsc_show_beikename" : "@rsc_show_rscname", "");
}

// The text behind the key has a place for the kind word, so one key serves both packs and single
// resources.
std::string CRscShow::NameText(const char* key) const {
    std::string text;
    FormatRscString(&text, key, KindWord());
    return text;
}

// Runs on the first showing and again when a screen opened on top is closed. Later entries rebuild
// the content only if the record was marked as changed in between.
void CRscShow::onEnter() {
    CCommonScene::onEnter();
    // Set on every entry, since a screen shown on top may have put its own list there.
    SetGlobalParam("curlistview", listView->listView);
    if (entered) {
        if (record->changed) {
            record->changed = false;
            BuildContent();
        }
        return;
    }
    entered = true;
    // Starting from false makes a later true mean that the change happened while this screen was
    // open.
    record->changed = false;
    // An older revision is only looked at: it is neither counted as viewed nor scored.
    CVQHttpClient* client = historyMode ? nullptr : vqApp::GetApiClient();
    const std::string id = std::to_string(record->template_id);
    if (client)
        interactions->Send(kView, 0, false);
    // OnBackButton measures the viewing time from here to decide whether to ask for a score.
    enterTime = vq_now();
    if (record->scoredState == CRscInfo::kScoreUnknown && client)
        client->Request(("/rest/hwtemplate/scored.ashx?template_id=" + id).c_str(), this,
                        httpresponse_selector(CRscShow::OnScoredReply), nullptr);
    BuildContent();
}

// Adds a row at the end of the list; its real place comes from the group and position given here
// once the list is sorted. Rows that are not controls carry no such order.
void CRscShow::Append(CCNode* row, int group, int position) {
    if (auto* control = CLCBase::AsControl(row)) {
        control->SetLayoutOrder(group, position, 0);
        vqBeiKeCentreRow::TightenGaps(control);
        control->Build();
    }
    listView->listView->AddNode(row);
}

// Builds everything from the record and may run repeatedly. Old rows and kinds go first, and the
// pointers to the switch and the bar are cleared because their rows have just been removed.
void CRscShow::BuildContent() {
    listView->listView->RemoveAllCells();
    ReleaseKinds();
    typeSwitch = nullptr;
    interactionBar = nullptr;
    nextPosition = 0;
    vqJson content;
    // Must come before AddInfoRows, which prints the note. Content that cannot be parsed leaves
    // the earlier note in place.
    if (content.parse(record->content.c_str()))
        record->note = content.getString("note", "");
    AddInfoRows();
    AddKindSwitch();
    AddBar();
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(40 * Scale(), Width());
    Append(spacer, kLastGroup, 1);
    AddKinds();
    // Sorting and layout are held back here because they follow once for the whole list.
    ShowKinds(false);
    listView->listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->listView->ScrollToBeginning(false);
}

// Gives back the references taken in AddKinds. The actions go before the kinds, since each action
// object refers to the kind it was attached to.
void CRscShow::ReleaseKinds() {
    for (vqRscKindActions* actions : kindActions)
        actions->release();
    kindActions.clear();
    for (CNewRscShowTypeBase* kind : kinds)
        kind->release();
    kinds.clear();
}

void CRscShow::AddInfoRows() {
    if (!record->title.empty()) {
        CLCTitle* title = CLCTitle::create();
        title->InitText(record->title.c_str(), 40 * Scale(), 0, {0, 0, 0}, Width());
        Append(title, 0, nextPosition++);
    }
    // The edit link is for users who are neither pupil, parent nor author, on single resources in
    // their present revision. Authors reach the editor through the menu when CanRevise allows it.
    if (!historyMode && !IsPack() && !IsPupilOrParent() && !IsAuthor()) {
        CLCClickText* edit = CLCClickText::create();
        edit->InitText(NameText("@rsc_show_edit").c_str(), static_cast<float>(StdFontSize(35)), 0,
                       kLinkColour, Width());
        edit->event.SetHandler(this, event_selector(CRscShow::OnEditTapped), nullptr);
        Append(edit, 0, nextPosition++);
    }
    std::string line = NameOf(record->author);
    std::string part;
    line += FormatRscString(&part, "@rsc_show_author", vqBeiKeCentreRow::DayText(record->in_time).c_str());
    // Without revisions the line ends after the author and the day. Otherwise the last reviser's
    // name, day and the number of revisions are appended to the same line.
    if (record->cnt_revise != 0) {
        line += ", " + NameOf(record->revise_user_id);
        line += FormatRscString(&part, "@rsc_show_revise",
                                vqBeiKeCentreRow::DayText(record->revise_time).c_str(), record->cnt_revise);
    }
    Append(GreyLine(line, Width()), 0, nextPosition++);
    if (!record->note.empty())
        Append(GreyLine(record->note, Width()), 0, nextPosition++);
    if (record->course > 0) {
        // Create can come back with nothing, and then the row is left out without using up a
        // position.
        if (CLCSelectKPBase* node = CLCSelectKPBase::Create(
                "%s", record->course, static_cast<float>(StdFontSize(30)), record->book_version,
                record->node_vol, record->node_unit, record->node_section))
            Append(node, 0, nextPosition++);
    }
}

void CRscShow::AddKindSwitch() {
    // With a single kind there is nothing to choose, typeSwitch stays null and ShowKinds falls
    // back to showType.
    if (CountRscKinds(record->template_type) < 2)
        return;
    typeSwitch = CLCSwitchs::create();
    typeSwitch->InitSwitchs(false, Width());
    typeSwitch->SetCaption("@content", false, static_cast<float>(StdFontSize(30)), kGrey);
    for (int kind : kKindOrder) {
        // An item's value is the kind's bit. A record of type 48 holds 16 and 32, and with
        // showType 16 both are listed but only the first starts selected.
        if ((record->template_type & kind) != 0)
            typeSwitch->AddItem(RscTypeLabel(kind).c_str(), (showType & kind) != 0, kind);
    }
    typeSwitch->event.SetHandler(this, event_selector(CRscShow::OnSwitchEvent), nullptr);
    Append(typeSwitch, 0, nextPosition++);
}

void CRscShow::AddBar() {
    // A null interactionBar is therefore normal for an old revision, and RebuildBar checks for it.
    if (historyMode)
        return;
    interactionBar = CLCInteraction::create();
    vqRscInteractions::InitBar(interactionBar, *record, Width());
    interactionBar->event.SetHandler(this, event_selector(CRscShow::OnBarEvent), nullptr);
    Append(interactionBar, kLastGroup, 0);
}

// Creates a section for each kind the record holds and the content describes. Unparseable content
// gives no sections, while the info rows and the bar remain.
void CRscShow::AddKinds() {
    vqJson content;
    if (!content.parse(record->content.c_str()))
        return;
    CLCBase* header = KindHeader(Width());
    int group = kFirstKindGroup;
    for (int kind : kKindOrder) {
        const int kindGroup = group;
        // Advances for absent kinds too, so a kind's group depends on its place in kKindOrder
        // alone: 64 is third and gets 0x3000 whatever else the record holds.
        group += kFirstKindGroup;
        const char* word = RscTypeName(kind);
        // Three conditions must hold: the type bit is set, the kind has a name, and the content
        // has an object under that name.
        vqJson* member =
            (record->template_type & kind) != 0 && word ? content.getObject(word, false) : nullptr;
        CNewRscShowTypeBase* shown = member ? CNewRscShowTypeBase::CreateForType(kind) : nullptr;
        if (shown && shown->Init(kind, kindGroup, member, header, nullptr)) {
            shown->retain();
            kinds.push_back(shown);
            // Attach may return nothing for a kind, so kindActions can be shorter than kinds and
            // the two lists must not be matched by index.
            if (vqRscKindActions* actions = vqRscKindActions::Attach(this, shown)) {
                actions->retain();
                kindActions.push_back(actions);
            }
        }
    }
}

// Shows or hides sections by a mask of kind bits. With the switch present its selected items make
// up the mask, so deselecting all of them hides every section; relayout is false when the caller
// sorts and lays out itself.
void CRscShow::ShowKinds(bool relayout) {
    int mask = showType;
    if (typeSwitch) {
        mask = 0;
        for (int i = 0; i < typeSwitch->GetItemCount(); ++i) {
            if (typeSwitch->GetItem(i)->selected)
                mask |= typeSwitch->GetItemValue(i);
        }
    }
    for (CNewRscShowTypeBase* kind : kinds)
        kind->Show(listView, (kind->GetType() & mask) != 0);
    for (vqRscKindActions* actions : kindActions)
        actions->Show(listView, (actions->GetKind()->GetType() & mask) != 0);
    // questionPicture is passed by address so that Place can fill or replace it; the destructor
    // releases whatever it holds at the end.
    vqRscQuestionPicture::Place(record, listView->listView, Width(), &questionPicture);
    if (!relayout)
        return;
    // Rows may have joined the list out of order while kinds were switched, so they are sorted
    // before the layout.
    listView->listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
}

bool CRscShow::OnSwitchEvent(int id, void*, void*, void*) {
    if (id == CLCSwitchs::kEventChanged)
        ShowKinds(true);
    return true;
}

bool CRscShow::OnEditTapped(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        OpenEditor();
    return true;
}

bool CRscShow::OnBarEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CLCInteraction::kEventPanelClosed:
            RebuildBar();
            break;
        case CLCInteraction::kEventStarsChosen:
            // The bar reports stars in the pointer argument and the server is sent twice that
            // number, so 4 stars become a score of 8.
            SendAction(kScore, 2 * static_cast<int>(reinterpret_cast<intptr_t>(p1)), true);
            break;
        case CLCInteraction::kEventFavouriteTapped:
            SendAction(kFavourite, 0, true);
            break;
        case CLCInteraction::kEventSetupTapped:
            ShowAuditBox();
            break;
        default:
            break;
    }
    return true;
}

bool CRscShow::SendAction(int action, int score, bool showWaiting) {
    // Both cases count as done without a request: an old revision accepts no actions, and a use is
    // not reported again once is_buy is set.
    if (historyMode || (action == kUse && record->is_buy))
        return true;
    return interactions->Send(action, score, showWaiting);
}

// Runs after an action took effect on the record. If the score box was opened by the back button,
// this is where the postponed leaving happens.
void CRscShow::OnActionApplied(int action) {
    RebuildBar();
    if (leaveAfterScore && action == kScore)
        Leave();
}

void CRscShow::RebuildBar() {
    if (!interactionBar)
        return;
    // Refills the existing bar from the record instead of replacing it, so its place in the list
    // stays the same.
    vqRscInteractions::InitBar(interactionBar, *record, Width());
    interactionBar->Build();
    listView->Relayout(0);
}

// Stores whether the user has already scored. On failure the state stays unknown, and OnBackButton
// then does not ask, since it wants a definite kNotScored.
void CRscShow::OnScoredReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    vqJson* item = reply;
    // The answer may sit in the first object of a data array or directly in the reply, so the
    // reply itself is the fallback.
    if (std::vector<vqJsonNode*>* list = reply->getArray("data"); list && !list->empty() && (*list)[0])
        item = (*list)[0]->getObject() ? (*list)[0]->getObject() : reply;
    record->scoredState = item->getInt("scored", 0) != 0 ? CRscInfo::kScored : CRscInfo::kNotScored;
}

// Builds the menu for this user and record as pairs of id and text, in display order. Conditions
// are evaluated at each opening, so a changed favourite or score shows up next time.
std::vector<std::pair<int, std::string>> CRscShow::MenuItems() const {
    std::vector<std::pair<int, std::string>> items;
    // tag_open 4 is the value SelfCopy gives its copies, so a private copy does not offer to be
    // copied again.
    if (!IsPack() && record->tag_open != 4 && record->template_state != 1)
        items.emplace_back(kMenuSelfCopy, NameText("@rsc_show_selfdup"));
    AddReferItems(&items);
    if (record->show_auditor)
        items.emplace_back(kMenuAuditLog, GetRscString("@rsc_show_audit_histroy", ""));
    // Rolling back needs both revisions, the old one on screen and the current one, and is limited
    // to reviewers and the author.
    if (historyMode && currentRecord && (isAdmin || IsAuthor()))
        items.emplace_back(kMenuRollback, GetRscString("@rsc_show_rollback", ""));
    if (!historyMode) {
        if (record->cnt_revise != 0)
            items.emplace_back(kMenuHistory, GetRscString("@rsc_show_histroy", ""));
        // An unknown state also offers scoring; only a confirmed score hides the item.
        if (record->scoredState != CRscInfo::kScored)
            items.emplace_back(kMenuScore, NameText("@rsc_show_score1"));
        items.emplace_back(
            kMenuFavourite,
            GetRscString(record->is_collect ? "@btntxt_common_unfavorite" : "@btntxt_common_favorite", ""));
        if (record->CanRevise())
            items.emplace_back(kMenuEdit, NameText("@rsc_show_edit1"));
        if (!IsPack() && record->node_vol > 0)
            items.emplace_back(kMenuMasters, GetRscString("@rsc_show_showadmin", ""));
        if (IsAuthor() || record->show_auditor)
            items.emplace_back(kMenuDelete, NameText("@rsc_show_delete"));
        if (record->show_auditor)
            items.emplace_back(kMenuAudit, NameText("@rsc_show_audit"));
    }
    AddReviewItems(&items);
    return items;
}

// The tests are independent, so a record of type 640 (128 + 512) offers the preview item and,
// except to pupils and parents, both lecture items.
void CRscShow::AddReferItems(std::vector<std::pair<int, std::string>>* items) const {
    if (Holds(kPreviewKind))
        items->emplace_back(kMenuReferPreview, GetRscString("@rsc_show_ref_yuxi", ""));
    if (Holds(kHomeworkKind))
        items->emplace_back(kMenuReferHomework, GetRscString("@rsc_show_ref_zuoye", ""));
    if (Holds(kLectureKind) && !IsPupilOrParent()) {
        items->emplace_back(kMenuReferLecture, GetRscString("@rsc_show_ref_weike", ""));
        items->emplace_back(kMenuLectureNotice, GetRscString("@rsc_show_noticeref_weike", ""));
    }
}

void CRscShow::AddReviewItems(std::vector<std::pair<int, std::string>>* items) const {
    if (record->show_auditor && record->template_state != 1 && record->template_state != 2)
        items->emplace_back(kMenuTop,
                            GetRscString(record->is_top ? "@hw_show_disset_top" : "@hw_show_set_top", ""));
    if (!isAdmin)
        return;
    bool stale = false;
    const int target = BlacklistUserId();
    const std::string name = GetNameServices().GetDisplayName(target, false, true, &stale);
    // The menu uses the name at hand even if it is stale; the fetch is there to have a fresh one
    // for a later opening.
    if (stale)
        GetNameServices().FetchIdInfo(target, false, nullptr, nullptr, nullptr);
    std::string text;
    FormatRscString(&text, "@rsc_blacklist", name.c_str());
    items->emplace_back(kMenuBlacklist, text);
}

// The last reviser takes precedence over the author; a revise_user_id of 0 means nobody has
// revised the record.
int CRscShow::BlacklistUserId() const {
    return record->revise_user_id != 0 ? record->revise_user_id : record->author;
}

void CRscShow::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    // menuIds runs parallel to the labels, because the handler gets back a position and not an id.
    // Both have to be filled in the same loop.
    menuIds.clear();
    for (const auto& [id, text] : MenuItems()) {
        menu->AddLabel(text.c_str(), id);
        menuIds.push_back(id);
    }
    menu->SetHandlerRetained(this, event_selector(CRscShow::OnMenuChosen), nullptr);
    auto* button = dynamic_cast<CCNode*>(sender);
    menu->Show(button ? button : this, ccc3(64, 64, 64), 255);
}

bool CRscShow::OnMenuChosen(int id, void* menu, void*, void*) {
    auto* select = static_cast<CNodeSelect*>(menu);
    const int index = select ? select->GetSelectedIndex() : -1;
    // Other menu events and a missing selection, reported as -1, end here without running
    // anything.
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(menuIds.size()))
        RunMenuItem(menuIds[static_cast<size_t>(index)]);
    return true;
}

void CRscShow::RunMenuItem(int item) {
    switch (item) {
        case kMenuEdit:
            OpenEditor();
            break;
        case kMenuDelete:
            ConfirmDelete();
            break;
        case kMenuScore:
            ShowScoreBox();
            break;
        case kMenuFavourite:
            SendAction(kFavourite, 0, true);
            break;
        case kMenuSelfCopy:
            SelfCopy();
            break;
        case kMenuTop:
            ToggleTop();
            break;
        case kMenuHistory:
            history->OpenHistory(record);
            break;
        case kMenuAuditLog:
            history->RequestAuditLog(record);
            break;
        case kMenuAudit:
            ShowAuditBox();
            break;
        case kMenuBlacklist:
            ShowBlacklistBox();
            break;
        case kMenuMasters:
            RequestMasters();
            break;
        case kMenuReferPreview:
        case kMenuReferHomework:
        case kMenuReferLecture: {
            // Maps the three reference items to their kind bits: 128, 256 and, as the last case,
            // 512.
            const int kind = item == kMenuReferPreview    ? kPreviewKind
                             : item == kMenuReferHomework ? kHomeworkKind
                                                          : kLectureKind;
            vqRscKindReference::ToHomework(this, kind);
            break;
        }
        case kMenuLectureNotice:
            vqRscKindReference::ToNotice(this, kLectureKind);
            break;
        case kMenuRollback:
            GetDialogServices().ShowMessageBoxFor(
                "@rsc_rollback",
                {{"@btntxt_ok", CPopNode::kButtonOk}, {"@btntxt_cancel", CPopNode::kButtonCancel}}, this,
                msgbox_selector(CRscShow::OnRollbackConfirmed));
            break;
        default:
            break;
    }
}

// Used from the menu and by the back button; leaveAfterScore tells the two apart when the box is
// answered. A box still open is closed first, so there is one at a time.
void CRscShow::ShowScoreBox() {
    if (scoreBox)
        scoreBox->Close();
    scoreBox = CEditScoreBox::create();
    scoreBox->withScoreEdit = false;
    scoreBox->withComment = false;
    scoreBox->InitScoreBox(0, NameText("@rsc_show_score").c_str(), nullptr);
    scoreBox->event.SetHandler(this, event_selector(CRscShow::OnScoreBoxEvent), nullptr);
    // Keeps the box open after a press on OK without stars; OnScoreBoxEvent closes it in the other
    // cases.
    scoreBox->closeOnButton = false;
    scoreBox->Show();
}

bool CRscShow::OnScoreBoxEvent(int id, void* p1, void*, void*) {
    if (id != CPopNode::kButtonEvent || !scoreBox)
        return true;
    const auto button = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (button != CPopNode::kButtonOk) {
        CloseScoreBox();
        // Declining to score must still finish the back button's work, otherwise the user would
        // stay on the screen.
        if (leaveAfterScore)
            Leave();
        return true;
    }
    if (scoreBox->score <= 0) {
        GetDialogServices().ShowMsgBox(GetMsgString("@app_noscore", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return true;
    }
    // Read before CloseScoreBox, which sets scoreBox to null.
    const int stars = scoreBox->score;
    CloseScoreBox();
    // Doubled like the bar's stars, so 3 stars are sent as 6. Leaving waits for OnActionApplied.
    SendAction(kScore, 2 * stars, true);
    return true;
}

void CRscShow::CloseScoreBox() {
    scoreBox->Close();
    scoreBox = nullptr;
}

// Asks for a score before leaving when the user looked at someone else's single resource for
// longer than kScoreAfterSeconds and is known not to have scored. Authors, the last reviser,
// packs, old revisions and screens opened with RscRef leave at once.
void CRscShow::OnBackButton(CCObject*, int) {
    const bool reviser = User() && User()->m_nUserID == record->revise_user_id;
    if (!historyMode && !GetGlobalParam("RscRef") && !IsPack() && !IsAuthor() && !reviser &&
        vq_now() - enterTime > kScoreAfterSeconds && record->scoredState == CRscInfo::kNotScored) {
        leaveAfterScore = true;
        ShowScoreBox();
        return;
    }
    Leave();
}

void CRscShow::Leave() {
    CCDirector::sharedDirector()->popScene();
}

void CRscShow::OnNextButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // A positive id asks to go on from this record; OnDeletedClosed leaves the same id negated.
    // Record 57 gives 57 here and -57 after a deletion.
    SetGlobalParam("RscGotoNext", GlobalParamInt(record->template_id));
    Leave();
}

void CRscShow::OnSetupButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        ShowAuditBox();
}

// The audit and blacklist boxes share one slot: the earlier box is released before the new one is
// shown and retained, so at most one is held.
void CRscShow::ShowAuditBox() {
    CC_SAFE_RELEASE_NULL(reviewBox);
    reviewBox = vqRscReviewBox::ShowAudit(record);
    CC_SAFE_RETAIN(reviewBox);
}

void CRscShow::ShowBlacklistBox() {
    CC_SAFE_RELEASE_NULL(reviewBox);
    reviewBox = vqRscReviewBox::ShowBlacklist(BlacklistUserId());
    CC_SAFE_RETAIN(reviewBox);
}

void CRscShow::RequestMasters() {
    CC_SAFE_RELEASE_NULL(mastersBox);
    mastersBox = vqRscMastersBox::Request(record);
    CC_SAFE_RETAIN(mastersBox);
}

void CRscShow::OpenEditor() {
    SetGlobalParam("RscInfo", record);
    // 512 wins over 1024 when both bits are set. 0xD9F0 is the sum of all kinds in kKindOrder
    // except those two, so any other record may be edited with the remaining kinds.
    int limit = (record->template_type & 512) ? 512 : (record->template_type & 1024) ? 1024 : 0xD9F0;
    SetGlobalParam("LimitType", &limit);
    const vqOlderRscScreens& screens = vqOlderRscScreens::Get();
    const bool opened = PushOlderRscScreen(IsPack() ? screens.packEditor : screens.resourceEditor);
    // The parameter points at a local variable, so it has to be gone before this method returns;
    // the pushed screen must read it while it is being created.
    RemoveGlobalParam("LimitType");
    // Set once more after the push, so that the parameter names this record whatever the push did
    // to it.
    SetGlobalParam("RscInfo", record);
    if (!opened)
        GetDialogServices().ShowMsgBox(GetRscString("@rsc_viewer_not_ready", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}

void CRscShow::ConfirmDelete() {
    std::string text;
    FormatMsgString(&text, "@rsc_del", KindWord());
    GetDialogServices().ShowMessageBoxFor(
        text.c_str(), {{"@btntxt_ok", CPopNode::kButtonOk}, {"@btntxt_cancel", CPopNode::kButtonCancel}},
        this, msgbox_selector(CRscShow::OnDeleteConfirmed));
}

void CRscShow::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (buttonId != CPopNode::kButtonOk || !client)
        return;
    const std::string url =
        "/rest/hwtemplate/removetemplate.ashx?template_id=" + std::to_string(record->template_id);
    // The waiting box appears only if the request went out, since OnDeleteReply is what takes it
    // down again.
    if (client->Request(url.c_str(), this, httpresponse_selector(CRscShow::OnDeleteReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CRscShow::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Comes before the check of the reply, so the box also disappears after a failure.
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    // The parameter, when present, points at a byte owned elsewhere; setting it to 1 passes on
    // that an update is due.
    if (auto* flag = static_cast<unsigned char*>(GetGlobalParam("ForceUpdateSelf")))
        *flag = 1;
    // CRscListView::UpdateRecord takes a record with this flag off its page. The screen itself
    // stays until the message below is closed.
    record->removed = true;
    record->changed = false;
    std::string text;
    FormatMsgString(&text, "@rsc_delete_successed", KindWord());
    GetDialogServices().ShowMessageBoxFor(text.c_str(), {{"@btntxt_ok", CPopNode::kButtonOk}}, this,
                                          msgbox_selector(CRscShow::OnDeletedClosed));
}

void CRscShow::OnDeletedClosed(int, int, void*, void*) {
    SetGlobalParam("RscGotoNext", GlobalParamInt(-record->template_id));
    Leave();
}

void CRscShow::OnRollbackConfirmed(int, int buttonId, void*, void*) {
    // The old revision, the current record and this screen are handed over together; without a
    // current record nothing happens.
    if (buttonId == CPopNode::kButtonOk && currentRecord)
        vqRscShowHistory::Rollback(record, currentRecord, this);
}

void CRscShow::ToggleTop() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // Sends the opposite of the present state. The record itself is switched in OnTopReply, so a
    // failed request leaves the flag and the menu text as they were.
    const std::string url = "/rest/hwtemplate/top.ashx?template_id=" + std::to_string(record->template_id) +
                            "&is_top=" + (record->is_top ? "0" : "1");
    if (client->Request(url.c_str(), this, httpresponse_selector(CRscShow::OnTopReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CRscShow::OnTopReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    record->is_top = !record->is_top;
    // The sign carries the new state: record 57 put on top gives 57, taken off again -57.
    SetGlobalParam("RscSetTopId",
                   GlobalParamInt(record->is_top ? record->template_id : -record->template_id));
}

// The copy is private and remembers the resource it came from, unless it is a copy itself.
void CRscShow::SelfCopy() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqJson content;
    std::string text = record->content;
    // text already holds the content as it is, so content that cannot be parsed, or that has a
    // root, is sent on unchanged. Copying record 57 writes root_id 57, and a copy of that copy
    // would keep 57.
    if (content.parse(record->content.c_str()) && content.getInt("root_id", 0) == 0) {
        content.setInt("root_id", record->template_id);
        content.setInt("root_author", record->author);
        content.toString(&text);
    }
    vqHttpParams form;
    const std::pair<const char*, int> levels[] = {{"course", record->course},
                                                  {"book_version", record->book_version},
                                                  {"node_vol", record->node_vol},
                                                  {"node_unit", record->node_unit},
                                                  {"node_section", record->node_section}};
    for (const auto& [name, value] : levels) {
        // Negative levels are unset and left out, while 0 is sent as a value.
        if (value >= 0)
            form.addInt(name, value);
    }
    form.add("content", text.c_str());
    form.addInt("template_type", record->template_type);
    form.addInt("template_sub_type", record->template_sub_type);
    form.add("title", record->title.c_str());
    form.addInt("tag_open", 4);
    form.add("summary", record->summary.c_str());
    if (client->PostForm("/rest/hwtemplate/addtemplate.ashx", this,
                         httpresponse_selector(CRscShow::OnSelfCopyReply), nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CRscShow::OnSelfCopyReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // Only a message follows: the screen keeps showing the original and its record is not touched.
    if (reply)
        GetDialogServices().ShowMsgBox(GetMsgString("@rsc_selfdup_success", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
}
