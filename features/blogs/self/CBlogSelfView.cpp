/*
 * Runs a page with a carousel of people on top and the count rows of the current person below.
 * InitView builds the entries and the carousel; when the carousel reports a new current item, the
 * page asks for that person's unknown counters, and each good reply is stored in its entry and
 * shown if that entry is still current. Requests on their way are kept in a pending set by entry
 * and address, so none is sent twice. A static list of live pages lets counters be cleared
 * everywhere at once, and a page asks again when it is next entered. Taps on tiles and rows open
 * blog or user lists.
 */
#include "features/blogs/self/CBlogSelfView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/list/vqBlogNewButton.h"
#include "features/blogs/records/CBlogParam.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/self/CBlogShowUserList.h"
#include "features/blogs/self/vqBlogSelfEntries.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCCoverFlow.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kOpacityTags[] = {100, 101, 102};

// Given to the client along with each request's data. A reply handler that runs takes the same
// record into a unique_ptr instead.
void DropAsked(void* data) {
    delete static_cast<CBlogSelfView::SummaryAsked*>(data);
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

std::vector<CBlogSelfView*> CBlogSelfView::s_liveViews;

CBlogSelfView* CBlogSelfView::create() {
    auto* view = new (std::nothrow) CBlogSelfView();
    if (!view)
        return nullptr;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CBlogSelfView::CBlogSelfView() : draft_mng(new CDraftMngBlog()) {
    // The new object starts with one reference; giving it up leaves the manager to the member's
    // own hold.
    draft_mng->release();
    draft_mng->editorScene = &CBlogEdit::scene;
    // Entered here and removed in the destructor, so ResetAllSummaries never meets a destroyed
    // page.
    s_liveViews.push_back(this);
}

CBlogSelfView::~CBlogSelfView() {
    // Requests carry this page as the target of their handlers, so they have to end before the
    // page does.
    vqApp::CancelRequestsOf(this);
    s_liveViews.erase(std::remove(s_liveViews.begin(), s_liveViews.end(), this), s_liveViews.end());
}

// Can be called again to show other people: the list view itself is set up only once, so a later
// viewSize has no effect, while entries and page content are built anew.
bool CBlogSelfView::InitView(CCSize viewSize, const CBlogParam* param) {
    if (!initialised) {
        if (!InitWithViewSize(viewSize, kDirectionVertical, 0))
            return false;
        initialised = true;
    }
    // Both steps must come before the entries are replaced. Pending keys hold entry addresses, and
    // a new entry at a reused address would otherwise look as if its counters were already asked
    // for.
    vqApp::CancelRequestsOf(this);
    pending.clear();
    BuildEntries(param);
    return BuildPage(param);
}

void CBlogSelfView::BuildEntries(const CBlogParam* param) {
    entries.clear();
    current_entry = nullptr;
    start_entry = nullptr;
    loaded = false;
    int ownIndex = -1;
    for (vqBlogSelfEntry& entry : vqBlogSelfEntries::Build(param, &ownIndex)) {
        const size_t index = entries.size();
        AddEntry(entry.user_id, entry.school_id, entry.county, entry.city, entry.province, entry.class_ids);
        // The size test covers an AddEntry that failed and appended nothing; without it the index
        // would point past the end.
        if (static_cast<int>(index) == ownIndex && index < entries.size())
            start_entry = entries[index];
    }
}

// The ids pass through KeepAreaLevels first, so the entry's areas may differ from the arguments.
// False means that no entry could be created and the list is unchanged.
bool CBlogSelfView::AddEntry(int userId, int schoolId, int county, int city, int province,
                             const std::vector<int>& classIds) {
    vqBlogSelfEntry ids{userId, schoolId, county, city, province, classIds};
    vqBlogSelfEntries::KeepAreaLevels(&ids);
    CBlogCoverFlowUserInfo* entry = CBlogCoverFlowUserInfo::create();
    if (!entry)
        return false;
    entry->user_id = ids.user_id;
    entry->school_id = ids.school_id;
    entry->county = ids.county;
    entry->city = ids.city;
    entry->province = ids.province;
    entry->class_ids = ids.class_ids;
    // One unknown count per class, as counts and ids share their index.
    entry->class_counts.assign(ids.class_ids.size(), CBlogCoverFlowUserInfo::kUnknown);
    entries.append(entry);
    return true;
}

// Lays out only the carousel and a spacer. The count rows come later, once a person is current and
// the counters are there.
bool CBlogSelfView::BuildPage(const CBlogParam* param) {
    RemoveAllCells();
    // The rows list points at nodes that have just been removed with the other cells, so it must
    // not outlive them.
    rows.clear();
    SetHandler(this, event_selector(CBlogSelfView::OnRowEvent), nullptr);
    EnableShowPrev(false);
    EnableShowNext(false);
    AddCoverFlow();
    const float s = GetScreenStateServices().GetDesignScale();
    if (CLCEmpty* spacer = CLCEmpty::CreateSeparator(12 * s, ccc3(240, 240, 240))) {
        spacer->Build();
        // Same group as the carousel but a higher second number, which places it below.
        spacer->SetLayoutOrder(1, 1, 0);
        AddNode(spacer);
    }
    SortCells(CompareControlOrder);
    Relayout(0);
    ScrollToBeginning(false);
    // The button for writing belongs to the page opened without a parameter.
    if (!param)
        AddNewButton();
    return true;
}

void CBlogSelfView::AddCoverFlow() {
    const float s = GetScreenStateServices().GetDesignScale();
    CLCCoverFlow* flow = CLCCoverFlow::create();
    if (!flow)
        return;
    // Must agree with the size BuildCoverNode gives its layer: 240 by 312 design units. The second
    // size passed to Init is three quarters of it, 180 by 234.
    const CCSize item(240 * s, 72 * s + 240 * s);
    flow->Init(600 * s, 250 * s, item, CCSize(item.width * 0.75f, item.height * 0.75f), getContentSize().width);
    flow->backgroundImage = "ui/blog/bg.jpg";
    flow->layerColor = ccc3(255, 255, 255);
    flow->setOpacity(255);
    flow->rowColor = ccc3(255, 255, 255);
    flow->rowOpacity = 255;
    // The entries themselves go in as placeholders; event 3001 later swaps each for its cover
    // node.
    for (CBlogCoverFlowUserInfo* entry : entries)
        flow->images->addObject(entry);
    const float bandWidth = std::max(2.0f, 4 * s);
    for (int kind = CBlogCoverFlowUserInfo::kFlowers; kind <= CBlogCoverFlowUserInfo::kFans; ++kind) {
        if (kind > CBlogCoverFlowUserInfo::kFlowers)
            flow->rowNodes->addObject(CCLayerColor::create(ccc4(234, 234, 234, 255), bandWidth, 250 * s));
        // The first entry makes the tiles, but their labels go to the page's shared set, and
        // RebuildRows of any person writes into them. A tile that can't be made is replaced by an
        // empty node, since OnTileTapped relies on positions: tiles at 0, 2, 4, 6 and 8, bands
        // between them.
        CCNode* tile = entries.empty() ? nullptr : entries[0]->MakeCounterTile(kind, &labels);
        flow->rowNodes->addObject(tile ? tile : CCNode::create());
    }
    if (start_entry) {
        const auto found = std::find(entries.begin(), entries.end(), start_entry);
        // The carousel's index counts from 1, so the first entry is 1. Without a start entry its
        // default stays.
        flow->currentIndex = static_cast<int>(found - entries.begin()) + 1;
    }
    // Set before Build, so that an event raised during building already finds its handler.
    flow->event.SetHandler(this, event_selector(CBlogSelfView::OnCoverFlowEvent), nullptr);
    flow->SetLayoutOrder(1, 0, 0);
    flow->Build();
    AddNode(flow);
}

void CBlogSelfView::AddNewButton() {
    // InitView may run several times; the test keeps it at one button.
    if (!newButton)
        newButton.reset(vqBlogNewButton::Add(this, this, touchnode_selector(CBlogSelfView::OnNewButton)));
}

void CBlogSelfView::OnNewButton(CCNode* node, int phase) {
    if (phase == kTouchEnded)
        draft_mng->OnDraftButton(node, phase);
}

// Clears the counters and, if asked, fetches them again. Without a request they stay unknown until
// the person becomes current again or the page is entered.
void CBlogSelfView::ResetSummary(CBlogCoverFlowUserInfo* entry, bool request) {
    if (!entry)
        return;
    entry->ResetCounts();
    if (request)
        RequestSummary(entry);
}

// Marks the counters of all live pages as out of date without any traffic. Entries whose public
// count is already unknown are passed over, as that alone makes onEnter reload the current one.
void CBlogSelfView::ResetAllSummaries() {
    for (CBlogSelfView* page : s_liveViews) {
        for (CBlogCoverFlowUserInfo* entry : page->entries) {
            if (entry->cnt_pub != CBlogCoverFlowUserInfo::kUnknown)
                page->ResetSummary(entry, false);
        }
    }
}

// Asks for whatever is still unknown, one request per counter source. If everything is known the
// rows are rebuilt at once; otherwise the replies do it. The result is true in every case, even
// without an entry or a client.
bool CBlogSelfView::RequestSummary(CBlogCoverFlowUserInfo* entry) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!entry || !client)
        return true;
    bool asked = false;
    // The public count stands for the whole user summary: once it is known, the other personal
    // counters are not asked for.
    if (entry->cnt_pub == CBlogCoverFlowUserInfo::kUnknown) {
        SendSummary(std::string(kSummaryPath) + "?user_id=" + std::to_string(entry->user_id),
                    httpresponse_selector(CBlogSelfView::OnUserSummary), entry);
        asked = true;
    }
    for (size_t i = 0; i < entry->class_ids.size(); ++i) {
        // A class whose index lies beyond the counts is treated as unknown and asked for.
        if (i < entry->class_counts.size() && entry->class_counts[i] != CBlogCoverFlowUserInfo::kUnknown)
            continue;
        SendSummary(std::string(kSummaryPath) + "?zone_id=" + std::to_string(entry->class_ids[i]) + "&act=2",
                    httpresponse_selector(CBlogSelfView::OnClassSummary), entry, entry->class_ids[i]);
        asked = true;
    }
    // School and areas differ only in id, counter, query and handler, so one loop serves them.
    // Each query needs exactly one %d for the id; with the longest int the area form takes 32
    // characters, well within the buffer of 64.
    const struct {
        int id;
        int count;
        const char* path;
        const char* query;
        SEL_HttpResponse handler;
    } others[] = {
        {entry->school_id, entry->school_count, kSummaryPath, "?zone_id=%d&act=1",
         httpresponse_selector(CBlogSelfView::OnSchoolSummary)},
        {entry->county, entry->county_count, kAreaSummaryPath, "?area_id=%d&area_type=3",
         httpresponse_selector(CBlogSelfView::OnCountySummary)},
        {entry->city, entry->city_count, kAreaSummaryPath, "?area_id=%d&area_type=2",
         httpresponse_selector(CBlogSelfView::OnCitySummary)},
        {entry->province, entry->province_count, kAreaSummaryPath, "?area_id=%d&area_type=1",
         httpresponse_selector(CBlogSelfView::OnProvinceSummary)},
    };
    for (const auto& other : others) {
        if (other.id == 0 || other.count != CBlogCoverFlowUserInfo::kUnknown)
            continue;
        char query[64];
        std::snprintf(query, sizeof query, other.query, other.id);
        SendSummary(std::string(other.path) + query, other.handler, entry);
        asked = true;
    }
    // A counter still on its way also sets asked, so the rows then wait for its reply.
    if (!asked)
        entry->RebuildRows(this, &labels, &rows);
    return true;
}

