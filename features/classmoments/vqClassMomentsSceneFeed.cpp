// The class feed of the current kind: its four requests, the cache the replies are merged into, paging,
// and the cells made from cached items.

#include "features/classmoments/vqClassMomentsScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqClassMomentCounters.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"
#include "features/classmoments/vqClassFeedPost.h"
#include "features/classmoments/signin/vqClassMomentsSignIns.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";

// The load a request belongs to travels as its user data.
void* LoadData(int load) {
    // The number itself is the pointer value and points at nothing; going through intptr_t matches
    // the widths, and takeReply casts it back the same way. Load 7 travels as the pointer value 7.
    return reinterpret_cast<void*>(static_cast<intptr_t>(load));
}

// Keeps the object nodes only, so callers can use getObject without checking the kind. A null
// array gives an empty list, and the nodes still belong to their document. Callers take the page's
// entry count from the raw array instead, so an entry dropped here still counts towards a full
// page.
std::vector<vqJsonNode*> ObjectsOf(std::vector<vqJsonNode*>* nodes) {
    std::vector<vqJsonNode*> objects;
    if (nodes) {
        for (vqJsonNode* node : *nodes) {
            if (node && node->kind == vqJsonNode::kObject)
                objects.push_back(node);
        }
    }
    return objects;
}

// A zone the session does not know counts as not taught.
bool IsTeacherInZone(int zoneId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    return zone && zone->IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower());
}

}  // namespace

// Keeps its own copy, and null stays null, so having made no choice remains distinct from having
// ticked nothing.
void vqClassMomentsScene::SetPhotoOptions(const std::vector<int>* ticked) {
    m_photoOptions = ticked ? std::make_unique<std::vector<int>>(*ticked) : nullptr;
}

// Only stores the range; it goes out with the next photo request. Two zeros mean no range.
void vqClassMomentsScene::SetDateRange(int64_t start, int64_t end) {
    m_nStartDate = start;
    m_nEndDate = end;
}

bool vqClassMomentsScene::reloadFeed() {
    // A reload never waits for a page in flight: it takes a new load, whose replies alone count.
    ++m_nLoad;
    // Without this, beginRequest would refuse the reload while the older request is still on its
    // way. That older reply carries the previous load number, so takeReply drops it.
    m_bRequestPending = false;
    return requestPage(1, false);
}

// Kinds without a case of their own share the space contents request, which tells them apart by
// category codes. Check-ins take no quiet flag, as their request shows the waiting box for every
// page.
bool vqClassMomentsScene::requestPage(int page, bool quiet) {
    switch (m_nKind) {
        case vqClassFeed::kArtShow:
            return requestTalents(page, quiet);
        case vqClassFeed::kCampaigns:
            return requestActivities(page, quiet);
        case vqClassFeed::kCheckIns:
            return requestCheckIns(page);
        default:
            return requestSpaceContents(page, quiet);
    }
}

// Refuses while a request is pending or when there is no client, and changes nothing then.
// Otherwise it notes the page and the quiet flag that the reply handlers read later. The pending
// flag is not raised here: the caller sets it from the result of queueing, then ends with
// endRequest.
bool vqClassMomentsScene::beginRequest(int page, bool quiet) {
    if (m_bRequestPending || !GetApiServerServices().GetApiClient())
        return false;
    m_pMainList->listView->EnableShowPrev(false);
    m_bQuiet = quiet;
    if (!quiet)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    m_nPage = page;
    return true;
}

// A request that could not be queued takes its waiting box away again.
bool vqClassMomentsScene::endRequest(bool quiet) {
    if (!m_bRequestPending && !quiet)
        GetDialogServices().HideWaitingBox();
    return m_bRequestPending;
}

// Posts a list request of the current load; its waiting box goes again when it cannot be queued.
bool vqClassMomentsScene::postList(const char* path, ListReply reply, vqHttpParams* form, bool quiet) {
    m_bRequestPending =
        GetApiServerServices().GetApiClient()->PostForm(path, this, reply, LoadData(m_nLoad), true, form);
    return endRequest(quiet);
}

