/*
 * Shows one kind of notice list page by page and keeps each row tied to its notice. InitList has
 * to come before the view is entered, because the first onEnter requests a page of the kind set
 * there. A reply passes from OnPageReply through ApplyPage and ParseNotices to AcceptNotice, which
 * adds an element, updates the row already shown or drops it. A notice is held in the notices
 * array and is also its cell's user object, which is how taps and rebuilds find their way between
 * the two. Receiver names that are not known yet are filled in later by a timer.
 */
#include "features/notices/current/CNewNoticeListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeSmsDetail.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/NoticeUser.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

using bean_notice::CNoticeInfo;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

// Cell kinds: the templates "Panel_1", "Panel_4", "Panel_7", "Panel_11", "Panel_15", "Panel_20_0".
constexpr int kUnreadCell = 0;
// These numbers are positions in the array given to InitList, so they have to change together with
// the scene's list of template names.
constexpr int kReadCell = 1;
constexpr int kSmsCell = 3;
constexpr int kDeletedCell = 5;
// Users of this role see only notices within the validity term.
constexpr int kTermLimitedRole = 2;
constexpr const char* kEllipsis = "..";

const char* PagePath(int kind) {
    switch (kind) {
        case CNewNoticeListView::kPublished:
            return "/notice/base/getuserpublishlist";
        case CNewNoticeListView::kManaged:
            return "/notice/base/getmanagenoticelist";
        case CNewNoticeListView::kMessageCentre:
            return "/notice/base/getuserreceivelist?type=2";
        // The received list and the message centre's use the same address and differ only in the
        // type, which is already part of the path.
        default:
            return "/notice/base/getuserreceivelist?type=1";
    }
}

CNoticeInfo* NoticeOf(CCNode* cell) {
    // A cell with no user object, or one of another class, gives null.
    return cell ? dynamic_cast<CNoticeInfo*>(cell->getUserObject()) : nullptr;
}

// Newer notices first; among equal times the cell made later first.
int CompareCellsByOrderKey(CCNode** a, CCNode** b) {
    const CLCBase* first = CLCBase::AsControl(*a);
    const CLCBase* second = CLCBase::AsControl(*b);
    // Nodes that are not controls have no order keys and count as equal.
    if (!first || !second)
        return 0;
    // Compared, not subtracted, so that keys far apart cannot overflow. Keys 200 and 100 give -1,
    // which puts 200 first.
    if (first->layoutOrder != second->layoutOrder)
        return first->layoutOrder > second->layoutOrder ? -1 : 1;
    if (first->layoutSubOrder != second->layoutSubOrder)
        return first->layoutSubOrder > second->layoutSubOrder ? -1 : 1;
    return 0;
}

CLCText* TextNamed(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

}  // namespace

CNewNoticeListView* CNewNoticeListView::create() {
    auto* view = new (std::nothrow) CNewNoticeListView();
    if (!view || !view->init()) {
        delete view;
        return nullptr;
    }
    // The caller has to add the view to a parent or retain it before the autorelease pool is
    // drained.
    view->autorelease();
    return view;
}

CNewNoticeListView::CNewNoticeListView()
    : notices(CCArray::create()), templates(CCArray::create()), pendingNames(CCArray::create()) {
    // The arrays come from create autoreleased; without these references they would be gone after
    // the current frame.
    notices->retain();
    templates->retain();
    pendingNames->retain();
}

CNewNoticeListView::~CNewNoticeListView() {
    // Requests name this view as their target, so they are cancelled before it disappears.
    vqApp::CancelRequestsOf(this);
    if (emptyPlaceholder) {
        // The placeholder is a child of this view's parent, not of the view, so it would stay on
        // the screen if not removed here.
        emptyPlaceholder->removeFromParent();
        emptyPlaceholder->release();
    }
    notices->release();
    templates->release();
    pendingNames->release();
}