// A class listed twice gives the same address, so the second insert fails and one request serves
// both.
void CBlogSelfView::SendSummary(const std::string& url, SEL_HttpResponse handler, CBlogCoverFlowUserInfo* entry,
                                int classId) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // A counter on its way is not asked again: its reply fills it.
    if (!client || !pending.insert({entry, url}).second)
        return;
    // A request that did not start gets no reply to clear its mark; leaving the mark would block
    // later tries.
    if (!client->RequestOwned(url.c_str(), this, handler, new SummaryAsked{entry, classId, url}, DropAsked))
        pending.erase({entry, url});
}

// Common first step of the reply handlers. Null means the entry is gone or the reply failed, and
// the caller then leaves counters and rows as they were. With a good reply lacking "data" the
// entry still comes back with *data null, which ReadCount turns into an unknown count.
CBlogCoverFlowUserInfo* CBlogSelfView::TakeReply(int status, vqHttpResponse* response, const SummaryAsked& asked,
                                                 vqJson** data) {
    // Done before any check, so that a failed request can be sent again.
    pending.erase({asked.entry, asked.url});
    // The entry is only compared by address here, not used, as it may no longer belong to the
    // page.
    if (std::find(entries.begin(), entries.end(), asked.entry) == entries.end())
        return nullptr;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return nullptr;
    *data = reply->getObject("data", false);
    return asked.entry;
}

