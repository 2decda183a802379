// The read statistics of the notice detail: a table of the receiver scopes with their read and confirmed
// counts, ten rows a page with a total, opened level by level.

#include "features/notices/current/CNoticeDetail.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeUserListOld.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using bean_notice::CNoticeStat;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr ccColor3B kScopeColour = {64, 64, 255};
constexpr int kTouchEnded = 2;
// The highest scope type that names an area.
constexpr int kLastAreaScope = 31;
constexpr int kLastBureauType = 4;
// Area levels.
constexpr int kProvince = 1;
constexpr int kCity = 2;
constexpr int kCounty = 3;

// A decimal key of "scopestat"; false for anything else.
bool ReadKey(const char* key, int* out) {
    if (!key || !*key)
        return false;
    char* end = nullptr;
    const long value = std::strtol(key, &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    *out = static_cast<int>(value);
    return true;
}

// Counts below 0 show as 0.
int CountOf(vqJson* counts, const char* key) {
    return std::max(0, counts->getInt(key, 0));
}

void SetCount(CLCTable* table, int row, int column, int64_t count) {
    if (CTableCellInfo* cell = table->GetCell(row, column))
        cell->SetInteger(static_cast<int>(std::min<int64_t>(count, INT32_MAX)), table->cellTextColour);
}

}  // namespace

void CNoticeDetail::RequestScopeStat(CNoticeStat* node, RequestBuilder* chainAfter) {
    RequestBuilder* request =
        NoticeRequest("/notice/stat/getnoticestat", httpresponse_selector(CNoticeDetail::OnScopeStatReply));
    if (!request)
        return;
    request->params.addInt("scopetype", node->type);
    request->params.addInt("scopeid", node->id);
    request->context = node;
    if (chainAfter)
        chainAfter->SetNext(request);
    else
        request->SendGet();
}

void CNoticeDetail::OnScopeStatReply(int status, vqHttpResponse* response, void* builder) {
    auto* request = static_cast<RequestBuilder*>(builder);
    auto* node = static_cast<CNoticeStat*>(request->context);
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* byType = data ? data->getObject("scopestat", false) : nullptr;
    if (!byType || !node)
        return;
    for (int t = 0; vqJsonNode* typeNode = byType->getNodeAt(t); ++t) {
        int type = 0;
        vqJson* byId = typeNode->getObject();
        if (!byId || !ReadKey(typeNode->key, &type))
            continue;
        for (int i = 0; vqJsonNode* idNode = byId->getNodeAt(i); ++i) {
            int id = 0;
            vqJson* counts = idNode->getObject();
            if (!counts || !ReadKey(idNode->key, &id))
                continue;
            CNoticeStat* entry = node->FindChild(type, id);
            if (!entry && !(entry = node->AddEntry(type, id, node->role)))
                continue;
            entry->readcount = CountOf(counts, "readcount");
            entry->confirmcount = CountOf(counts, "confirmcount");
            if (type == CNoticeStat::kUser && othersNode) {
                othersNode->readcount += entry->readcount;
                othersNode->confirmcount += entry->confirmcount;
            }
        }
    }
    if (request->GetNext())
        return;
    if (!statTable) {
        CreateStatTable();
        return;
    }
    currentNode = node;
    FillStatPage(0, true);
}

void CNoticeDetail::CreateStatTable() {
    if (statTable) {
        list->listView->RemoveNode(statTable);
        statTable = nullptr;
    }
    CLCTable* table = CLCTable::create();
    if (!table)
        return;
    table->AddColumn("@labeltxt_notice_stat_scope", 100, table->cellTextColour);
    table->AddColumn("@labeltxt_notice_stat_read", 60, table->cellTextColour);
    if (notice->NeedsConfirm())
        table->AddColumn("@labeltxt_notice_stat_confim", 60, table->cellTextColour);
    if (!table->InitTable(kStatRowsPerPage, NoticeContentFontSize(), listSize.width))
        return;
    statTable = table;
    table->event.SetHandler(this, event_selector(CNoticeDetail::OnStatTableEvent), nullptr);
    table->SetLayoutOrder(statOrderKey, 2, 0);
    table->setPosition(CCPoint(0, 0));
    FillStatPage(0, false);
    AppendRow(table);
    RelayoutList();
}