bool vqClassMomentsScene::requestSpaceContents(int page, bool quiet) {
    if (!beginRequest(page, quiet))
        return false;
    vqJson params;
    params.setInt("v1", m_nClassId);
    // One set date is enough to send both fields; with neither set the fields are left out
    // altogether.
    if (m_nKind == vqClassFeed::kPhotos && (m_nStartDate || m_nEndDate)) {
        params.setStdString("v5", vqClassFeed::FormatRequestDate(m_nStartDate));
        params.setStdString("v6", vqClassFeed::FormatRequestDate(m_nEndDate));
    }
    if (m_nKind == vqClassFeed::kPhotos && m_bMineOnly) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        // Without a login user the filter is still sent, with user id 0.
        params.setInt("v7", user ? user->m_nUserID : 0);
    }
    const std::vector<int> codes = vqClassFeed::CategoryCodes(m_nKind, m_nGrowthLabel, m_photoOptions.get());
    // An empty choice is still sent, as an empty list.
    params.setEmptyArray("v2");
    if (!codes.empty())
        params.addIntVector("v2", &codes);
    // A first page asks from 0 but leaves m_nSpaceCursor alone. The cursor is reset only once the
    // reply is accepted, so after a failed reload the old list can still page on from where it
    // was.
    params.setInt64("v3", page == 1 ? 0 : m_nSpaceCursor);
    params.setInt("v4", vqClassFeed::kPageSize);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    m_bRequestPending =
        client->CallRpc(kSpacePath, "get_content_list_by_categorys", &params, this,
                        httpresponse_selector(vqClassMomentsScene::onSpaceContentsReply), LoadData(m_nLoad));
    return endRequest(quiet);
}

bool vqClassMomentsScene::requestCheckIns(int page) {
    if (!beginRequest(page, false))
        return false;
    vqJson data;
    data.setInt("cls_id", m_nClassId);
    // As with posts, a first page starts at 0 while the stored offset keeps its value until a
    // reply is accepted.
    data.setInt64("offset", page == 1 ? 0 : m_nCheckInOffset);
    vqHttpParams form;
    form.add("method", "getdakalist");
    form.addJson("data", &data);
    return postList(kCheckInPath, httpresponse_selector(vqClassMomentsScene::onCheckInsReply), &form, false);
}

bool vqClassMomentsScene::requestTalents(int page, bool quiet) {
    if (!beginRequest(page, quiet))
        return false;
    vqHttpParams form;
    form.addInt("class_id", m_nClassId);
    form.addInt("page_size", vqClassFeed::kPageSize);
    // Art-show works are paged by number, not by a cursor, so nothing from the last reply is
    // needed to ask for the next page.
    form.addInt("page_index", page);
    return postList(kTalentPath, httpresponse_selector(vqClassMomentsScene::onTalentsReply), &form, quiet);
}

bool vqClassMomentsScene::requestActivities(int page, bool quiet) {
    if (!beginRequest(page, quiet))
        return false;
    vqHttpParams form;
    // Class 0 is not sent as a class; the parameter is left out instead.
    if (m_nClassId != 0)
        form.addInt("class_id", m_nClassId);
    form.addInt("page", page);
    form.addInt("page_size", vqClassFeed::kPageSize);
    form.addInt("client_version", vqApp::GetClientVersion() ? vqApp::GetClientVersion() : kClientVersion);
    return postList(kActivityPath, httpresponse_selector(vqClassMomentsScene::onActivitiesReply), &form,
                    quiet);
}

// Each reply handler goes through this before it touches any state. A reply of an older load
// returns false with nothing changed, so the newer request keeps its pending flag and waiting box.
// If a reload raised m_nLoad from 4 to 5, a late reply carrying 4 is dropped. Otherwise reload
// tells whether page 1 was asked for.
bool vqClassMomentsScene::takeReply(void* userData, bool* reload) {
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nLoad)
        return false;
    // Whatever the outcome, the request has ended and pull-down may be tried again.
    m_bRequestPending = false;
    m_pMainList->listView->EnableShowPrev(true);
    *reload = m_nPage == 1;
    return true;
}