bool CNewNoticeListView::InitList(int listKind, CCArray* cellTemplates, CLCBase* placeholder,
                                  const CCSize& viewSize) {
    // InitList can be called again for another kind; the size and the validity term stay those of
    // the first call.
    if (!initDone) {
        const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
        // The last argument grows with the content scale but is at least 2: a scale of 2 gives 8,
        // a scale of 0.25 gives 2 and not 1.
        if (!InitWithViewSize(viewSize, kDirectionVertical, static_cast<int>(std::max(2.0f, scale * 4))))
            return false;
        validTerm = NoticeValidTerm();
        initDone = true;
    }
    vqApp::CancelRequestsOf(this);
    // The reply of a cancelled request will not reset this, and while it is true RequestPage does
    // nothing.
    loading = false;
    RemoveAllCells();
    kind = listKind;
    templates->removeAllObjects();
    if (cellTemplates)
        templates->addObjectsFromArray(cellTemplates);
    // Retained before the old one is released, so that passing the same placeholder again does not
    // free it in between.
    if (placeholder)
        placeholder->retain();
    if (emptyPlaceholder)
        emptyPlaceholder->release();
    emptyPlaceholder = placeholder;
    SetHandler(this, event_selector(CNewNoticeListView::OnListEvent), nullptr);
    EnableShowPrev(true);
    EnableShowNext(true);
    UpdatePlaceholder();
    return true;
}

bool CNewNoticeListView::RemoveAllCells() {
    const bool removed = CListView::RemoveAllCells();
    // The notices have to go with the cells: AcceptNotice would take one left behind as already
    // shown and not give it a row again.
    notices->removeAllObjects();
    return removed;
}

void CNewNoticeListView::onEnter() {
    CListView::onEnter();
    if (!loaded) {
        loaded = true;
        RequestPage(true);
        return;
    }
    // Notices the detail marked (read there) show their new state.
    bool changed = false;
    for (unsigned i = 0; i < notices->count(); ++i) {
        auto* notice = static_cast<CNoticeInfo*>(notices->objectAtIndex(i));
        if (!(notice->status & CNoticeInfo::kChanged))
            continue;
        // Cleared before the rebuild, so one change is handled on one return only.
        notice->status &= ~CNoticeInfo::kChanged;
        // The read state selects the template, so the whole cell is exchanged, not just recoloured
        // or relabelled.
        RebuildCell(notice);
        changed = true;
    }
    if (changed)
        Relayout(0);
}

void CNewNoticeListView::setVisible(bool visible) {
    CListView::setVisible(visible);
    // As a sibling of the view, the placeholder is not hidden along with it and has to follow by
    // hand.
    UpdatePlaceholder();
}

void CNewNoticeListView::RequestPage(bool refresh) {
    // One request at a time: begin moves on only with a reply, so a second request would ask for
    // the same page again.
    if (loading)
        return;
    loading = true;
    StopBounce();
    if (refresh) {
        begin = 0;
        // Hidden while the answer is awaited; ApplyPage decides anew once the notices are counted.
        if (emptyPlaceholder)
            emptyPlaceholder->setVisible(false);
    }
    RequestBuilder* request = RequestBuilder::Create(PagePath(kind));
    if (!request) {
        // A path that leaves no request running has to clear the flag, or no later page could be
        // asked for.
        loading = false;
        return;
    }
    request->params.addInt("begin", begin);
    request->params.addInt("count", kPageSize);
    request->showWaiting = getParent() && isVisible();
    // The flag travels as a pointer value: 1 for a refresh, null for a further page, and
    // OnPageReply tests only for null.
    request->userData = reinterpret_cast<void*>(static_cast<intptr_t>(refresh ? 1 : 0));
    request->SetTarget(this, httpresponse_selector(CNewNoticeListView::OnPageReply));
    if (!request->SendGet())
        loading = false;
}

void CNewNoticeListView::OnPageReply(int status, vqHttpResponse* response, void* refreshFlag) {
    // Cleared before the result is checked, so that a failed request can be tried again.
    loading = false;
    const bool refresh = refreshFlag != nullptr;
    // Errors are worth a box only while the user looks at an empty list.
    const bool showError = getParent() && notices->count() == 0;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, showError, 0);
    if (!reply)
        return;
    // The old rows go only when a usable reply is here, so a failed refresh leaves the list as it
    // was.
    if (refresh)
        RemoveAllCells();
    const bool changed = ApplyPage(reply, refresh);
    if (changed || refresh)
        EnableShowNext(true);
    // A page that changed nothing ends the paging. This holds for a refresh too, which switches it
    // on just above and off again here.
    if (!changed)
        EnableShowNext(false);
}

