/*
 * Loads blogs page by page into a scrolling list, with one retained CBlogInfo cell for each blog.
 * Entering the page or reaching an end of the list leads to RequestPage; the reply goes through
 * OnPageReply, AddItems and AddItem, and two further requests then fill counts and labels into
 * cells already in the list. Replies to a superseded load are recognised by load_number and
 * dropped. The cells stand both in items and in the base list, so the two must change together,
 * and a cell leaving items has its owner cleared and one reference released. InitView must come
 * first, as it sets the event handler.
 */
#include "features/blogs/list/CBlogListView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppAds.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/list/CBlogListSplitter.h"
#include "features/blogs/list/vqBlogNewButton.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/news/public/vqNewsCommentMethods.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/scene/CDraftMng.h"
#include "ui/scene/CEasyScene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

// Gives 0 when there is no login user, so callers must rule out 0 before comparing ids.
int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void AddIfSet(vqHttpParams* form, const char* name, int value) {
    if (value != 0)
        form->addInt(name, value);
}

// The page reply's user data: the load it answers and whether it is page 1.
void* PageTicket(int load, bool first) {
    // The flag takes the lowest bit: load 5 for page 1 becomes 11, and OnPageReply gets back 11 /
    // 2 = 5 and 11 & 1 = 1.
    return reinterpret_cast<void*>(static_cast<intptr_t>(load) * 2 + (first ? 1 : 0));
}

}  // namespace

std::vector<CBlogListView*> CBlogListView::s_liveViews;
std::function<int()> CBlogListView::s_random = [] { return std::rand(); };

