// The comment list of vqComment: cells, paging, reply previews, likes and the result events.
#include "features/comment/vqComment.h"

#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqCommentDelegate.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <ctime>

using namespace cocos2d;

namespace {

// The order values stack the list from the top: the hot heading at 0, hot comments from 1 to 3,
// the total at 10, received comments from 100000 plus their position, and the load-more button
// after them. A new kind of row needs a value that fits between these.
constexpr int kHotOrder = 0;
constexpr int kTotalOrder = 10;
constexpr int kReceivedOrder = 100000;
constexpr int kLoadMoreOrder = 1000000;
// A comment needs this many likes to be placed under the hot heading, and at most kMaxHot of them
// get there.
constexpr int kHotLikes = 100;
constexpr int kMaxHot = 3;
constexpr int kMaxPreviews = 3;
// Fewer comments shown than this after a delete asks for the next page at once.
constexpr int kRefillBelow = 5;

// 0 when nobody is logged in, which no comment with a positive writer id matches.
int CurrentUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// A null owner, a missing control and a control that is no text all give null, so callers need a
// single test.
CLCText* TextIn(CLCBase* owner, const char* name) {
    return dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr);
}

// Carries an int inside a pointer argument. The result is no address and must be read back with
// IdOf().
void* IdData(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int IdOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

// Prepares a comment for a one-line display: a leading "@name:" goes, and so do line breaks.
// "@Ann:good\nday" becomes "goodday", with no space put in, while "@Ann good" has no colon and
// stays whole.
std::string vqComment::shownText(const std::string& comment) {
    std::string text = comment;
    if (!text.empty() && text[0] == '@') {
        const size_t colon = text.find(':', 1);
        if (colon != std::string::npos)
            text.erase(0, colon + 1);
    }
    // Removing single bytes is harmless in UTF-8, where these two values do not occur inside a
    // longer character.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }),
               text.end());
    return text;
}

// Falls back to the id as text, so hints and quotes have something to show when the name is not
// known. The stale result is not used.
std::string vqComment::nameOf(int userId) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(userId, false, true, &stale);
    return name.empty() ? std::to_string(userId) : name;
}

void vqComment::buildList() {
    m_pList = CLCLayout::create();
    m_pList->InitWithSize(CCSize(innerWidth(), 0), CCPoint(leftMargin, 0), ccc3(255, 255, 255));
    m_pList->setOpacity(0);
    m_pList->SetLayoutOrder(5000, 0, 0);
    // Inside an owner's list the comments become a row of that list, which has to lay itself out
    // again; otherwise they are a child of this widget. The height starts at 0 and comes from the
    // cells added later.
    if (inOwnerList()) {
        m_pOwnerList->AddNode(m_pList);
        m_pOwnerList->Relayout(0);
    } else {
        addChild(m_pList);
    }
}