bool CNewNoticeListView::ApplyPage(vqJson* reply, bool refresh) {
    // Parsed first, because the placeholder depends on how many notices there are afterwards.
    const bool changed = ParseNotices(reply);
    UpdatePlaceholder();
    if (refresh)
        Reload();
    else
        ReloadKeepPosition();
    // Moves by the size asked for, not by the rows accepted: with a page of 20, say, of which 3
    // were dropped, the next request still begins at 20. Counting rows would ask for some notices
    // twice.
    if (changed)
        begin += kPageSize;
    return changed;
}

bool CNewNoticeListView::ParseNotices(vqJson* reply) {
    const unsigned before = notices->count();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* elements = data ? data->getArray("noticeinfos") : nullptr;
    // A reply without the array counts as no change, which also ends the paging.
    if (!elements)
        return false;
    bool changed = false;
    // Elements beyond the limit are ignored, however many a reply holds.
    const size_t count = std::min<size_t>(elements->size(), kMaxPerReply);
    for (size_t i = 0; i < count; ++i) {
        vqJsonNode* element = (*elements)[i];
        if (element && AcceptNotice(element->getObject()))
            changed = true;
    }
    if (!changed)
        return false;
    // Array and cells are sorted once after the whole batch, as the elements may arrive in any
    // order.
    SortNotices();
    SortCells(CompareCellsByOrderKey);
    // Only a list that was empty jumps to its start; a further page must not move the user away
    // from the rows being read.
    if (before == 0)
        ScrollToBeginning(false);
    return true;
}

// True when the element added a notice or changed the cell of one shown.
bool CNewNoticeListView::AcceptNotice(vqJson* element) {
    if (!element)
        return false;
    // The argument marks the notice as received, which CellKindOf later uses to choose between the
    // read and unread cells.
    CNoticeInfo* notice = CNoticeInfo::create(kind == kReceived || kind == kMessageCentre);
    // A notice without an id could be neither opened nor told apart from another.
    if (!notice || !notice->ParseJson(element) || notice->noticeid.empty())
        return false;
    // A term of 0 means no limit. With a term of 100 and a current time of 1000, a notice of 900
    // is kept and one of 899 is dropped.
    if (validTerm != 0 && NoticeUserRole() == kTermLimitedRole && vq_now() - notice->pubtime > validTerm)
        return false;
    for (unsigned i = 0; i < notices->count(); ++i) {
        auto* shown = static_cast<CNoticeInfo*>(notices->objectAtIndex(i));
        if (shown->noticeid != notice->noticeid)
            continue;
        // A duplicate that would look the same is no change, so a page made up of such duplicates
        // stops the paging.
        if (CellKindOf(shown) == CellKindOf(notice))
            return false;
        // Only the status is taken over; the shown object stays, because its cell and the open
        // detail refer to it.
        shown->status = notice->status;
        RebuildCell(shown);
        return true;
    }
    // Made before the notice joins the array, for two reasons: CreateCell uses the array's count
    // as the sub order, and a notice whose cell could not be made must not be listed without a
    // row.
    CLCBase* cell = CreateCell(notice);
    if (!cell)
        return false;
    AddNode(cell);
    notices->addObject(notice);
    return true;
}

int CNewNoticeListView::CellKindOf(const CNoticeInfo* notice) const {
    // Tested before the type, so a received SMS notice gets the ordinary read or unread cell.
    if (notice->isReceived)
        return notice->IsRead() ? kReadCell : kUnreadCell;
    if (notice->type == CNoticeInfo::kSmsType)
        return kSmsCell;
    return notice->IsDeleted() ? kDeletedCell : kReadCell;
}