CBlogListView* CBlogListView::create() {
    auto* view = new (std::nothrow) CBlogListView();
    if (!view)
        return nullptr;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// A reading list gives its own draft object for its own editor.
CBlogListView::CBlogListView(bool inBlogRegistry) : in_blog_registry(inBlogRegistry) {
    // A list outside the registry gets neither the draft object nor a place in s_liveViews, and
    // the destructor relies on the same flag.
    if (!in_blog_registry)
        return;
    auto* drafts = new CDraftMngBlog();
    drafts->editorScene = &CBlogEdit::scene;
    draftMng.reset(drafts);
    // Drops the reference that new gave, leaving the object to draftMng.
    drafts->release();
    s_liveViews.push_back(this);
}

CBlogListView::~CBlogListView() {
    // Requests name this view as their target, so they are cancelled before its members go away.
    vqApp::CancelRequestsOf(this);
    auto it = in_blog_registry ? std::find(s_liveViews.begin(), s_liveViews.end(), this) : s_liveViews.end();
    if (it != s_liveViews.end())
        s_liveViews.erase(it);
    for (CBlogInfo* item : items) {
        // A cell can outlive the list if something else retains it, so its link back to the list
        // is cut before the release.
        item->ClearOwnerList();
        item->release();
    }
}

// May be called again to start the list afresh. The base is set up only the first time, so a later
// call's viewSize has no effect, while the cells, the handler and the spinners are renewed.
bool CBlogListView::InitView(CCSize viewSize, int pageKind, bool withNewButton) {
    kind = pageKind;
    if (!initialised) {
        if (!InitWithViewSize(viewSize, kDirectionVertical, 0))
            return false;
        initialised = true;
    }
    // A reply still on its way would put rows of the earlier query into the emptied list.
    vqApp::CancelRequestsOf(this);
    loading = false;
    RemoveAllCells();
    SetHandler(this, event_selector(CBlogListView::OnListEvent), nullptr);
    if (paging) {
        EnableShowPrev(true);
        EnableShowNext(true);
        CreateWaitingSpinner();
        PlaceTopSpinner();
        PlaceBottomSpinner();
        schedule(schedule_selector(CListView::CheckShowNext), 0.1f);
    }
    if (withNewButton)
        AddNewButton();
    return true;
}

void CBlogListView::AddNewButton() {
    // Repeated InitView calls keep the one button.
    if (!newButton)
        newButton.reset(vqBlogNewButton::Add(this, this, touchnode_selector(CBlogListView::OnNewButton)));
}

void CBlogListView::OnNewButton(CCNode* node, int phase) {
    if (phase == kTouchEnded && draftMng)
        draftMng->OnDraftButton(node, phase);
}

// Starts loading page 1 or the page after the last one taken. Scrolling may ask for the next page
// many times over; while a load is running those calls do nothing.
void CBlogListView::RequestPage(bool first) {
    // A page 1 always goes out: it supersedes a page on its way, whose reply then changes nothing.
    if (loading && !first)
        return;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams form;
    const int nextSort = AddQueryFields(&form);
    // page_index moves on only when a reply is taken, so after a failed page the same number is
    // asked for again.
    form.addInt("page_index", first ? 1 : page_index + 1);
    form.addInt("page_size", kPageSize);
    // Cancelling has to come before PostForm, since it goes by target and would otherwise hit the
    // new request as well.
    if (first && loading)
        vqApp::CancelRequestsOf(this);
    const int load = load_number + 1;
    if (!client->PostForm(GetListUrl(), this, httpresponse_selector(CBlogListView::OnPageReply),
                          PageTicket(load, first), true, &form))
        return;
    // From here the request is out. Had PostForm failed, loaded would be unchanged, and a list
    // that was never loaded would try again on its next entry.
    const bool wasLoading = loading;
    load_number = load;
    loading = true;
    loaded = true;
    sort = nextSort;
    StopBounce();
    if (first)
        page_index = 0;
    // The box is for an empty list on screen only; with rows already there the user can go on
    // reading.
    waiting = getParent() && items.empty();
    if (waiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
    // A page 1 that replaces a running load takes over that load's busy count, because only one of
    // the two replies will lower it.
    if (!wasLoading)
        ChangeBusyCount(1);
}

// Zero fields are left out of the form. The result is not stored here: RequestPage puts it into
// sort once the request is out, and AddItem hands it to the cells as time_kind.
int CBlogListView::AddQueryFields(vqHttpParams* form) const {
    AddIfSet(form, "talent_id", query.talent_id);
    AddIfSet(form, "user_id", query.user_id);
    AddIfSet(form, "start_grade_id", query.start_grade_id);
    AddIfSet(form, "end_grade_id", query.end_grade_id);
    AddIfSet(form, "school_id", query.school_id);
    if (!query.class_id.empty())
        form->add("class_id", IntListToJsonArray(query.class_id, true).c_str());
    AddIfSet(form, "province", query.province);
    AddIfSet(form, "city", query.city);
    AddIfSet(form, "county", query.county);
    // A query for one writer or for an area is asked in sort 2. The field is sent only then; sort
    // 1 goes without it.
    const int nextSort = (query.user_id || query.province || query.city || query.county) ? 2 : 1;
    if (nextSort == 2)
        form->addInt("sort", 2);
    if (query.tag & CBlogParam::kFollowedWriters)
        form->addInt("follow", 1);
    // These two bits travel as the fields "collect" and "follow", so they are taken out of the
    // tag.
    int filter = query.tag & ~(CBlogParam::kFavourites | CBlogParam::kFollowedWriters);
    // The writer's own public list also holds the blogs managers deleted.
    if (query.user_id != 0 && query.user_id == OwnUserId() && (filter & CBlogParam::kPublic))
        filter |= CBlogParam::kDeletedByManager;
    if (filter != 0)
        form->addInt("tag", filter);
    if (query.collect || (query.tag & CBlogParam::kFavourites))
        form->addInt("collect", 1);
    if (query.award)
        form->addInt("award", 1);
    return nextSort;
}

CBlogInfo* CBlogListView::MakeCell() const {
    return CBlogInfo::create();
}

int CBlogListView::CommentAppId() const {
    return CBlogInfo::kAppId;
}

void CBlogListView::ChangeBusyCount(int delta) {
    // Lists with busy_icon off leave the shared count alone, both up and down, so the flag must
    // not change during a load.
    if (busy_icon)
        CEasyScene::ChangeCurrentBusyCount(delta);
}

void CBlogListView::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    const auto ticket = reinterpret_cast<intptr_t>(userData);
    // A superseded reply leaves before touching loading or the busy count, which now belong to the
    // newer load.
    if (ticket / 2 != load_number)
        return;
    const bool first = (ticket & 1) != 0;
    loading = false;
    ChangeBusyCount(-1);
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, getParent() != nullptr && items.empty());
    // Only the box this page showed: another screen's (a blog's body on its way) stays.
    if (std::exchange(waiting, false))
        GetDialogServices().HideWaitingBox();
    // A failed reply keeps the rows, page_index and has_more as they were.
    if (!reply)
        return;
    // The old rows stay visible until their replacement has arrived; only now are they dropped and
    // the numbering restarted.
    if (first) {
        RemoveAllCells();
        next_order = 0;
    }
    has_more = AddItems(reply);
    // RequestPage set this to 0 for page 1, so it becomes 1 here.
    ++page_index;
    if (paging)
        EnableShowNext(has_more);
    if (onPageLoaded)
        onPageLoaded();
}

