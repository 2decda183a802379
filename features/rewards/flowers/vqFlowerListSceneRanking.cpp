// The ranking of the red-flower list: the class to rank, its ranking of the period completed with the class's
// pupils (read once per class for the screen's life), cut for pupils and parents and shown in batches.

#include "features/rewards/flowers/vqFlowerListScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "features/rewards/gift/vqGiftService.h"
#include "features/rewards/ranking/vqClassRanking.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kClassForm = 201;
constexpr int kSecondClassForm = 202;
// Used as a mask where one set bit is enough: an m_nEduRole of 4 or 6 passes, 8 does not.
constexpr int kPupilBits = 7;

}  // namespace

// The selected class wins. Without one, role 1 gets the first zone in the list that has a class
// form and a pupil bit, and other roles get the class in the selected person's friend entry. 0
// means there is no class to rank.
int vqFlowerListScene::rankClassId() const {
    if (m_nSelectedClass)
        return m_nSelectedClass;
    if (vqRewardsUser::Role() == 1) {
        for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
            if (zone && (zone->m_nModeForm == kClassForm || zone->m_nModeForm == kSecondClassForm) &&
                (zone->m_nEduRole & kPupilBits))
                return zone->m_nZoneId;
        return 0;
    }
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nUserId == m_nSelectedPerson && m_nSelectedPerson)
            return friendInfo->m_nClassId;
    return 0;
}

void vqFlowerListScene::showRanking() {
    const int classId = rankClassId();
    if (classId == 0) {
        showEmptyState();
        GetDialogServices().ShowMsgBox(GetMsgString("@mygift_showmsg_noclass", ""), "", 0, nullptr, nullptr);
        return;
    }
    m_pPeriodBar->setVisible(true);
    m_pNoFlower->setVisible(false);
    layoutList();
    // An unmerged ranking is fetched again, and so is an empty one, even if it was merged before.
    if (m_rankEntries.empty() || !m_bRankMerged) {
        requestRanking();
        return;
    }
    showRankRows();
}

void vqFlowerListScene::requestRanking() {
    m_pList->setBounceable(false);
    m_rankEntries.clear();
    m_bRankMerged = false;
    // The box is raised only for a request that went out, because the reply is what lowers it
    // again.
    if (vqGiftService::RequestRanking(rankClassId(), m_nPeriod,
                                      {this, httpresponse_selector(vqFlowerListScene::OnRankReply),
                                       Tag(m_nSelection)}))
        showWaiting();
}

void vqFlowerListScene::OnRankReply(int status, vqHttpResponse* response, void* userData) {
    // Lowered before the selection check, so that a dropped reply still takes back its own share
    // of the waiting count.
    endWaiting();
    // A request tagged 5 is dropped if a period change has raised the selection to 6 meanwhile.
    if (FromTag(userData) != m_nSelection)
        return;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (reply == nullptr)
        return;
    m_rankEntries = vqRankEntry::ListFromArray(reply, "v", "user_id", "gift_count");
    m_pList->RemoveAllCells();
    m_nRankRowsShown = 0;
    ensureMembers(rankClassId());
}

// The pointer leads into m_memberCache and may dangle once cacheMembers appends a class, so look
// it up again after that.
const vqClassMemberCache* vqFlowerListScene::cachedMembers(int classId) const {
    for (const vqClassMemberCache& cache : m_memberCache)
        if (cache.classId == classId)
            return &cache;
    return nullptr;
}

void vqFlowerListScene::cacheMembers(int classId, const std::vector<int>& pupils) {
    if (cachedMembers(classId) == nullptr)
        m_memberCache.push_back({classId, pupils});
}