// Receives the results of commands, sorted by kind: 0 the comments, 1 favourites, 2 likes of the
// content, 3 likes of one comment. The meaning of value depends on the code: kAddComment and -98
// bring a record pointer, the other codes handled here a number, so number must not be used for
// those two.
void vqComment::onCommentEvent(int kind, int code, intptr_t value, int extra) {
    const int number = static_cast<int>(value);
    if (kind == 0) {
        switch (code) {
            // A reply page arrived and value names its comment. A thread takes only the page of
            // its own comment; the other layouts add previews to that comment's cell.
            case 0:
                if (layoutType != kThread)
                    addReplyPreviews(number);
                else if (m_threadComment && number == m_threadComment->getInt("id", 0))
                    fillThread(extra);
                break;
            case vqCommentController::kAddComment:
                onCommentAdded(reinterpret_cast<vqJson*>(value));
                break;
            case vqCommentController::kDeleteComment:
                onCommentDeleted(number);
                break;
            case -98:
                // Keeps a clone, so the pending reply does not depend on how long the sender's
                // record lives.
                if (layoutType == kCompact && value)
                    m_pendingReply.reset(reinterpret_cast<vqJson*>(value)->clone());
                break;
            case -90:
                startBan(number);
                break;
            case vqCommentController::kReset:
                // A shown count of 0 makes the next root page clear the list and start again from
                // its top.
                m_nShown = 0;
                break;
            case vqCommentController::kLikeStateEvent:
                setActionState(kLike, number != 0);
                break;
            case vqCommentController::kFetchCounts:
                setActionCount(kCommentAction, number);
                setTotalText(number);
                event.Fire(kEventCount, IdData(number), nullptr);
                refreshLikedUsers();
                break;
            case vqCommentController::kRootPageEvent:
                if (layoutType == kCompact)
                    fillCompactList(extra);
                else
                    fillList(extra);
                break;
            default:
                break;
        }
        return;
    }
    if (kind == 1 && code == vqCommentController::kLikeStateEvent)
        setActionState(kFavourite, number != 0);
    if (kind == 1 && code == vqCommentController::kFetchCounts)
        setActionCount(kFavourite, number);
    if (kind == 2 && code == vqCommentController::kLikeStateEvent) {
        m_bLiked = number == 1;
        setActionState(kLike, m_bLiked);
        refreshLikedUsers();
    }
    if (kind == 2 && code == vqCommentController::kFetchCounts) {
        setActionCount(kLike, number);
        event.Fire(kEventCount, IdData(number), nullptr);
        refreshLikedUsers();
    }
    // Here value is the id of the comment; kAddComment means a like was added, any other code that
    // one was taken back.
    if (kind == 3) {
        auto found = m_records.find(number);
        // The comment may have been removed, or the list cleared, before the answer came.
        if (found == m_records.end())
            return;
        const int step = code == vqCommentController::kAddComment ? 1 : -1;
        vqJson* record = found->second.get();
        // Changes the widget's own copy of the record and redraws from it, without asking the
        // service again. Both counts stop at 0.
        record->setInt("thumb_cnt", std::max(0, record->getInt("thumb_cnt", 0) + step));
        record->setInt("my_thumb_cnt", std::max(0, record->getInt("my_thumb_cnt", 0) + step));
        refreshLikeDisplay(GetCommentCell(number));
    }
}

// The count of records of the page that a reply of `received` records lets the list show.
void vqComment::fillList(int received) {
    // The owner's list goes on offering a next page only while the last answer brought records.
    if (m_pOwnerList)
        m_pOwnerList->EnableShowNext(received > 0);
    const int total = m_pDelegate->getTotal(0);
    // With pages of 10, a total of 23 and 20 shown, 3 are left to add. The inner clamp covers a
    // total that fell below what is shown.
    int n = std::min(getPageSize(), std::max(0, total - m_nShown));
    if (m_nShown == 0) {
        clearList();
        if (total == 0 && commentAllowed)
            showEmptyPlaceholder();
        // Stops at the first record with fewer than 100 likes, so it relies on the cache being
        // sorted by likes, most liked first.
        if (thumbSorted) {
            for (int i = 0; i < kMaxHot; ++i) {
                vqJson* record = m_pDelegate->getComment(i, 0);
                if (!record || record->getInt("thumb_cnt", 0) < kHotLikes)
                    break;
                addCell(buildCell(record, false), i + 1);
                // m_nShown is the position of the next cached record. It also advances when
                // buildCell() gave no cell, or the same record would be tried again on each later
                // page.
                ++m_nShown;
            }
            // The heading is added after the comments but sorts above them through its order, and
            // it is left out when no comment is hot.
            if (m_nShown > 0 && panel(16384)) {
                addCell(CLCBase::Clone(panel(16384)), kHotOrder);
            }
            // The hot comments used up part of the total: of 12 with 3 hot, 9 are left for this
            // page.
            n = std::min(n, std::max(0, total - m_nShown));
        }
        if (getCalValue(false) == 1 && total > 0)
            addTotalHeader();
    }
    vqJson* page = m_pDelegate->getComment(-1, 0);
    const int cached = page ? page->getInt("count", 0) : 0;
    // A reply shorter than a page means the service has nothing more: show what is cached.
    const bool exhausted = received < getPageSize();
    // The cache holds fewer than wanted. With 10 shown, 15 cached, a total of 30, pages of 10 and
    // calValue 0, a full answer of 10 adds nothing yet, while a short answer of 5 shows the 5 that
    // are cached.
    if (cached < m_nShown + n) {
        if (calValue == 0 && cached < total && !exhausted)
            n = 0;
        else
            n = std::max(0, cached - m_nShown);
    }
    for (int i = 0; i < n; ++i) {
        const int position = m_nShown;
        vqJson* record = m_pDelegate->getComment(position, 0);
        if (!record)
            break;
        // More than 99 is the same limit as kHotLikes. Ordinary comments are ordered by their
        // cache position, so pages that arrive later line up below the earlier ones.
        const bool hot = thumbSorted && position < kMaxHot && record->getInt("thumb_cnt", 0) > 99;
        addCell(buildCell(record, false), hot ? position + 1 : kReceivedOrder + position);
        ++m_nShown;
    }
    relayout();
}

