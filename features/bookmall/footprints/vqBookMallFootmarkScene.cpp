/*
 * Builds a paged list in which book rows and day header rows are separate cells that end up in
 * place purely through their layout order numbers. The first onEnter creates the cart and asks for
 * page one, and each accepted reply appends rows, adds missing headers, then sorts and lays out
 * the list. When the list reports that more should be shown, requestPage asks for the page after
 * m_nPages, and that counter also decides which replies still count. Taps on a row use the touched
 * node's tag as the product id.
 */
#include "features/bookmall/footprints/vqBookMallFootmarkScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/common/vqBookMallBookRows.h"
#include "features/bookmall/common/vqBookMallFloatingCart.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int64_t kDay = 86400;

// Going through unsigned types drops the high half without a signed overflow: 4294967297 becomes
// 1.
int Low32(int64_t value) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

// The key is the first second after the day, so it exceeds each time inside that day and sorts
// ahead of it in descending order. For 90000 the day is 1 and the key 172800; for -1 the rounding
// gives day -1 and key 0.
int vqBookMallFootmarkScene::DayKey(int64_t time) {
    // Floor division, so a time before 1970 still lands in its own day.
    const int64_t day = time >= 0 ? time / kDay : -((-time + kDay - 1) / kDay);
    return Low32(day * kDay + kDay);
}

// A negative result puts a first. The main key runs downwards and the second key upwards, so
// swapping either comparison would break the grouping under headers. Cells that are not controls
// compare as equal to everything.
int vqBookMallFootmarkScene::CompareRows(CCNode** a, CCNode** b) {
    const CLCBase* first = CLCBase::AsControl(*a);
    const CLCBase* second = CLCBase::AsControl(*b);
    if (!first || !second)
        return 0;
    if (first->layoutOrder != second->layoutOrder)
        return first->layoutOrder > second->layoutOrder ? -1 : 1;
    if (first->layoutSubOrder != second->layoutSubOrder)
        return first->layoutSubOrder < second->layoutSubOrder ? -1 : 1;
    return 0;
}

// Gives back the reference retained in the first onEnter; the pointer is still null if the scene
// was never entered.
vqBookMallFootmarkScene::~vqBookMallFootmarkScene() {
    CC_SAFE_RELEASE(m_pCart);
}

bool vqBookMallFootmarkScene::init() {
    pageAppId = vqBookMallTrolleyScene::kAppId;
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

// Returning false makes init fail, so the other methods can use m_pList without checking it.
bool vqBookMallFootmarkScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    CLCBase* head = root->FindByName("df");
    auto* back = head ? FindChildAs<CLCButton>(head, "Button_3") : nullptr;
    const bool templates = m_layout.Take(root);
    if (!list || !list->listView || !back || !templates)
        return false;
    // Parts of the shared layout that this page does not show; a name absent from the layout is
    // skipped.
    for (const char* hidden : {"Panel_69_0", "Panel_69_0_0", "Panel_39", "Panel_20", "Panel_27", "Panel_108", "kong",
                               "Panel_133_0", "Panel_133"})
        if (CLCBase* part = root->FindByName(hidden))
            part->setVisible(false);
    back->event.SetHandler(this, event_selector(vqBookMallFootmarkScene::OnBack), nullptr);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    m_pList->EnableShowNext(true);
    list->event.SetHandler(this, event_selector(vqBookMallFootmarkScene::OnListEvent), nullptr);
    m_fPriceGap = vqBookMallBookRows::PriceGap(m_layout.row);
    return true;
}

CLCBase* vqBookMallFootmarkScene::cartButton() const {
    return m_pCart ? m_pCart->button() : nullptr;
}

// Runs again when a scene pushed from here is popped. The flag keeps the list and its pages from
// being loaded twice, so a return only refreshes the cart count, and only if books are listed.
void vqBookMallFootmarkScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered) {
        if (m_pCart && !m_products.empty())
            m_pCart->requestCount();
        return;
    }
    m_bEntered = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_6", GetRscString("@bookmall_my_footmark"));
    m_pCart = vqBookMallFloatingCart::Create(root, m_layout.cartTemplate, "Image_45");
    CC_SAFE_RETAIN(m_pCart);
    requestPage();
}

void vqBookMallFootmarkScene::requestPage() {
    m_pList->StopBounce();
    // The page number travels as the user data, since m_nPages moves on only when a reply with
    // data is accepted. A request that fails can therefore be repeated for the same page.
    const int page = m_nPages + 1;
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetFootPrint?" + vqBookMallRequests::Query("pageSize", kPageSize) +
                                                         "&" + vqBookMallRequests::Query("pageIndex", page)),
                            this, httpresponse_selector(vqBookMallFootmarkScene::OnPageReply),
                            reinterpret_cast<void*>(static_cast<intptr_t>(page)));
}

void vqBookMallFootmarkScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // Drops a second answer to the same page. If page 3 was asked for twice, the first reply
    // raises m_nPages to 3, and the other then fails the test 3 against 4.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nPages + 1)
        return;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A short page is the last one: 4 entries of 6 end the paging. With exactly 6 books in total,
    // page 2 is still requested and its empty array ends it. A null reply leaves paging on.
    if (reply && (data == nullptr || data->size() < static_cast<size_t>(kPageSize))) {
        m_bPaging = false;
        m_pList->EnableShowNext(false);
    }
    if (data == nullptr) {
        if (m_nPages == 0)
            showEmptyRow();
        return;
    }
    ++m_nPages;
    for (vqJsonNode* node : *data) {
        vqJson* element = node ? node->getObject() : nullptr;
        vqBookMallProductInfo book;
        // The element is dereferenced further down only after ReadListed has accepted it.
        if (m_products.size() >= kMaxBooks || !vqBookMallBookRows::ReadListed(element, &book))
            continue;
        // A book already listed from this or an earlier page keeps its first row.
        if (std::any_of(m_products.begin(), m_products.end(),
                        [&](const vqBookMallProductInfo& listed) { return listed.Id == book.Id; }))
            continue;
        m_products.push_back(book);
        const int64_t seen = vq_parse_date_time(element->getString("UpdateDate", ""));
        addBookRow(book, seen);
        addDayHeader(seen);
    }
    // New rows and headers are appended in arrival order, so sorting has to come before the
    // layout.
    m_pList->SortCells(CompareRows);
    m_pList->Relayout(0);
    // Later pages stop here, which leaves the user's scroll position alone.
    if (m_nPages != 1)
        return;
    if (m_products.empty()) {
        showEmptyRow();
        return;
    }
    if (m_pCart)
        m_pCart->requestCount();
    m_pList->ScrollToBeginning(false);
}

void vqBookMallFootmarkScene::addBookRow(const vqBookMallProductInfo& book, int64_t seen) {
    CLCBase* row = vqBookMallBookRows::Make(m_layout.row, book, m_fPriceGap);
    if (row == nullptr)
        return;
    // Books seen in the same second fall back to ascending id. No tag is set here, so both touch
    // handlers rely on the one the row came with.
    row->SetLayoutOrder(Low32(seen), book.Id, 0);
    if (CLCBase* content = row->FindByName("Panel_29"))
        row->AddTouchNode(content, this, touchnode_selector(vqBookMallFootmarkScene::OnRowTouch), false);
    if (CLCBase* add = row->FindByName("Button_125"))
        row->AddTouchNode(add, this, touchnode_selector(vqBookMallFootmarkScene::OnAddTouch), true);
    m_pList->AddNode(row);
}

void vqBookMallFootmarkScene::addDayHeader(int64_t seen) {
    const int key = DayKey(seen);
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(m_pList->GetNodeAt(i));
        // Looking for the label as well as the two keys tells a header from a book row that
        // happens to carry the same numbers.
        if (row && row->layoutOrder == key && row->layoutSubOrder == 0 && row->FindByName("Label_154"))
            return;
    }
    // Headers and the notice for an empty list are clones of one template and differ in text and
    // height.
    CLCBase* header = CLCBase::Clone(m_layout.emptyRow);
    if (header == nullptr)
        return;
    header->setVisible(true);
    SetChildText(header, "Label_154", vqBookMallFootmarkDayText(seen, vq_now()));
    header->SetLayoutOrder(key, 0, 0);
    m_pList->AddNode(header);
}

void vqBookMallFootmarkScene::showEmptyRow() {
    if (m_pCart)
        m_pCart->hide();
    CLCBase* row = CLCBase::Clone(m_layout.emptyRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    // A template 40 high gives a row of 160.
    row->setContentSize(CCSize(row->getContentSize().width, row->getContentSize().height * kEmptyRowScale));
    SetChildText(row, "Label_154", GetRscString("@bookmall_footmark_empty"));
    m_pList->AddNode(row);
    m_pList->Relayout(0);
}

bool vqBookMallFootmarkScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqBookMallFootmarkScene::OnListEvent(int id, void*, void*, void*) {
    // The flag is tested here too, so no page is requested after the last one has arrived.
    if (id == CListView::kShowNext && m_bPaging)
        requestPage();
    return true;
}

void vqBookMallFootmarkScene::OnRowTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}

void vqBookMallFootmarkScene::OnAddTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node && m_pCart)
        m_pCart->add(node->getTag());
}