// Fills the list from one reply and returns whether a further page is worth asking for.
bool CBlogListView::AddItems(vqJson* reply) {
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    const size_t n = data ? data->size() : 0;
    vqJson* config = ShowsWriterExtras() ? GetSessionDataServices().GetCommentConfig(CBlogInfo::kAppId) : nullptr;
    vqJson* adConfig = config ? config->getObject("config", false) : nullptr;
    // The ad system is not built: every launch counts as without it, and the comment configuration
    // places the adverts.
    ads_on = adConfig != nullptr;
    // Without a configuration both numbers are 0 and ads_on is false, which keeps MaybeInsertAd
    // from using them.
    ad_start = adConfig ? adConfig->getInt("v5", 3) : 0;
    ad_interval = adConfig ? adConfig->getInt("v6", 6) : 0;
    // Must be read before the loop adds cells. Only a list that was empty jumps to its beginning;
    // an appended page leaves the reader's position alone.
    const bool wasEmpty = items.empty();
    std::vector<int> ids;
    std::vector<int> writers;
    for (size_t i = 0; i < std::min<size_t>(n, kMaxItemsPerReply); ++i) {
        vqJsonNode* node = (*data)[i];
        if (node && node->kind == vqJsonNode::kObject)
            AddItem(node->value.object, &ids, &writers);
    }
    // Any entry at all counts as more to come: 7 blogs on a page of 20 still lead to another
    // request, and the end is known from an empty page.
    const bool more = n != 0;
    if (wasEmpty)
        ScrollToBeginning(false);
    // A query for one particular blog opens it straight away, without asking for counts or labels.
    if (ListQuery().talent_id != 0 && items.size() == 1) {
        items[0]->ShowBlog();
        return more;
    }
    if (!ids.empty())
        RequestCountsAndLabels(ids, writers);
    Reload();
    return more;
}

// Turns one JSON object into a row. The ids and writers collected here are those
// RequestCountsAndLabels asks about, so a dropped element does not appear in them.
void CBlogListView::AddItem(vqJson* element, std::vector<int>* ids, std::vector<int>* writers) {
    CBlogInfo* cell = MakeCell();
    if (!cell || !cell->ParseJson(element))
        return;
    const CBlogParam& shown = ListQuery();
    cell->link = shown.uri;
    // Blogs posted between two requests push older ones onto the next page, where they arrive a
    // second time; the copy already shown is kept.
    if (FindItem(cell->talent_id))
        return;
    // The look, the area flag and the time kind are set before AttachToList, as they decide how
    // the cell is drawn.
    cell->layout_style = cell_style;
    cell->show_own_area = shown.county > 0;
    cell->time_kind = sort;
    if (shown.collect)
        cell->is_collect = true;
    if (!cell->AttachToList(this, getContentSize().width))
        return;
    cell->SetLayoutOrder(1, next_order++, 0);
    if (shown.talent_id == 0) {
        // Called before the cell enters items, so that items.size() is the number of blogs
        // standing before it and the advert lands above it.
        MaybeInsertAd();
        ids->push_back(cell->talent_id);
        writers->push_back(cell->user_id);
    }
    AddNode(cell, 1);
    // This reference is the one that the destructor, RemoveAllCells and TakeOutRemoved give back.
    cell->retain();
    items.push_back(cell);
}