// The compact counterpart of fillList(): one-line comments and a button for more instead of the
// owner's paging.
void vqComment::fillCompactList(int received) {
    if (foldable)
        m_pList->setVisible(!folded);
    const int total = m_pDelegate->getTotal(0);
    // Leaves before anything is cleared, so lines already shown stay. A caller that finds the
    // total at 0 has to clear the list itself, as onCommentDeleted() does.
    if (total == 0 || m_nShown >= total)
        return;
    int n = std::min(getPageSize(), total - m_nShown);
    vqJson* page = m_pDelegate->getComment(-1, 0);
    const int cached = page ? page->getInt("count", 0) : 0;
    if (cached < m_nShown + n) {
        // After a full page with the cache still short, the list waits for more; after a short one
        // it takes what is there.
        if (received >= getPageSize())
            return;
        n = std::max(0, cached - m_nShown);
    }
    // Clearing waits until the new lines are at hand, so a reload leaves the old ones in view
    // until then.
    if (m_nShown == 0)
        clearList();
    for (int i = 0; i < n; ++i) {
        vqJson* record = m_pDelegate->getComment(m_nShown, 0);
        if (!record)
            break;
        addCell(buildLine(record, true), kReceivedOrder + m_nShown);
        ++m_nShown;
    }
    // A full last page counts as one more record to come. With a total of 25 and pages of 10, 10
    // shown of 10 cached gives 10 < 11 and keeps the button; after a short page with 14 shown of
    // 14 cached, 14 < 14 is false and it goes.
    const bool more = m_nShown < total && m_nShown < cached + (received >= getPageSize() ? 1 : 0);
    // The button is made once and stays for later pages. clearList() sets the pointer to null
    // together with the lines, so a refilled list gets a new one.
    if (more && !m_pLoadMore && panel(16)) {
        m_pLoadMore = CLCBase::Clone(panel(16));
        if (auto* button = dynamic_cast<CLCButton*>(m_pLoadMore->FindByName("Button_5_0"))) {
            button->EnsureTouchPriority(touchPriority - 1);
            button->event.SetHandler(this, event_selector(vqComment::onLoadMoreClicked), nullptr);
        }
        addCell(m_pLoadMore, kLoadMoreOrder);
    } else if (!more && m_pLoadMore) {
        m_pLoadMore->removeFromParent();
        m_pLoadMore = nullptr;
    }
    relayout();
}

// Hangs the first replies of a comment below its text inside the same cell. It expects the reply
// page in the cache; without a page the total is 0 and nothing is added.
void vqComment::addReplyPreviews(int commentId) {
    CLCBase* cell = GetCommentCell(commentId);
    if (!cell || layoutType == kCompact)
        return;
    const int total = m_pDelegate->getTotal(commentId);
    CLCLayout* previews = CLCLayout::create();
    previews->InitWithSize(CCSize(cell->getContentSize().width, 0), CCPointZero, ccc3(255, 255, 255));
    previews->setOpacity(0);
    for (int i = 0; i < std::min(total, kMaxPreviews); ++i) {
        if (vqJson* reply = m_pDelegate->getComment(i, commentId))
            previews->addChild(buildLine(reply, false));
    }
    // With 8 replies the cell shows three lines and one more that names all 8; with three or fewer
    // that extra line is left out.
    if (CLCBase* more = total > kMaxPreviews && panel(128) ? CLCBase::Clone(panel(128)) : nullptr) {
        std::string text;
        FormatRscString(&text, "@comment_label_more", total);
        if (CLCText* label = TextIn(more, "_UserNickName"))
            label->SetText(text.c_str());
        more->setVisible(true);
        // The tag tells onCountLabelTouched() which comment the line belongs to; the total header
        // uses the same handler with tag 0.
        more->setTag(commentId);
        AddTouchNode(more, this, touchnode_selector(vqComment::onCountLabelTouched), false);
        more->SetLayoutOrder(INT_MAX, 0, 0);
        previews->addChild(more);
    }
    if (previews->getChildrenCount() == 0)
        return;
    // The block has to be laid out before its height can be read. A cell 100 high with previews of
    // 60 becomes 160, its old parts move up by 60 and the previews fill the freed 60 at the
    // bottom.
    previews->LayoutChildren(false);
    const float grow = previews->getContentSize().height;
    cell->setContentSize(CCSize(cell->getContentSize().width, cell->getContentSize().height + grow));
    // Has to run before the previews are added, or they would be moved up as well.
    cell->MoveChildren(0, grow);
    previews->setPosition(CCPoint(0, 0));
    cell->addChild(previews);
    relayout();
}