// Called only when a page-1 reply proved usable, so a failed reload leaves the old items on
// screen. m_seen must be emptied together with the cache, or the reloaded records would be taken
// for duplicates and skipped. The cells go too, since they were built from the items cleared here.
void vqClassMomentsScene::acceptReload() {
    m_cache->Clear();
    m_nShown = m_nCached = 0;
    m_nSpaceCursor = 0;
    m_nCheckInOffset = 0;
    m_seen.clear();
    m_pMainList->listView->RemoveAllCells();
}

// Decides whether another page may be asked for. The count is that of the raw reply, before
// duplicates are dropped, since a full page of duplicates does not mean the feed has ended. Kinds
// paged by number have no cursor to compare, so a full page is enough for them.
void vqClassMomentsScene::finishReply(int entries, bool moved) {
    // A full page that moved neither cursor nor offset would only bring itself again.
    m_bNextPages = entries >= vqClassFeed::kPageSize &&
                   (moved || m_nKind == vqClassFeed::kArtShow || m_nKind == vqClassFeed::kCampaigns);
    CListView* list = m_pMainList->listView;
    list->EnableShowNext(m_bNextPages);
    list->EnableShowPrev(true);
}

void vqClassMomentsScene::onSpaceContentsReply(int status, vqHttpResponse* response, void* userData) {
    bool reload = false;
    if (!takeReply(userData, &reload))
        return;
    int length = 0;
    // A successful reply without a body is handled before parsing, so that it counts as the end of
    // the feed and not as a failed request.
    if (status == 200 && response && (!response->getBody(&length) || length == 0)) {
        GetDialogServices().HideWaitingBox();
        finishReply(0, false);
        // An empty answer to a first page is an empty class; to a later page only the end of the feed.
        if (reload) {
            acceptReload();
            showEmptyPanelInList();
        }
        return;
    }
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, !m_bQuiet);
    GetDialogServices().HideWaitingBox();
    if (!reply) {
        // A failed request must not change whether more pages are expected: if they were, a full
        // page is reported, otherwise 0 entries, and m_bNextPages comes out as it was.
        finishReply(m_bNextPages ? vqClassFeed::kPageSize : 0, true);
        return;
    }
    if (reload)
        acceptReload();
    // Index of the first item this reply adds; 0 after a reload, because the cache has just been
    // cleared.
    const int before = static_cast<int>(m_cache->Size());
    vqJson* v = reply->getObject("v", false);
    std::vector<vqJsonNode*>* posts = v ? v->getArray("v1") : nullptr;
    const int entries = posts ? static_cast<int>(posts->size()) : 0;
    bool moved = false;
    for (vqJsonNode* node : ObjectsOf(posts)) {
        vqJson* post = node->getObject();
        const int64_t rowId = vqClassFeed::IdOf(post, "row_id");
        if (rowId > 0) {
            // The cursor follows each valid row, even one skipped below as a duplicate, so it ends
            // on the last row of the page. With the cursor at 40, rows 39 and 38 leave it at 38
            // and count as moved; a page holding only row 40 does not.
            moved = moved || rowId != m_nSpaceCursor;
            m_nSpaceCursor = rowId;
        }
        // A post already cached (the feed moved on between pages) is not listed twice.
        if (rowId > 0 && m_cache->HoldsRow(rowId))
            continue;
        m_cache->Append(vqClassFeedPost::Read(post));
    }
    showMerged(before, entries, moved, before == 0 && CacheEmpty());
}

// Null means either a stale reply or a failed one, and the handler simply returns in both cases.
// The waiting box is hidden only after the load check, so a stale reply cannot take away the box
// of a newer request. For a failed reply the paging state has already been settled here.
vqJson* vqClassMomentsScene::takeListReply(int status, vqHttpResponse* response, void* userData,
                                           bool* reload) {
    if (!takeReply(userData, reload))
        return nullptr;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        finishReply(m_bNextPages ? vqClassFeed::kPageSize : 0, true);
    return reply;
}

// Last step of all four handlers. Cells are made for at most kPageSize of the new items; any
// surplus stays cached and showNextPage hands it out before asking the server again. The empty
// panel comes last because showCachedItems reloads the list first.
void vqClassMomentsScene::showMerged(int before, int entries, bool moved, bool showEmpty) {
    const int after = static_cast<int>(m_cache->Size());
    finishReply(entries, moved);
    showCachedItems(before, std::min(after - before, vqClassFeed::kPageSize));
    if (showEmpty)
        showEmptyPanelInList();
}