// A reply for someone else is just stored; those counters are shown when that person becomes
// current.
void CBlogSelfView::ShowIfCurrent(CBlogCoverFlowUserInfo* entry) {
    if (entry == current_entry)
        entry->RebuildRows(this, &labels, &rows);
}

bool CBlogSelfView::IsOwnEntry(const CBlogCoverFlowUserInfo* entry) const {
    return entry && entry->user_id != 0 && entry->user_id == OwnUserId();
}

void CBlogSelfView::OnUserSummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    if (CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data)) {
        // Ownership is judged when the reply arrives, by the user signed in at that moment.
        entry->TakeUserSummary(data, IsOwnEntry(entry));
        ShowIfCurrent(entry);
    }
}

void CBlogSelfView::OnClassSummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data);
    if (!entry)
        return;
    const int count = CBlogCoverFlowUserInfo::ReadCount(data, "cnt_pub");
    entry->class_counts.resize(entry->class_ids.size(), CBlogCoverFlowUserInfo::kUnknown);
    // No break after a match: a class listed twice had one request, and both places need the
    // count.
    for (size_t i = 0; i < entry->class_ids.size(); ++i) {
        if (entry->class_ids[i] == asked->classId)
            entry->class_counts[i] = count;
    }
    ShowIfCurrent(entry);
}