// Clones the panel for a comment or a reply and fills it from the record. Returns null without the
// panel or for an id below 1; addCell() ignores null, so callers pass the result straight on.
CLCBase* vqComment::buildCell(vqJson* record, bool isReply) {
    CLCBase* source = panel(isReply ? 2048 : 8);
    CLCBase* cell = source ? CLCBase::Clone(source) : nullptr;
    const int id = record->getInt("id", 0);
    if (!cell || id <= 0)
        return nullptr;
    // The cell gets its own copy, found by id. The buttons carry the id rather than a pointer, so
    // a late touch on a removed comment finds nothing instead of a dead record.
    m_records[id].reset(record->clone());
    cell->setVisible(true);
    cell->setTag(id);
    // A borrowed pointer: the list owns the cell, and whoever removes the cell must erase this
    // entry too.
    m_cells[id] = cell;
    const int writer = record->getInt("from_user", 0);
    const bool own = writer == CurrentUserId();
    if (auto* picture = dynamic_cast<CLCImage*>(cell->FindByName("_userImage"))) {
        picture->SetUserLogo(writer, false);
        picture->setTag(writer);
        AddTouchNode(picture, this, touchnode_selector(vqComment::onUserTouched), false);
    }
    if (CLCText* name = TextIn(cell, "_UserNickName")) {
        // By id, so a name not known yet is fetched and shown when it arrives.
        name->SetNickName(writer, false, "%s");
        name->setTag(writer);
        AddTouchNode(name, this, touchnode_selector(vqComment::onUserTouched), false);
    }
    auto* reply = dynamic_cast<CLCButton*>(cell->FindByName("Button_5_0_1"));
    auto* remove = dynamic_cast<CLCButton*>(cell->FindByName("Button_5_0_1_0"));
    if (reply) {
        // Others' comments can be answered whenever commenting is allowed, the user's own only
        // with replyOwnAllowed as well.
        reply->setVisible(commentAllowed && (!own || replyOwnAllowed));
        reply->EnsureTouchPriority(touchPriority - 1);
        reply->event.SetHandler(this, event_selector(vqComment::onReplyClicked), IdData(id));
    }
    if (remove) {
        // Writers may delete their own comments if that is allowed, managers of the comments any.
        // Where the reply button is hidden, the delete button moves into its place so that no gap
        // is left.
        remove->setVisible((own && deleteOwnAllowed) || managesComments);
        if (reply && !reply->isVisible() && remove->isVisible())
            remove->setPosition(reply->getPosition());
        remove->EnsureTouchPriority(touchPriority - 1);
        remove->event.SetHandler(this, event_selector(vqComment::onDeleteClicked), IdData(id));
    }
    if (CLCText* time = TextIn(cell, "Label_7"))
        time->SetText(formatTime(record->getString("rec_time", ""), std::time(nullptr)).c_str());
    if (CLCBase* box = cell->FindByName("CheckBox_57")) {
        // The template's check box serves only as a place holder: an image button takes its size,
        // anchor and position, and the box is removed last because all of these are read from it.
        // The name is how refreshLikeDisplay() finds the button.
        CLCButton* thumb = CLCButton::create();
        thumb->InitImageButton("ui/widgets/comment/zan05.png", nullptr, nullptr, box->getContentSize());
        thumb->name = "thumb_up";
        thumb->setAnchorPoint(box->getAnchorPoint());
        thumb->setPosition(box->getPosition());
        thumb->setVisible(thumbSorted);
        thumb->EnsureTouchPriority(touchPriority - 1);
        thumb->event.SetHandler(this, event_selector(vqComment::onCommentThumbClicked), IdData(id));
        box->getParent()->addChild(thumb);
        box->removeFromParent();
    }
    if (CLCBase* likes = cell->FindByName("Label_43"))
        likes->setVisible(thumbSorted);
    // Needs the tag, the stored record and the thumb button, so it comes after all three are in
    // place.
    refreshLikeDisplay(cell);
    if (layoutType != kThread) {
        // Outside a thread the separator shows only under a comment without replies.
        if (CLCBase* line = cell->FindByName("Panel_14"))
            line->setVisible(record->getInt("comment_cnt", 0) <= 0);
        if (CLCBase* line = cell->FindByName("Panel_14_0"))
            line->setVisible(false);
    }
    if (CLCText* text = TextIn(cell, "_UserNickName_0"))
        text->SetText(record->getString("comment", ""));
    return cell;
}