bool vqClassMomentsScene::CacheEmpty() const {
    return m_cache->Empty();
}

void vqClassMomentsScene::onCheckInsReply(int status, vqHttpResponse* response, void* userData) {
    bool reload = false;
    // Taken before acceptReload sets the offset to 0, so that the comparison at the end is with
    // the offset this page was asked from.
    const int64_t offsetBefore = m_nCheckInOffset;
    vqJson* reply = takeListReply(status, response, userData, &reload);
    if (!reply)
        return;
    if (reload)
        acceptReload();
    const int before = static_cast<int>(m_cache->Size());
    std::vector<vqJsonNode*>* records = reply->getArray("data");
    for (vqJsonNode* node : ObjectsOf(records)) {
        vqJson* record = node->getObject();
        const int64_t id = vqClassFeed::IdOf(record, "id");
        // The offset advances before the duplicate check, so a page made up of known records still
        // moves the paging forward.
        if (id > 0)
            m_nCheckInOffset = id;
        if (!m_seen.insert(id).second)
            continue;
        // The record belongs to the reply, so the cache entry gets a copy of its own.
        m_cache->Append(std::make_unique<vqClassFeedDocumentEntry>(std::unique_ptr<vqJson>(record->clone())));
    }
    const int entries = records ? static_cast<int>(records->size()) : 0;
    // A reload counts as moved by itself: its page may well end on the same id as the old offset,
    // say 120 both times, and paging would otherwise stop after the first page.
    showMerged(before, entries, reload || m_nCheckInOffset != offsetBefore, reload && entries == 0);
}

void vqClassMomentsScene::onTalentsReply(int status, vqHttpResponse* response, void* userData) {
    bool reload = false;
    vqJson* reply = takeListReply(status, response, userData, &reload);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A reply without a data object is treated like a failed one: the list and the paging state
    // stay as they are. A null reply was already finished by takeListReply, so only the other case
    // is finished here.
    if (!data) {
        if (reply)
            finishReply(m_bNextPages ? vqClassFeed::kPageSize : 0, true);
        return;
    }
    if (reload)
        acceptReload();
    const int before = static_cast<int>(m_cache->Size());
    std::vector<vqJsonNode*>* works = data->getArray("list");
    const auto& append = vqClassMomentsFactories::Get().appendTalentWork;
    // With no converter registered no items are made, but the works still count as entries below.
    for (vqJsonNode* node : append ? ObjectsOf(works) : std::vector<vqJsonNode*>()) {
        // The converter writes the item before its id is known here, so each record gets a scratch
        // page. A record that gives id 0 or repeats a known id is then dropped with its page and
        // never reaches the cache.
        vqJson candidate;
        candidate.setEmptyArray("list");
        const int id = append(node->getObject(), &candidate);
        if (id == 0 || !m_seen.insert(id).second)
            continue;
        for (vqJsonNode* item : ObjectsOf(candidate.getArray("list")))
            m_cache->Append(std::make_unique<vqClassFeedDocumentEntry>(
                std::unique_ptr<vqJson>(item->getObject()->clone())));
    }
    showMerged(before, works ? static_cast<int>(works->size()) : 0, true, before == 0 && CacheEmpty());
}

void vqClassMomentsScene::onActivitiesReply(int status, vqHttpResponse* response, void* userData) {
    bool reload = false;
    vqJson* reply = takeListReply(status, response, userData, &reload);
    if (!reply)
        return;
    if (reload)
        acceptReload();
    const int before = static_cast<int>(m_cache->Size());
    std::vector<vqJsonNode*>* works = reply->getArray("data");
    for (vqJsonNode* node : ObjectsOf(works)) {
        auto work = std::make_unique<CClassMomentsActivityInfo>();
        // Pages are counted by number, so a work submitted meanwhile would come again.
        if (!work->ParseJson(node->getObject()) || !m_seen.insert(work->workId).second)
            continue;
        m_cache->Append(std::move(work));
    }
    showMerged(before, works ? static_cast<int>(works->size()) : 0, true, before == 0 && CacheEmpty());
}