void CBlogSelfView::OnSchoolSummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    if (CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data)) {
        entry->school_count = CBlogCoverFlowUserInfo::ReadCount(data, "cnt_pub");
        ShowIfCurrent(entry);
    }
}

void CBlogSelfView::OnCountySummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    if (CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data)) {
        entry->county_count = CBlogCoverFlowUserInfo::ReadCount(data, "cnt_pub");
        ShowIfCurrent(entry);
    }
}

void CBlogSelfView::OnCitySummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    if (CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data)) {
        entry->city_count = CBlogCoverFlowUserInfo::ReadCount(data, "cnt_pub");
        ShowIfCurrent(entry);
    }
}

void CBlogSelfView::OnProvinceSummary(int status, vqHttpResponse* response, void* userData) {
    const std::unique_ptr<SummaryAsked> asked(static_cast<SummaryAsked*>(userData));
    vqJson* data = nullptr;
    if (CBlogCoverFlowUserInfo* entry = TakeReply(status, response, *asked, &data)) {
        entry->province_count = CBlogCoverFlowUserInfo::ReadCount(data, "cnt_pub");
        ShowIfCurrent(entry);
    }
}

bool CBlogSelfView::OnCoverFlowEvent(int id, void* p1, void* p2, void*) {
    switch (id) {
        case 3001: {
            auto** slot = static_cast<CCNode**>(p1);
            // Once the slot holds a cover, the cast fails and the slot is left alone. If no cover
            // can be built, the entry stays in the slot.
            auto* entry = slot ? dynamic_cast<CBlogCoverFlowUserInfo*>(*slot) : nullptr;
            if (CCNode* cover = entry ? entry->BuildCoverNode() : nullptr)
                *slot = cover;
            return true;
        }
        case 3002: {
            auto* node = static_cast<CCNode*>(p1);
            auto* entry = node ? dynamic_cast<CBlogCoverFlowUserInfo*>(node->getUserObject()) : nullptr;
            // A cover can outlive its place on the page because it retains its entry, so only
            // entries still listed may become current.
            if (entry && std::find(entries.begin(), entries.end(), entry) != entries.end()) {
                current_entry = entry;
                loaded = true;
                RequestSummary(entry);
            }
            return true;
        }
        case 3003:
            if (p1 && p2)
                SetCoverOpacity(static_cast<CCNode*>(p1), *static_cast<float*>(p2));
            return true;
        case CLCCoverFlow::kEventRowTapped:
            // For this event p2 is the position itself, not an address.
            OnTileTapped(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
            return true;
        default:
            return false;
    }
}

void CBlogSelfView::SetCoverOpacity(CCNode* node, float p) {
    if (!node)
        return;
    // Maps p from 0..1 to 150..255: 0.5 gives 202. The mask wraps instead of clamping, so p has to
    // stay in that range.
    const auto opacity = static_cast<GLubyte>(static_cast<int>(p * 105 + 150) & 0xff);
    if (std::find(std::begin(kOpacityTags), std::end(kOpacityTags), node->getTag()) != std::end(kOpacityTags)) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node))
            rgba->setOpacity(opacity);
    }
    // Goes through the whole subtree with the same p, since tagged nodes may sit at any depth;
    // untagged ones are passed through unchanged.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        SetCoverOpacity(static_cast<CCNode*>(children->objectAtIndex(i)), p);
}