bool CBlogListView::IsAdDue(int count, int start, int interval) {
    // An interval of 0 means a single advert, and this branch also keeps 0 out of the remainder
    // below. With start 3 and interval 6 adverts stand at 3, 9, 15 and so on.
    if (interval == 0)
        return count == start;
    return count >= start && (count - start) % interval == 0;
}

void CBlogListView::MaybeInsertAd() {
    const int count = static_cast<int>(items.size());
    if (!ads_on || !IsAdDue(count, ad_start, ad_interval))
        return;
    // The lowest random bit picks one of two positions; the first advert has a pair of its own.
    const bool odd = (s_random() & 1) != 0;
    if (count == ad_start)
        InsertAdCell(odd ? 100 : 200);
    else
        InsertAdCell(odd ? 8 : 9);
}

void CBlogListView::InsertAdCell(int position) {
    CCNode* advert = vqApp::CreateAdWebViewNode(position, this);
    // No advert means no splitter either, so no lone strip is left between the blogs.
    if (!advert)
        return;
    const float s = GetScreenStateServices().GetDesignScale();
    const float g = 40 * s;
    const float width = getContentSize().width;
    // Two thirds of a column's width plus one gap, with three columns and three gaps across: for
    // width 1080 and scale 1 this is 960 / 3 * 2 / 3 + 40, about 253.
    advert->setContentSize(CCSize(width, (width - 3 * g) / 3 * 2 / 3 + g));
    AddNode(advert, 1);
    CBlogListSplitter* splitter = CBlogListSplitter::create();
    if (splitter) {
        // The style goes in before the width and before the splitter joins the list, because
        // BuildContent reads it.
        splitter->layout_style = cell_style;
        splitter->SetLayoutWidth(width);
        AddNode(splitter, 1);
    }
}

void CBlogListView::RequestCountsAndLabels(const std::vector<int>& ids, const std::vector<int>& writers) {
    std::string contentIds;
    // Builds a quoted list such as '12','15'.
    for (int id : ids)
        contentIds += (contentIds.empty() ? "'" : ",'") + std::to_string(id) + "'";
    vqHttpParams counts;
    counts.add("m", "get_content_cnt_bat");
    counts.addInt("app_id", CommentAppId());
    counts.add("content_ids", contentIds.c_str());
    vqNewsPostToComments(CommentAppId(), "GetCommentCntBat", &counts, this,
                         httpresponse_selector(CBlogListView::OnCountsReply), nullptr);
    CVQHttpClient* client = vqApp::GetApiClient();
    // The counts are asked for in every kind of list, the labels only where writers' extras are
    // shown.
    if (!client || !ShowsWriterExtras())
        return;
    std::string writerIds;
    // A writer with several blogs on the page is repeated, for example [7,7,9].
    for (int writer : writers)
        writerIds += (writerIds.empty() ? "" : ",") + std::to_string(writer);
    vqJson body;
    body.parse(("[" + writerIds + "]").c_str());
    client->RequestJsonBody(kLabelsPath, this, httpresponse_selector(CBlogListView::OnLabelsReply), nullptr,
                            true, &body);
}

// Updates cells already in the list. A blog that has left it since the request is not found and is
// passed over.
void CBlogListView::OnCountsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    vqJson* ret = reply ? reply->getObject("ret", false) : nullptr;
    std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
    if (!list)
        return;
    for (vqJsonNode* node : *list) {
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        vqJson* entry = node->value.object;
        const std::string idText = entry->getString("content_id", "");
        char* end = nullptr;
        const long id = std::strtol(idText.c_str(), &end, 10);
        // The id comes as text and must be a whole positive number that fits an int: an empty
        // text, "12a" and "-3" are skipped, and the upper bound protects the cast below.
        if (idText.empty() || *end != '\0' || id <= 0 || id > INT32_MAX)
            continue;
        const int comments = entry->getInt("comment_cnt", 0);
        const int likes = entry->getInt("thumb_cnt", 0);
        CBlogInfo* item = FindItem(static_cast<int>(id));
        // With both counts zero the cell is not rebuilt and keeps what it shows.
        if (!item || (comments == 0 && likes == 0))
            continue;
        item->comment_cnt = comments;
        item->thumb_cnt = likes;
        // The numbers are part of the drawn content, so the cell has to be built anew; one
        // Relayout after the loop then settles all the rows.
        item->Build();
    }
    Relayout(0);
}