void CNoticeDetail::FillStatPage(int page, bool rebuild) {
    if (!statTable || !currentNode)
        return;
    const std::vector<CNoticeStat*>& children = currentNode->children;
    const int count = static_cast<int>(children.size());
    const bool withConfirm = notice->NeedsConfirm();
    // The page's cells start empty.
    statTable->InitTable(kStatRowsPerPage, NoticeContentFontSize(), listSize.width);
    statTable->rowCount = count + 1;
    statTable->currentPage = page;
    int64_t readSum = 0, confirmSum = 0;
    const int first = page * kStatRowsPerPage;
    for (int i = 0; i < count; ++i) {
        CNoticeStat* child = children[static_cast<size_t>(i)];
        readSum += child->readcount;
        confirmSum += child->confirmcount;
        if (i < first || i >= first + kStatRowsPerPage)
            continue;
        const int row = i - first;
        if (child->type == CNoticeStat::kOthers)
            statTable->SetCellText(row, 0, GetRscString("@scorequery_exam_other", ""), kScopeColour);
        else if (child->type == CNoticeStat::kClass && child->id == currentNode->id)
            statTable->SetCellText(row, 0, GetRscString("@notice_all_teacher", ""), kScopeColour);
        else if (child->type <= kLastAreaScope)
            statTable->SetCellText(row, 0,
                                   GetNoticeScopeName(child->id, child->type, nullptr, child->role).c_str(),
                                   kScopeColour);
        else
            statTable->SetCellUserId(row, 0, child->id, child->type != CNoticeStat::kUser, kScopeColour);
        SetCount(statTable, row, 1, child->readcount);
        if (withConfirm)
            SetCount(statTable, row, 2, child->confirmcount);
    }
    const int totalRow = count - first;
    if (totalRow >= 0 && totalRow < kStatRowsPerPage) {
        statTable->SetCellText(totalRow, 0, GetRscString("@labeltxt_teachermng_all", ""),
                               statTable->cellTextColour);
        SetCount(statTable, totalRow, 1, readSum);
        if (withConfirm)
            SetCount(statTable, totalRow, 2, confirmSum);
    }
    if (statBackRow)
        statBackRow->setVisible(currentNode != &root);
    if (!rebuild)
        return;
    statTable->Build();
    RelayoutList();
}

void CNoticeDetail::OpenStatNode(CNoticeStat* node) {
    if (node->children.empty()) {
        RequestScopeStat(node, nullptr);
        return;
    }
    currentNode = node;
    FillStatPage(0, true);
}

// A class, a group, the users addressed directly, or a bureau scope that is the level of its area.
bool CNoticeDetail::IsReaderScope(CNoticeStat* node) {
    if (node->type == CNoticeStat::kClass || node->type == CNoticeStat::kGroup ||
        node->type == CNoticeStat::kOthers)
        return true;
    if (node->type > kLastBureauType)
        return false;
    CAreaInfo* area = GetSessionDataServices().GetArea(node->id);
    if (!area)
        return false;
    if (area->m_nLevel == kProvince || area->m_nLevel == kCity)
        return area->m_nLevel == node->type;
    return area->m_nLevel == kCounty && node->type == CNoticeStat::kCountyBureau;
}

bool CNoticeDetail::OnStatTableEvent(int id, void* p1, void*, void*) {
    if (id == CLCTable::kEventPageChosen) {
        FillStatPage(static_cast<int>(reinterpret_cast<intptr_t>(p1)), true);
        return true;
    }
    if (id != CLCTable::kEventRowTapped || !currentNode)
        return false;
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (row < 0 || row >= static_cast<int>(currentNode->children.size()))
        return true;
    CNoticeStat* tapped = currentNode->children[static_cast<size_t>(row)];
    if (tapped->type == CNoticeStat::kUser)
        return true;
    if (IsReaderScope(tapped)) {
        OpenReaders(tapped);
        return true;
    }
    // An unknown area opens nothing.
    if (tapped->type <= kLastBureauType && !GetSessionDataServices().GetArea(tapped->id))
        return true;
    OpenStatNode(tapped);
    return true;
}

void CNoticeDetail::OpenReaders(CNoticeStat* node) {
    CCScene* scene = CNoticeUserListOld::scene(notice, node);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void CNoticeDetail::OnStatBackTouched(CCNode*, int phase) {
    if (phase != kTouchEnded || !currentNode || !currentNode->parent)
        return;
    currentNode = currentNode->parent;
    FillStatPage(0, true);
}