// Positions count the bands too, so a tile's position is twice its kind less one: visits, kind 3,
// is at 4. Odd positions are bands and open nothing.
void CBlogSelfView::OnTileTapped(int position) {
    if (!current_entry)
        return;
    CBlogParam param;
    param.user_id = current_entry->user_id;
    switch (position) {
        case 0:
            param.award = true;
            break;
        case 2:
            param.tag = CBlogParam::kRecommended;
            break;
        case 4:
            // Private entries are joined in only for the signed-in user's own page.
            param.tag = IsOwnEntry(current_entry) ? CBlogParam::kPublic | CBlogParam::kPrivate : CBlogParam::kPublic;
            break;
        case 6:
            OpenUserList(true);
            return;
        case 8:
            OpenUserList(false);
            return;
        default:
            return;
    }
    OpenBlogList(param);
}

bool CBlogSelfView::OnRowEvent(int id, void* p1, void*, void*) {
    if (id != kRowTapped)
        return false;
    OnRowTapped(static_cast<CCNode*>(p1));
    return true;
}

// Works from the numbers AddEntryRow stored with SetLayoutOrder: the second is the kind of row,
// the third the class, school or area id.
void CBlogSelfView::OnRowTapped(CCNode* node) {
    auto* row = dynamic_cast<CLCBase*>(node);
    if (!row || row->layoutSubOrder == 0 || !current_entry)
        return;
    // This field carries the id here, not a distance.
    const int value = row->keepTopDistance;
    CBlogParam param;
    // The default for all kinds; private and favourites replace it below.
    param.tag = CBlogParam::kPublic;
    switch (row->layoutSubOrder) {
        case CBlogCoverFlowUserInfo::kRowPublic:
            param.user_id = current_entry->user_id;
            break;
        case CBlogCoverFlowUserInfo::kRowPrivate:
            param.user_id = current_entry->user_id;
            param.tag = CBlogParam::kPrivate;
            break;
        case CBlogCoverFlowUserInfo::kRowFavourites:
            param.user_id = current_entry->user_id;
            param.tag = CBlogParam::kFavourites;
            break;
        case CBlogCoverFlowUserInfo::kRowClass:
            param.class_id.push_back(value);
            break;
        case CBlogCoverFlowUserInfo::kRowSchool:
            param.school_id = value;
            break;
        case CBlogCoverFlowUserInfo::kRowCounty:
            param.county = value;
            break;
        case CBlogCoverFlowUserInfo::kRowCity:
            param.city = value;
            break;
        case CBlogCoverFlowUserInfo::kRowProvince:
            param.province = value;
            break;
        default:
            return;
    }
    OpenBlogList(param);
}

bool CBlogSelfView::OpenBlogList(const CBlogParam& param) {
    CCScene* scene = CBlogListScene::sceneFor(param);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool CBlogSelfView::OpenUserList(bool follows) {
    if (!current_entry)
        return false;
    return CBlogShowUserList::Open(current_entry->user_id, follows);
}

// Runs again whenever the page comes back, for example when a list pushed over it is popped.
// Before the carousel has named a current person there is nothing to load.
void CBlogSelfView::onEnter() {
    CListView::onEnter();
    // The public count may have been cleared by ResetAllSummaries or never have arrived; either
    // way the person is loaded afresh.
    if (current_entry && current_entry->cnt_pub == CBlogCoverFlowUserInfo::kUnknown)
        loaded = false;
    if (!loaded && current_entry) {
        ResetSummary(current_entry, true);
        loaded = true;
    }
}
