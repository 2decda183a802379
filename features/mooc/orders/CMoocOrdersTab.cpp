/*
 * Loads a course's orders one page at a time and turns the latest reply into list rows.
 * ordersState drives it: BuildOrders starts the load for kNotLoaded, an accepted request sets
 * kLoading, and OnOrdersReply ends in kLoaded or kFailed and calls m_changed so that the rows can
 * be built again. Choosing a page resets the state and requests again.
 */
#include "features/mooc/orders/CMoocOrdersTab.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/mooc/detail/vqMoocTableRow.h"
#include "features/mooc/orders/CMoocOrderHeader.h"
#include "features/mooc/orders/CMoocOrderRec.h"
#include "features/mooc/orders/CMoocOrderSummary.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "features/mooc/records/vqMoocSession.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCPageNoBar.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

// A page holds ten; a reply listing more is cut there.
constexpr size_t kMaxRows = CMoocOrdersTab::kPageSize;

// NaN or an infinite sum becomes 0 and so never reaches the summary text.
float SumOf(vqJson* reply) {
    const float sum = reply->getFloat("sum", 0);
    return std::isfinite(sum) ? sum : 0;
}

}  // namespace

CMoocOrdersTab::CMoocOrdersTab(int courseId, std::function<void()> changed)
    : m_courseId(courseId), m_changed(std::move(changed)) {}

CMoocOrdersTab::~CMoocOrdersTab() {
    // The replies are bound to this object, so its open requests have to end with it.
    vqApp::CancelRequestsOf(this);
}

int CMoocOrdersTab::PageCount(int64_t total) {
    if (total <= 0)
        return 0;
    // Rounds up: 10 orders make one page, 11 make two.
    const int64_t pages = (total + kPageSize - 1) / kPageSize;
    return pages > INT_MAX ? INT_MAX : static_cast<int>(pages);
}

bool CMoocOrdersTab::RequestOrders() {
    if (ordersState == kLoading)
        return false;
    pageSize = kPageSize;
    vqHttpParams form;
    form.addInt("app_id", vqMoocSession::CourseAppId());
    form.addInt("_id", m_courseId);
    // pageIndex counts from 0, the request from 1.
    form.addInt("page_index", pageIndex + 1);
    form.addInt("page_size", pageSize);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client ||
        !client->PostForm("/appframework/order", this, httpresponse_selector(CMoocOrdersTab::OnOrdersReply),
                          nullptr, true, &form)) {
        ordersState = kFailed;
        return false;
    }
    // Rows from an earlier page are still listed, so the wait is shown over them; the first load
    // has its state row instead.
    if (orders.size() > 0)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Set only for an accepted post: in this class just OnOrdersReply leaves kLoading, and until
    // then further requests are refused.
    ordersState = kLoading;
    return true;
}

void CMoocOrdersTab::OnOrdersReply(int status, vqHttpResponse* response, void*) {
    ordersTotal = 0;
    ordersSum = 0;
    // Must be read before orders is cleared below, as the old rows are what marks a page change.
    const bool pageChange = orders.size() > 0;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, pageChange, 0);
    GetDialogServices().HideWaitingBox();
    orders.clear();
    if (!reply) {
        ordersState = kFailed;
    } else {
        ordersState = kLoaded;
        const int64_t total = reply->getInt64("total", 0);
        ordersTotal = total < 0 ? 0 : static_cast<int>(std::min<int64_t>(total, INT_MAX));
        ordersSum = SumOf(reply);
        std::vector<vqJsonNode*>* list = reply->getArray("data");
        // A reply without "data" gives an empty loop and counts as loaded with no orders.
        for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
            CMoocOrderInfo* order = CMoocOrderInfo::create();
            // The size is tested first, so entries after the tenth accepted one are not parsed;
            // rejected entries do not use up a place.
            if (orders.size() < kMaxRows && node && node->kind == vqJsonNode::kObject &&
                order->ParseJson(node->getObject()))
                orders.append(order);
        }
    }
    // Comes last, because the rebuild it triggers reads the state, totals and orders set above.
    if (m_changed)
        m_changed();
}

void CMoocOrdersTab::AddPageBar(CListView* list) {
    const int pages = PageCount(ordersTotal);
    if (pages < 2)
        return;
    vqMoocTableRow::AddSeparator(list);
    CLCPageNoBar* bar = CLCPageNoBar::create();
    if (!bar || !bar->Setup(pageIndex, pages, vqMoocTableRow::FontSize(), list->getContentSize().width) ||
        !bar->Build())
        return;
    bar->event.SetHandler(this, event_selector(CMoocOrdersTab::OnPageEvent), nullptr);
    list->AddNode(bar);
}

void CMoocOrdersTab::BuildOrders(CListView* list) {
    const int state = ordersState;
    if (state == kNotLoaded || state == kLoading || state == kFailed ||
        (state == kLoaded && orders.size() == 0)) {
        vqMoocTableRow::AddTextRow(list, state == kFailed   ? "@mooc_st_fail"
                                         : state == kLoaded ? "@mooc_o_empty"
                                                            : "@mooc_st_reading");
        // Only kNotLoaded starts a load. If kFailed did too, each failing reply would lead through
        // m_changed to another request.
        if (state == kNotLoaded)
            RequestOrders();
        return;
    }
    const float width = list->getContentSize().width;
    if (CMoocOrderSummary* summary = CMoocOrderSummary::create()) {
        summary->SetSummary(ordersTotal, ordersSum, width);
        if (summary->Build())
            list->AddNode(summary);
    }
    vqMoocTableRow::AddSeparator(list);
    if (CMoocOrderHeader* header = CMoocOrderHeader::create()) {
        header->SetWidth(width);
        if (header->Build())
            list->AddNode(header);
    }
    for (size_t i = 0; i < orders.size(); ++i) {
        CMoocOrderRec* row = CMoocOrderRec::create();
        row->SetData(orders[i], width, vqMoocTableRow::RowColour(i));
        row->event.SetHandler(this, event_selector(CMoocOrdersTab::OnOrderEvent), nullptr);
        if (row->Build())
            list->AddNode(row);
    }
    AddPageBar(list);
}

bool CMoocOrdersTab::OnPageEvent(int id, void* p1, void*, void*) {
    if (id != CLCPageNoBar::kEventPageChosen)
        return false;
    // The page number is carried in the pointer itself.
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // A page out of range or a tap during a load is consumed without effect: 25 orders accept
    // pages 0 to 2.
    if (page < 0 || page >= PageCount(ordersTotal) || ordersState == kLoading)
        return true;
    pageIndex = page;
    ordersState = kNotLoaded;
    RequestOrders();
    return true;
}

bool CMoocOrdersTab::OnOrderEvent(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    const CMoocOrderInfo* order = static_cast<CMoocOrderRec*>(p1)->GetOrder();
    // A buyer id of 0 or less opens nothing.
    if (order && order->buyer > 0)
        GetPersonInfoServices().OpenPersonInfo(order->buyer);
    return true;
}