// Tries the cheapest source first: this screen's cache, then the session's zone with its stored
// members or a read of them, and last a request for a class the session does not hold. Each
// successful way ends in mergeAndShow.
void vqFlowerListScene::ensureMembers(int classId) {
    if (cachedMembers(classId)) {
        mergeAndShow(classId);
        return;
    }
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(classId)) {
        if (zone->LoadMembersFromCache()) {
            cacheMembers(classId, vqClassMemberCache::PupilsOf(*zone));
            mergeAndShow(classId);
            return;
        }
        // Copied by value so the callback can tell whether the selection has moved on while the
        // read was running.
        const int selection = m_nSelection;
        // A read already on its way for the zone is joined, not refused: its end merges the ranking.
        showWaiting();
        m_rankRead.read(zone, [this, zone, classId, selection](int result) {
            endWaiting();
            if (selection != m_nSelection || result != 0)
                return;
            cacheMembers(classId, vqClassMemberCache::PupilsOf(*zone));
            mergeAndShow(classId);
        });
        return;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url = "/rest/zone/" + std::to_string(classId) + "/all?page=1&page_size=1000";
    if (client == nullptr || !client->Request(url.c_str(), this, httpresponse_selector(vqFlowerListScene::OnMembersReply),
                                              Tag(m_nSelection))) {
        // Without the pupils the ranking is shown as it was received. It stays unmerged, so the
        // next showRanking requests it again.
        showRankRows();
        return;
    }
    showWaiting();
}

void vqFlowerListScene::OnMembersReply(int status, vqHttpResponse* response, void* userData) {
    endWaiting();
    if (FromTag(userData) != m_nSelection)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    // The tag carries only the selection number, so the class is worked out again; the check above
    // makes sure the selection is still the one asked under.
    const int classId = rankClassId();
    cacheMembers(classId, vqClassMemberCache::PupilsOfReply(reply));
    mergeAndShow(classId);
}

void vqFlowerListScene::mergeAndShow(int classId) {
    const vqClassMemberCache* cache = cachedMembers(classId);
    if (cache == nullptr)
        return;
    vqClassRanking::Viewer viewer;
    viewer.cut = vqRewardsUser::IsPupilOrParent();
    viewer.selfId = vqRewardsUser::Id();
    // The children are handed over for role 2 only; otherwise the viewer's list keeps its default.
    if (vqRewardsUser::Role() == 2)
        viewer.children = vqRewardsUser::Children();
    vqClassRanking::MergeWithMembers(&m_rankEntries, cache->pupils, viewer);
    m_bRankMerged = true;
    // The merged entries are kept in another mode too, but the list then belongs to other rows and
    // is left alone.
    if (m_nMode != kRanking)
        return;
    m_pList->RemoveAllCells();
    // Goes together with emptying the list: the counter is the index of the next entry to add, so
    // a stale value would skip the top rows.
    m_nRankRowsShown = 0;
    showRankRows();
}

void vqFlowerListScene::showRankRows() {
    const bool first = m_nRankRowsShown == 0;
    const size_t before = m_nRankRowsShown;
    // With 30 entries, successive calls stop at 12, 24 and 30; the last one turns off the request
    // for more.
    const size_t end = std::min(m_rankEntries.size(), m_nRankRowsShown + kRankRowsPerBatch);
    for (; m_nRankRowsShown < end; ++m_nRankRowsShown)
        if (CLCBase* row = m_rows->MakeRankRow(m_rankEntries[m_nRankRowsShown], static_cast<int>(m_nRankRowsShown)))
            m_pList->AddNode(row);
    const bool all = m_nRankRowsShown >= m_rankEntries.size();
    // Pupils and parents see the top part only: a closing row says so once the last row is in.
    if (all && before < end && vqRewardsUser::IsPupilOrParent())
        if (CLCBase* closing = m_rows->MakeClosingRow())
            m_pList->AddNode(closing);
    m_pList->Relayout(0);
    // Later batches leave the scroll position where the user has it.
    if (first)
        m_pList->ScrollToBeginning(false);
    m_pList->EnableShowNext(!all);
    m_pListControl->setVisible(true);
    m_pNoFlower->setVisible(false);
}

void vqFlowerListScene::choosePeriod(int period) {
    if (period < vqGiftService::kWeek || period > vqGiftService::kAll || period == m_nPeriod)
        return;
    m_nPeriod = period;
    // Button 0 stands for period 1, hence the offset.
    for (int i = 0; i < 4; ++i)
        m_periodButtons[i]->SetChecked(i + 1 == period);
    // Raised before the new request so that it carries the new number and replies for the old
    // period are dropped.
    raiseSelection();
    m_rankEntries.clear();
    m_bRankMerged = false;
    m_nRankRowsShown = 0;
    m_pList->RemoveAllCells();
    // In another mode the emptied ranking is enough: showRanking finds it empty and requests the
    // new period then.
    if (m_nMode == kRanking)
        requestRanking();
}