// A one-line comment (compact) or a reply preview: the writer's name, in compact lines the one replied
// to, then ":" and the text.
CLCBase* vqComment::buildLine(vqJson* record, bool compact) {
    CLCBase* source = panel(compact ? 8 : 64);
    CLCBase* line = source ? CLCBase::Clone(source) : nullptr;
    if (!line)
        return nullptr;
    line->setVisible(true);
    const int id = record->getInt("id", 0);
    std::vector<int> ids{record->getInt("from_user", 0)};
    const int to = record->getInt("to_user", 0);
    // In compact lines the addressee is named if the comment is a reply or is addressed to
    // somebody other than the author. With authorId 7, a level 0 comment to user 7 shows just its
    // writer; at level 1 user 7 is shown too.
    if (compact && to > 0 && (record->getInt("level", 0) > 0 || to != authorId))
        ids.push_back(to);
    // In panel group 2 the names take touches one step later than in the others, since a higher
    // number is a weaker priority.
    const int priority = touchPriority + (panelGroup() == 2 ? 1 : 0);
    if (CLCShowIDList* names = placeNameList(line, priority)) {
        names->separatorText = GetRscString("@comment_label_reply");
        names->suffixText = ":" + shownText(record->getString("comment", ""));
        names->SetIDList(ids, false);
    }
    // Only compact lines are entered in the maps. Reply previews are not, so GetCommentCell() does
    // not find them and they get no line touch.
    if (compact && id > 0) {
        m_records[id].reset(record->clone());
        m_cells[id] = line;
        line->setTag(id);
        AddTouchNode(line, this, touchnode_selector(vqComment::onCommentLineTouched), false);
    }
    return line;
}

// The panel's "_UserNickName" text gives its place and look to a line of tappable names.
CLCShowIDList* vqComment::placeNameList(CLCBase* owner, int priority) {
    CLCText* text = TextIn(owner, "_UserNickName");
    CCNode* parent = text ? text->getParent() : nullptr;
    CLCShowIDList* names = parent ? CLCShowIDList::create() : nullptr;
    // On null the panel keeps its plain text, because nothing has been changed up to here.
    if (!names || !names->CopyStyleFrom(text))
        return nullptr;
    // Long comments wrap within the panel, keeping the text's margin on both sides.
    names->autoWidth = false;
    names->wrapLines = true;
    names->setAnchorPoint(text->getAnchorPoint());
    // A panel 600 wide with its text at x 20 leaves 560 for the line.
    const float lineWidth = owner->getContentSize().width - 2 * text->getPositionX();
    names->setContentSize(CCSize(std::max(lineWidth, 0.0f), names->getContentSize().height));
    // Taking over the text's name lets later lookups find the name list where the text was;
    // refreshLikedUsers() depends on it.
    names->name = "_UserNickName";
    names->setTag(1);
    // The panel holds one line as it stands: only further lines make it grow.
    CCLabelTTF* probe = CCLabelTTF::create("A", names->fontName.c_str(), names->fontSize, false, false,
                                           kControlFontWeight);
    // The user data holds the last height already allowed for, here that of a single line.
    // fitNameList() grows the panel by the difference and then updates it.
    names->setUserData(IdData(static_cast<int>(probe->getContentSize().height)));
    names->EnsureTouchPriority(priority);
    names->event.SetHandler(this, event_selector(vqComment::onNamesEvent), nullptr);
    parent->addChild(names, text->getZOrder());
    // Removed last, after its anchor, position and z-order have been read.
    text->removeFromParent();
    return names;
}