CLCBase* CNewNoticeListView::CreateCell(CNoticeInfo* notice) {
    const int cellKind = CellKindOf(notice);
    // The range is checked because InitList also accepts a null or short template array; the
    // notice is then not shown.
    auto* source = cellKind < static_cast<int>(templates->count())
                       ? CLCBase::AsControl(templates->objectAtIndex(static_cast<unsigned>(cellKind)))
                       : nullptr;
    CLCBase* cell = source ? CLCBase::Clone(source) : nullptr;
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    cell->setPosition(CCPointZero);
    // The publishing time is the main key. The count gives the first cell 0, the next 1 and so on,
    // which settles equal times.
    cell->SetLayoutOrder(static_cast<int>(static_cast<uint32_t>(notice->pubtime)),
                         static_cast<int>(notices->count()), 0);
    // The cell retains the notice, and NoticeOf reads it back from here.
    cell->setUserObject(notice);
    CLCText* creator = TextNamed(cell, "Label_64");
    FillReceivers(cell, notice);
    if (CLCText* time = TextNamed(cell, "Label_65")) {
        char text[kVqDateTextSize] = "";
        vq_format_relative_time(text, &notice->pubtime, false, false);
        time->SetText(text);
    }
    if (CLCText* title = TextNamed(cell, "Label_61")) {
        title->SetOverflowEllipsis(true, kEllipsis);
        if (!notice->title.empty()) {
            title->SetText(notice->title.c_str());
        } else {
            char date[kVqDateTextSize] = "";
            vq_format_date(date, notice->pubtime, 1 | 2 | 4);
            // An unknown creator leaves a "%s" in the finished text for SetNickName to fill in.
            // With the format "%s %s" and a date D, the text handed over is "D %s".
            const std::string name = notice->creatorname.empty() ? "%s" : notice->creatorname;
            char text[512];
            std::snprintf(text, sizeof text, GetRscString("@notice_old_title", "%s %s"), date, name.c_str());
            title->SetNickName(notice->creatorid, false, text);
        }
    }
    if (creator) {
        // An id below 1 has no user to look up, so the name is set as it is, even when empty.
        if (!notice->creatorname.empty() || notice->creatorid < 1)
            creator->SetText(notice->creatorname.c_str());
        else
            creator->SetNickName(notice->creatorid, false, "%s");
    }
    cell->Build();
    return cell;
}

void CNewNoticeListView::FillReceivers(CLCBase* cell, CNoticeInfo* notice) {
    // The receivers' row has one of two names, depending on the template; a template with neither
    // is left as it is.
    CLCBase* panel = cell->FindByName("Panel_7");
    if (!panel)
        panel = cell->FindByName("Panel_4");
    if (!panel)
        return;
    if (notice->recvusers.size() >= 2) {
        CLCText* label = TextNamed(panel, "Label_64");
        if (!label)
            return;
        label->SetOverflowEllipsis(true, kEllipsis);
        const std::string names = JoinReceiverNames(notice);
        label->SetText(names.c_str());
        // A '#' in the joined text is taken as the sign of a name that has not arrived yet.
        if (names.find('#') != std::string::npos) {
            // Stored in pairs, the label at an even position and its notice right after it. The
            // array retains both, so the timer can still use a label whose cell has been replaced
            // meanwhile.
            pendingNames->addObject(label);
            pendingNames->addObject(notice);
            // The count is shared by all waiting labels, so a new one gives the others a fresh set
            // of tries as well.
            namesRetries = 0;
            schedule(schedule_selector(CNewNoticeListView::OnReceiverNamesTimer), kNamesRetrySeconds);
        }
        return;
    }
    // One receiver: the row goes and the cell is that much shorter.
    const float height = panel->getContentSize().height;
    const CCPoint place = panel->getPosition();
    panel->removeFromParent();
    cell->SetSize(CCSize(cell->getContentSize().width, cell->getContentSize().height - height));
    CLCBase* title = cell->FindByName("Panel_2");
    if (!title)
        title = cell->FindByName("Panel_6");
    if (title)
        title->setPositionY(title->getPositionY() - height);
    CLCBase* creator = cell->FindByName("Panel_3");
    if (!creator)
        creator = cell->FindByName("Panel_5");
    if (creator)
        creator->setPosition(CCPoint(place.x, place.y - height));
}

std::string CNewNoticeListView::JoinReceiverNames(CNoticeInfo* notice) {
    std::string names;
    for (int id : notice->recvusers)
        names += GetNoticeDisplayName(id, false) + ",";
    // Drops the comma after the last name; calling pop_back on an empty string would be undefined.
    if (!names.empty())
        names.pop_back();
    notice->receiverNames = names;
    return names;
}