void CBlogListView::OnLabelsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    for (vqJsonNode* node : *data) {
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        vqJson* writer = node->value.object;
        const int userId = writer->getInt("userId", 0);
        std::vector<vqJsonNode*>* labels = writer->getArray("label");
        vqJsonNode* first = labels && !labels->empty() ? labels->front() : nullptr;
        // Only the first label is used. A writer without one gets an empty image, which also takes
        // away a label shown earlier.
        std::string image =
            first && first->kind == vqJsonNode::kObject ? first->value.object->getString("imgUrl", "") : "";
        // Only web addresses and the platform's own references are fetched.
        if (image.find("://") != std::string::npos && image.rfind("http://", 0) != 0 &&
            image.rfind("https://", 0) != 0)
            image.clear();
        // There is no early exit, since one writer may have several blogs here. User id 0 matches
        // none of them.
        for (CBlogInfo* item : items) {
            if (item->user_id != userId || userId == 0)
                continue;
            item->label_image = image;
            item->Build();
        }
    }
    Relayout(0);
}

bool CBlogListView::OnListEvent(int id, void* p1, void* p2, void*) {
    switch (id) {
        case kRowTapped: {
            auto* node = static_cast<CCNode*>(p1);
            // Adverts and splitters are rows too; the cast turns them away and their taps count as
            // not handled.
            CBlogInfo* cell = node ? dynamic_cast<CBlogInfo*>(node) : nullptr;
            if (!cell)
                return false;
            // The "new" button stands over the rows: its tap is not also a tap on the row beneath it.
            if (p2 && IsOnNewButton(*static_cast<const CCPoint*>(p2)))
                return true;
            // Clears a mark left from before, so the row goes at the next entry only if it is
            // marked after this tap.
            cell->remove_pending = false;
            cell->ShowBlog();
            return true;
        }
        // Pulling at the top reloads from page 1, while reaching the bottom asks for the following
        // page.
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

bool CBlogListView::IsOnNewButton(const CCPoint& world) const {
    CCNode* button = newButton.get();
    if (!button || !button->isVisible())
        return false;
    // The tap arrives in world coordinates; in the button's own space its area starts at (0, 0),
    // wherever the button stands.
    const CCPoint local = button->convertToNodeSpace(world);
    return CCRect(0, 0, button->getContentSize().width, button->getContentSize().height).containsPoint(local);
}

// Clears items along with the base's rows; without this override items would go on holding cells
// no longer shown, and FindItem would reject the same blogs when they are reloaded.
bool CBlogListView::RemoveAllCells() {
    for (CBlogInfo* item : items) {
        item->ClearOwnerList();
        item->release();
    }
    items.clear();
    return CListView::RemoveAllCells();
}

void CBlogListView::onEnter() {
    // Rows marked while another page was in front are taken out before the list enters.
    TakeOutRemoved();
    CListView::onEnter();
    // Coming back to a loaded list keeps its rows and position; only a first entry or one after
    // MarkNotLoaded loads.
    if (!loaded)
        RequestPage(true);
}

void CBlogListView::TakeOutRemoved() {
    bool removed = false;
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = items.size(); i-- > 0;) {
        CBlogInfo* item = items[i];
        if (!item->remove_pending)
            continue;
        // The reference held through items keeps the cell alive until the release below, so it may
        // still be used after leaving the list.
        RemoveNode(item);
        items.erase(items.begin() + static_cast<long>(i));
        item->ClearOwnerList();
        item->release();
        removed = true;
    }
    if (removed)
        Relayout(0);
}

// Compares ids one by one and gives null for an unknown one, which AddItem takes as "not yet in
// the list".
CBlogInfo* CBlogListView::FindItem(int talentId) const {
    for (CBlogInfo* item : items)
        if (item->talent_id == talentId)
            return item;
    return nullptr;
}