void vqClassMomentsScene::showEmptyPanelInList() {
    CListView* list = m_pMainList->listView;
    // A copy goes into the list, so the original panel is still there for the next empty feed and
    // keeps its own visibility settings.
    CLCBase* panel = CLCBase::Clone(m_pEmptyPanel);
    if (!panel)
        return;
    const std::pair<const char*, bool> parts[] = {{"Label_shezi", false},
                                                  {"Label_qiaodao", false},
                                                  {"Image_9", false},
                                                  {"Label_qita", true},
                                                  {"Image_10", true}};
    for (const auto& [name, shown] : parts) {
        if (CLCBase* part = panel->FindByName(name))
            part->setVisible(shown);
    }
    panel->setVisible(true);
    list->AddNode(panel);
    list->Reload();
    list->ScrollToBeginning(false);
}

// Blogs and class honours page themselves in their embedded views, and sign-ins have their own
// object; none of these use the cache or the load number here. Whatever event is not kShowPrev is
// taken as a call for the next page.
void vqClassMomentsScene::onFeedListEvent(int eventId) {
    if (m_nKind == vqClassFeed::kBlogs || m_nKind == vqClassFeed::kClassHonours) {
        auto found = m_embedded.find(m_nKind);
        if (found != m_embedded.end())
            found->second->LoadPage(eventId == CListView::kShowPrev);
        return;
    }
    if (m_nKind == vqClassFeed::kSignIns) {
        if (eventId == CListView::kShowPrev)
            m_pSignIns->request(m_nClassId, m_bMember, m_pMainList->listView);
        else
            m_pSignIns->showNextPage();
        return;
    }
    if (eventId == CListView::kShowPrev) {
        // Only a member's pull-down clears the counter of this kind; the badge is synced after
        // that, so it is worked out from the cleared counter.
        if (m_bMember) {
            clearCounterOf(m_nKind);
            syncAppBadge();
        }
        reloadFeed();
        return;
    }
    showNextPage();
}

// Cached items come before a request: with 20 of 23 shown, the remaining 3 are put up without
// asking the server, provided they fit in one page. Returns false when there was nothing to show
// and no request went out.
bool vqClassMomentsScene::showNextPage() {
    if (m_nShown < m_nCached) {
        // The server's page stays: these items came with pages already asked for.
        showCachedItems(m_nShown, std::min(m_nCached - m_nShown, vqClassFeed::kPageSize));
        return true;
    }
    // One page at a time: a next page asked while another is on its way is refused without a word.
    if (m_bRequestPending || !m_bNextPages)
        return false;
    m_pMainList->listView->StopBounce();
    // Later pages load without a waiting box, except for check-ins, whose request shows one
    // regardless.
    return requestPage(m_nPage + 1, m_nKind != vqClassFeed::kCheckIns);
}

// Count limits the cells made, not the items tried: an item that yields no cell is passed over and
// the loop goes on to the next, until count cells exist or the cache ends. Start 0 means a fresh
// list, which also sets the publish buttons and scrolls to the top.
void vqClassMomentsScene::showCachedItems(int start, int count) {
    CListView* list = m_pMainList->listView;
    if (start == 0)
        setPublishButtons();
    CLCBase* trailer = m_nKind == vqClassFeed::kGrowth ? Template("Panel_53") : nullptr;
    // The growth kind's closing panel is taken out before cells are added and put back after them;
    // otherwise the new cells would end up below it.
    if (trailer)
        list->RemoveNode(trailer);
    int i = start;
    int made = 0;
    const int size = static_cast<int>(m_cache->Size());
    while (i < size && made < count) {
        vqJson* item = m_cache->ItemAt(static_cast<size_t>(i));
        if (item && addItemCell(item))
            ++made;
        ++i;
    }
    // This is the index after the last item tried, skipped ones included, so an item that cannot
    // be shown is not tried again with the next page.
    m_nShown = i;
    m_nCached = size;
    if (trailer)
        list->AddNode(trailer);
    // A fresh list is reloaded even without cells, as its old ones are gone. A later page that
    // made no cell leaves the layout alone, and one that did keeps the reader's scroll position.
    if (start == 0 || made > 0) {
        if (start == 0) {
            list->Reload();
            list->ScrollToBeginning(false);
        } else {
            list->ReloadKeepPosition();
        }
    }
}