// A name line that wrapped or shrank: every panel holding it takes the difference, the parts above it
// moving with the top edge, up to the list or the widget itself.
void vqComment::fitNameList(CLCShowIDList* names) {
    const int height = static_cast<int>(names->getContentSize().height);
    // From a stored 20 to a new 60 the growth is 40; a line that got shorter gives a negative
    // value, which shrinks the panels by the same route.
    const float grow = static_cast<float>(height - IdOf(names->getUserData()));
    // Stored at once, so a second event for the same height changes nothing.
    names->setUserData(IdData(height));
    // Keeps the line's lower edge in place: with an anchor y of 0.5 and a growth of 40 the
    // position rises by 20, with an anchor of 0 it stays.
    names->setPositionY(names->getPositionY() + grow * names->getAnchorPoint().y);
    CCNode* child = names;
    // Stops below the list and the widget itself, whose layout relayout() renews at the end. Each
    // round treats the holder just enlarged as the child of the next one.
    for (CCNode* holder = child->getParent(); grow != 0 && holder && holder != m_pList && holder != this;
         child = holder, holder = holder->getParent()) {
        CCArray* siblings = holder->getChildren();
        for (unsigned i = 0; siblings && i < siblings->count(); ++i) {
            auto* sibling = static_cast<CCNode*>(siblings->objectAtIndex(i));
            if (sibling != child && sibling->getPositionY() >= child->getPositionY())
                sibling->setPositionY(sibling->getPositionY() + grow);
        }
        holder->setContentSize(CCSize(holder->getContentSize().width, holder->getContentSize().height + grow));
    }
    relayout();
}

bool vqComment::onNamesEvent(int id, void* data1, void* data2, void*) {
    if (id == CLCShowIDList::kEventLaidOut) {
        fitNameList(static_cast<CLCShowIDList*>(data1));
        return true;
    }
    if (id != CLCShowIDList::kEventNameTapped)
        return false;
    // The owner is asked first; the delegate opens the user (kind 6) only if the owner did not
    // take the event. onUserTouched() follows the same rule.
    if (!event.Fire(kEventUser, data1, data2) && m_pDelegate)
        m_pDelegate->execute(this, 6, IdOf(data1), 0);
    return true;
}

void vqComment::addCell(CLCBase* cell, int order) {
    if (!cell)
        return;
    cell->setVisible(true);
    cell->SetLayoutOrder(order, 0, 0);
    m_pList->addChild(cell);
}

CLCBase* vqComment::GetCommentCell(int id) const {
    auto found = m_cells.find(id);
    return found == m_cells.end() ? nullptr : found->second;
}

// The touch node goes first, because taking the cell off its parent may destroy it. Cell and
// record are erased together so that both maps keep the same ids; m_nShown is left to the caller.
void vqComment::removeCommentCell(int id) {
    auto found = m_cells.find(id);
    if (found == m_cells.end())
        return;
    RemoveTouchNode(found->second);
    found->second->removeFromParent();
    m_cells.erase(found);
    m_records.erase(id);
}

// Unregisters touches while the cells still exist, then drops both maps and the children. m_nShown
// is not changed.
void vqComment::clearList() {
    for (auto& [id, cell] : m_cells)
        RemoveTouchNode(cell);
    m_cells.clear();
    m_records.clear();
    m_pList->removeAllChildren();
    // These were children of the list and are gone with it; a stale pointer would keep them from
    // being built again.
    m_pLoadMore = m_pTotalHeader = m_pEmpty = nullptr;
}

void vqComment::showEmptyPlaceholder() {
    if (m_pEmpty || !panel(4096))
        return;
    m_pEmpty = CLCBase::Clone(panel(4096));
    addCell(m_pEmpty, kReceivedOrder);
}

void vqComment::addTotalHeader() {
    if (m_pTotalHeader || !panel(512))
        return;
    m_pTotalHeader = CLCBase::Clone(panel(512));
    m_pTotalHeader->setTag(0);
    AddTouchNode(m_pTotalHeader, this, touchnode_selector(vqComment::onCountLabelTouched), false);
    addCell(m_pTotalHeader, kTotalOrder);
    // m_pTotalHeader must be set by now: without a header setTotalText() calls back into this
    // method.
    setTotalText(m_pDelegate->getTotal(0));
}

void vqComment::setTotalText(int count) {
    // A full list that counts its comments but has no header yet gets one here. addTotalHeader()
    // writes the text itself from the delegate's total, so count is not needed on this path.
    if (layoutType == kFull && calValue != 0 && !m_pTotalHeader) {
        if (m_nShown == 0)
            clearList();
        addTotalHeader();
        relayout();
        return;
    }
    std::string text;
    FormatRscString(&text, "@comment_label_total", count);
    if (CLCText* label = TextIn(m_pTotalHeader, "_UserNickName"))
        label->SetText(text.c_str());
}