// Names still missing are joined again later, a bounded number of times: a slow platform answers late.
void CNewNoticeListView::OnReceiverNamesTimer(float) {
    CCArray* waiting = CCArray::create();
    // Written as i + 1 < count because count is unsigned: count - 1 would wrap round for an empty
    // array.
    for (unsigned i = 0; i + 1 < pendingNames->count(); i += 2) {
        auto* label = static_cast<CLCText*>(pendingNames->objectAtIndex(i));
        auto* notice = static_cast<CNoticeInfo*>(pendingNames->objectAtIndex(i + 1));
        const std::string names = JoinReceiverNames(notice);
        // Set even while names are missing, so those that have arrived show at once.
        label->SetText(names.c_str());
        if (names.find('#') != std::string::npos) {
            waiting->addObject(label);
            waiting->addObject(notice);
        }
    }
    pendingNames->removeAllObjects();
    // The try is counted only if something still waits. With a limit of 3, say, the third round is
    // the last, and its labels keep the text they have.
    if (waiting->count() == 0 || ++namesRetries >= kNamesRetries) {
        unschedule(schedule_selector(CNewNoticeListView::OnReceiverNamesTimer));
        return;
    }
    pendingNames->addObjectsFromArray(waiting);
}

CLCBase* CNewNoticeListView::FindCell(const CNoticeInfo* notice) {
    for (int i = GetCellCount(); i-- > 0;) {
        CCNode* node = GetCellAt(i)->GetData()->GetNode();
        // Compares the objects, not their ids, so callers have to pass the very notice the list
        // holds.
        if (NoticeOf(node) == notice)
            return CLCBase::AsControl(node);
    }
    return nullptr;
}

void CNewNoticeListView::RebuildCell(CNoticeInfo* notice) {
    CLCBase* old = FindCell(notice);
    // Made before the old cell is removed, so that a failure leaves the old row in place.
    CLCBase* cell = CreateCell(notice);
    if (!cell)
        return;
    if (old) {
        // CreateCell has just given the current count as sub order. In a list of 10 a row numbered
        // 2 would become 10 and jump above others of the same time, so it keeps its old number.
        cell->layoutSubOrder = old->layoutSubOrder;
        RemoveNode(old);
    }
    AddNode(cell);
    SortCells(CompareCellsByOrderKey);
}

void CNewNoticeListView::SortNotices() {
    std::vector<CNoticeInfo*> sorted;
    for (unsigned i = 0; i < notices->count(); ++i)
        sorted.push_back(static_cast<CNoticeInfo*>(notices->objectAtIndex(i)));
    // Stable, so notices of equal time keep their order in the array.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CNoticeInfo* a, const CNoticeInfo* b) { return a->pubtime > b->pubtime; });
    // Holds references while the array below is emptied; the plain pointers in the vector would
    // not keep the notices alive.
    CCArray* ordered = CCArray::create();
    for (CNoticeInfo* notice : sorted)
        ordered->addObject(notice);
    notices->removeAllObjects();
    notices->addObjectsFromArray(ordered);
}

void CNewNoticeListView::UpdatePlaceholder() {
    if (!emptyPlaceholder)
        return;
    const bool show = isVisible() && notices->count() == 0;
    emptyPlaceholder->setVisible(show);
    if (!show)
        return;
    // Size and position are copied at each showing, because a sibling does not follow the view's
    // layout.
    emptyPlaceholder->SetSize(getViewSize());
    emptyPlaceholder->setPosition(getPosition());
    // Added only here because InitList runs while the view has no parent yet. One level higher
    // puts it over the empty list.
    if (!emptyPlaceholder->getParent() && getParent())
        getParent()->addChild(emptyPlaceholder, getZOrder() + 1);
}

bool CNewNoticeListView::OnListEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case kRowTapped: {
            CNoticeInfo* notice = NoticeOf(static_cast<CCNode*>(p1));
            // A deleted notice does not open, but the tap still counts as handled.
            if (notice && !notice->IsDeleted())
                OpenNotice(notice);
            return true;
        }
        case kShowPrev:
            RequestPage(true);
            return true;
        case kShowNext:
            RequestPage(false);
            return true;
        default:
            return false;
    }
}

void CNewNoticeListView::OpenNotice(CNoticeInfo* notice) {
    if (notice->type == CNoticeInfo::kSmsType) {
        if (CCScene* scene = CNoticeSmsDetail::scene(notice))
            CCDirector::sharedDirector()->pushScene(scene);
        return;
    }
    // The detail gets the same object the list holds, so a kChanged set there is found by onEnter
    // on return.
    CCScene* scene = CNoticeDetail::scene(notice, kind == kMessageCentre);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}