void vqClassMomentsScene::hidePublishButtons() {
    m_pPublishButton->setVisible(false);
    for (const char* name : {"Button_38", "Button_39", "Button_40", "Button_41", "Button_42"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->setVisible(false);
    }
}

// The tag picked here is both the permission and the mark put on the main publish button: while it
// stays -1, that button remains hidden. A teacher on the photo feed gets tag 6 and Button_38,
// while campaigns never get a button.
void vqClassMomentsScene::setPublishButtons() {
    // Each kind shows its own buttons: one left from another kind would publish for that kind.
    hidePublishButtons();
    const auto show = [this](const char* name, bool shown) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->setVisible(shown);
    };
    // Any one of the three grounds is enough: the role kind, being a teacher of this zone, or the
    // parent relation to it. Only the photo feed uses the result; check-ins ask for the zone's
    // teacher alone.
    const bool teaches = m_nRoleKind == 2 || m_nRoleKind == 3 || IsTeacherInZone(m_nClassId) ||
                         GetSessionDataServices().IsParentOfMyKind320Zone(m_nClassId);
    int tag = -1;
    if (m_nKind == vqClassFeed::kArtShow) {
        const bool family = GetSessionDataServices().GetClassZoneCount() > 0 ||
                            !GetSessionDataServices().GetFriendList().empty();
        show("Button_41", family && m_bMember);
        if (family && m_bMember)
            tag = 3;
    } else if (m_nKind == vqClassFeed::kCheckIns) {
        if (m_bMember && IsTeacherInZone(m_nClassId))
            tag = 5;
    } else if (m_nKind != vqClassFeed::kCampaigns) {
        if (teaches && m_nKind == vqClassFeed::kPhotos) {
            show("Button_38", true);
            tag = 6;
        }
        if (m_nKind == vqClassFeed::kGrowth && (m_nRoleKind <= 1 || m_nRoleKind == 3 || m_nRoleKind == 10)) {
            show("Button_40", true);
            tag = 2;
        }
    }
    if (tag >= 0) {
        m_pPublishButton->setTag(tag);
        m_pPublishButton->setVisible(true);
    }
}