// Redraws like count and thumb from the stored record, found by the cell's tag. A null cell or one
// without a record is ignored, so the result of GetCommentCell() can be passed in directly. A
// count of 0 is shown as no text.
void vqComment::refreshLikeDisplay(CLCBase* cell) {
    auto found = cell ? m_records.find(cell->getTag()) : m_records.end();
    if (!thumbSorted || found == m_records.end())
        return;
    vqJson* record = found->second.get();
    const int likes = record->getInt("thumb_cnt", 0);
    if (CLCText* count = TextIn(cell, "Label_43"))
        count->SetText(likes > 0 ? std::to_string(likes).c_str() : "");
    if (auto* thumb = dynamic_cast<CLCButton*>(cell->FindByName("thumb_up")))
        thumb->SetStateImage(1, record->getInt("my_thumb_cnt", 0) < 1 ? "ui/widgets/comment/zan05.png"
                                                                      : "ui/widgets/comment/zan06.png");
}

// Builds the row of users who like the content on first need, then only hides, shows and refills
// it. Without users the row is hidden but kept.
void vqComment::refreshLikedUsers() {
    if (layoutType != kCompact || !showLikedUsers || !m_pDelegate)
        return;
    const std::vector<int>& users = m_pDelegate->getLikedUsers();
    if (users.empty()) {
        if (m_pLikedBar)
            m_pLikedBar->setVisible(false);
        relayout();
        return;
    }
    if (!m_pLikedBar && panel(4)) {
        m_pLikedBar = CLCBase::Clone(panel(4));
        m_pLikedBar->SetLayoutOrder(2, 0, 0);
        // The row spans the inner width and ends at the right margin; its separator narrows with it.
        const float inner = innerWidth();
        m_pLikedBar->setContentSize(CCSize(inner, m_pLikedBar->getContentSize().height));
        m_pLikedBar->setPositionX(width - rightMargin - inner);
        if (CLCBase* line = m_pLikedBar->FindByName("Panel_14"))
            line->setContentSize(
                CCSize(std::max(0.0f, inner - line->getPositionX()), line->getContentSize().height));
        addChild(m_pLikedBar);
    }
    if (!m_pLikedBar)
        return;
    // The separator is wanted only when comments follow below the row.
    if (CLCBase* line = m_pLikedBar->FindByName("Panel_14"))
        line->setVisible(m_pDelegate->getTotal(0) > 0);
    // On the first call the name still belongs to the template's text, so the cast gives null and
    // placeNameList() replaces the text; later calls find the list made then.
    CLCShowIDList* names = dynamic_cast<CLCShowIDList*>(m_pLikedBar->FindByName("_UserNickName"));
    if (!names)
        names = placeNameList(m_pLikedBar, touchPriority);
    m_pLikedBar->setVisible(!(foldable && folded));
    if (names)
        names->SetIDList(users, false);
    relayout();
}

// Runs when the service has stored a comment. The input is cleared only if this widget sent it, so
// a comment added by another way leaves a half-typed text alone. A null record ends the work after
// that.
void vqComment::onCommentAdded(vqJson* record) {
    if (m_bSending) {
        // The comment is stored: only now is what was typed given up.
        m_bSending = false;
        m_strTyped.clear();
        if (m_pInput)
            m_pInput->SetText(nullptr);
        resetReplyTemplate();
    }
    if (!record)
        return;
    // The compact list is not patched but loaded again; with m_nShown at 0, fillCompactList()
    // replaces the old lines when the page arrives.
    if (layoutType == kCompact) {
        m_nShown = 0;
        askRootPage();
        return;
    }
    // The first comment takes the place of the empty placeholder.
    if (layoutType == kFull && m_nShown == 0) {
        clearList();
        if (getCalValue(false) == 1)
            addTotalHeader();
    }
    // The order counts down, so each further new comment sorts above the one added before it.
    addCell(buildCell(record, layoutType == kThread), m_nNextNewOrder--);
    ++m_nShown;
    relayout();
    // Inside the owner's list the new comment comes to the top with the comments.
    m_bScrollToTop = true;
    toggleScroll();
}