CLCBase* vqClassMomentsScene::Template(const char* name) const {
    auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

// The author's id must be in the global parameters while Clone runs, so they are set just before
// it. They are removed straight after, so that a later clone cannot pick up this author's id.
CLCBase* vqClassMomentsScene::CloneTemplate(const char* name, int authorId) {
    CLCBase* panel = Template(name);
    if (!panel)
        return nullptr;
    SetGlobalParam(kNameParam, GlobalParamInt(authorId));
    SetGlobalParam(kImageParam, GlobalParamInt(authorId));
    CLCBase* copy = CLCBase::Clone(panel);
    RemoveGlobalParam(kNameParam);
    RemoveGlobalParam(kImageParam);
    return copy;
}

// The last object whose type has a panel decides, while type and category are simply those of the
// last object. In the art show, types 2 and then 9 give Panel_sp with type 9; on the photo feed
// type 9 has no panel, so the choice made for 2 stands. Null means the item gets no cell.
CLCBase* vqClassMomentsScene::pickCellTemplate(vqJson* item, int* type, int* category) {
    const char* chosen = nullptr;
    std::vector<vqJsonNode*>* objects = item->getArray("object");
    for (vqJsonNode* node : ObjectsOf(objects)) {
        vqJson* object = node->getObject();
        *type = object->getInt("type", 0);
        *category = object->getInt("category", item->getInt("category", 0));
        const bool works = m_nKind == vqClassFeed::kArtShow || m_nKind == vqClassFeed::kCampaigns;
        switch (*type) {
            case 1:
            case 2:
                chosen = m_nKind == vqClassFeed::kCampaigns ? "Panel_huodong" : "Panel_two";
                break;
            case 3:
            case 7:
            case 8:
            case 9:
                if (works)
                    chosen = "Panel_sp";
                break;
            case 5:
                chosen = "Panel_four";
                break;
            case 6:
                chosen = works ? "Panel_sp" : "Panel_four";
                break;
            default:
                break;
        }
    }
    return chosen ? CloneTemplate(chosen, static_cast<int>(vqClassFeed::IdOf(item, "user_id"))) : nullptr;
}

// The arguments own nothing: the item lives in the cache that goes along as holder, and the
// templates are the scene's own panels, each null if the scene has none by that name.
vqClassMomentsCellArgs vqClassMomentsScene::CellArgsFor(vqJson* item, CLCBase* content, int category) {
    vqClassMomentsCellArgs args;
    args.item = item;
    args.holder = m_cache.get();
    args.content = content;
    args.templates.toolbar = Template("Panel_time");
    args.templates.comments = Template("Panel_51");
    args.templates.likes = Template("Panel_zan");
    args.templates.gap = Template("Panel_blank");
    args.templates.more = Template("Panel_85");
    args.list = m_pMainList->listView;
    args.owner = this;
    args.manage = m_bMember;
    args.category = category;
    args.feed = this;
    return args;
}

// Returns false when no cell was added, which showCachedItems does not count. Check-ins pick their
// panel from the record itself and name their author in vquser_id; the other kinds need an object
// array and use user_id.
bool vqClassMomentsScene::addItemCell(vqJson* item) {
    CListView* list = m_pMainList->listView;
    vqClassMomentsKindCellArgs kindArgs;
    kindArgs.kind = m_nKind;
    kindArgs.width = m_pMainList->getContentSize().width;
    if (m_nKind == vqClassFeed::kCheckIns) {
        const vqClassFeed::vqCheckInLook look = vqClassFeed::CheckInLookOf(item);
        if (!look.panel)
            return false;
        kindArgs.cell = CellArgsFor(
            item, CloneTemplate(look.panel, static_cast<int>(vqClassFeed::IdOf(item, "vquser_id"))),
            item->getInt("stype", 0));
        kindArgs.cellKind = look.cellKind;
        return addKindCell(kindArgs);
    }
    if (!item->getArray("object"))
        return false;
    int type = 0;
    int category = 0;
    CLCBase* content = pickCellTemplate(item, &type, &category);
    if (!content)
        return false;
    // Works of these two kinds have cells made by the registered factory, which is told the object
    // type; the remaining kinds use the common post cell.
    if (m_nKind == vqClassFeed::kArtShow || m_nKind == vqClassFeed::kCampaigns) {
        kindArgs.cell = CellArgsFor(item, content, item->getInt("category", category));
        kindArgs.cellKind = type;
        return addKindCell(kindArgs);
    }
    vqClassMomentsCell* cell =
        vqClassMomentsCell::create(CellArgsFor(item, content, item->getInt("category", category)));
    if (!cell)
        return false;
    list->AddNode(cell);
    return true;
}

// Gives false when no factory is registered or the content panel could not be cloned, so callers
// need not check the content first.
bool vqClassMomentsScene::addKindCell(const vqClassMomentsKindCellArgs& args) {
    const auto& make = vqClassMomentsFactories::Get().kindCell;
    CCNode* cell = make && args.cell.content ? make(args) : nullptr;
    if (cell)
        m_pMainList->listView->AddNode(cell);
    return cell != nullptr;
}

void vqClassMomentsScene::OnPostDeleted(CCNode* cell, int rowId) {
    OnEntryDeleted(cell, [rowId](vqJson* item) { return vqClassFeed::IdOf(item, "row_id") == rowId; });
}

void vqClassMomentsScene::OnEntryDeleted(CCNode* cell, const std::function<bool(vqJson*)>& isEntry) {
    // The entry's id stays in m_seen for the kinds that use it, so a page already on its way
    // cannot bring the entry back before the next reload.
    const int removed = m_cache->RemoveFirst(isEntry);
    if (removed >= 0) {
        // The counts go down with it, so the next page skips no cached item.
        if (removed < m_nShown)
            --m_nShown;
        --m_nCached;
    }
    CListView* list = m_pMainList->listView;
    // The cell goes even when no cached entry matched.
    list->RemoveNode(cell);
    list->ReloadKeepPosition();
}