void vqComment::onCommentDeleted(int id) {
    removeCommentCell(id);
    m_nShown = std::max(0, m_nShown - 1);
    // The thread's own comment is gone. The mark goes into the record shared with the opener,
    // which can tell from it what happened, and then the screen closes. Nothing may follow on this
    // path, hence the return.
    if (layoutType == kThread && m_threadComment && m_threadComment->getInt("id", 0) == id) {
        m_threadComment->setBool("delete", true);
        closeScreen();
        return;
    }
    const int total = m_pDelegate->getTotal(0);
    if (layoutType == kAllComments && m_nShown == 0) {
        closeScreen();
        return;
    }
    if (layoutType == kCompact) {
        m_nShown = 0;
        if (total > 0) {
            askRootPage();
        } else {
            clearList();
        }
    } else if (layoutType == kFull) {
        // With 4 left of 12 the next page is fetched at once; with 5 or more the list waits for
        // the user to page on.
        if (m_nShown < total && m_nShown < kRefillBelow)
            askRootPage();
        else if (m_nShown == 0 && total == 0 && commentAllowed)
            showEmptyPlaceholder();
    }
    relayout();
}

// The answer comes back through onCommentEvent() as kRootPageEvent, which fills the list.
void vqComment::askRootPage() {
    if (m_pDelegate)
        m_pDelegate->execute(this, 0, vqCommentController::kLoadPage, 0);
}

bool vqComment::onLoadMoreClicked(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        askRootPage();
    return true;
}

bool vqComment::onOwnerListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext && getParent()) {
        // The start page is moved on before the request and taken back if nothing was sent;
        // otherwise a refused request would make the next one skip a page.
        if (thumbSorted)
            ++startPage;
        if (!m_pDelegate->execute(this, 0, vqCommentController::kLoadPage, 0) && thumbSorted)
            --startPage;
    }
    // Both paging events are reported as handled, even when no page was asked for.
    return id == CListView::kShowNext || id == CListView::kShowPrev;
}

void vqComment::onUserTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const int userId = node->getTag();
    if (!event.Fire(kEventUser, IdData(userId), nullptr) && m_pDelegate)
        m_pDelegate->execute(this, 6, userId, 0);
}

void vqComment::onCommentLineTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node || !commentAllowed)
        return;
    auto found = m_records.find(node->getTag());
    if (found == m_records.end())
        return;
    vqJson* record = found->second.get();
    // The user's own comments, and any comment for a manager, open the menu; the others start a
    // reply.
    if (record->getInt("from_user", 0) == CurrentUserId() || managesComments) {
        if (CCScene* sheet = openPopMenu(record, this))
            CCDirector::sharedDirector()->pushScene(sheet);
        return;
    }
    replyTo(record);
}

bool vqComment::onReplyClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    auto found = m_records.find(IdOf(userData));
    if (found == m_records.end())
        return true;
    // Outside a thread the button opens the comment's thread screen, and the reply is written
    // there.
    if (layoutType != kThread) {
        openThread(found->second.get(), 1);
        return true;
    }
    // In the thread every reply answers the thread comment, quoting the reply it was written to.
    vqJson* record = found->second.get();
    resetReplyTemplate();
    // An answer to the thread comment itself keeps what resetReplyTemplate() prepared; for another
    // reply this quote replaces the extra text set there.
    if (record->getInt("id", 0) != m_threadComment->getInt("id", 0)) {
        const std::string quote =
            "//@" + nameOf(record->getInt("from_user", 0)) + ":" + record->getString("comment", "");
        m_replyTemplate.setStdString("extra", quote);
    }
    showInput(false);
    setInputHint("@comment_label_reply", nameOf(record->getInt("from_user", 0)) + ":");
    return true;
}

bool vqComment::onDeleteClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    // The question is answered later through onDeleteAnswered(), which gets no comment id, so the
    // id waits here.
    m_nDeleting = IdOf(userData);
    GetDialogServices().ShowMessageBoxFor(
        GetRscString("@comment_label_delete"),
        {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kOk + 1}}, this,
        msgbox_selector(vqComment::onDeleteAnswered));
    return true;
}

void vqComment::onDeleteAnswered(int eventId, int buttonId, void*, void*) {
    // Deletes only on OK with an id still waiting. The id is cleared after any answer, so a
    // repeated one cannot delete again.
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk && m_nDeleting > 0)
        m_pDelegate->execute(this, 0, vqCommentController::kDeleteComment, m_nDeleting);
    m_nDeleting = 0;
}

bool vqComment::onCommentThumbClicked(int id, void*, void*, void* userData) {
    // Only sends the request: count and image change when the result arrives as a kind 3 event.
    if (id == CLCButton::kEventClicked && m_pDelegate)
        m_pDelegate->execute(this, 3, IdOf(userData), 0);
    return true;
}
