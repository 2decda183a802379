/*
 * Shows the books of one mall channel in a list that grows page by page, as two-column grid rows
 * or, for a limited-time channel, as single rows with a countdown. The parameters must be set
 * between creation, which binds the layout, and the first onEnter, which shows the title and asks
 * for the first page. Binding takes the header and row templates out of the layout; rows are
 * clones of them, and the templates are held until destruction. The list's "show next" event
 * requests a page, and its reply appends the books and moves the page count on. Tapping a book
 * opens its detail scene.
 */
#include "features/bookmall/channel/vqBookMallChannelScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kRightCellZ = 10;
constexpr const char* kEllipsis = "..";
constexpr vqBookMallCells::CountdownLabels kRowCountdown = {"Label_41_1", "Label_41_1_4", "Label_41_1_3",
                                                            "Label_41_1_2"};

// The gap between the selling price and the list price as the layout places them.
float PriceGap(CLCBase* cell, const char* price, const char* listPrice) {
    CLCBase* left = cell ? cell->FindByName(price) : nullptr;
    CLCBase* right = cell ? cell->FindByName(listPrice) : nullptr;
    // Takes x as the left edge: a price at 20 that is 50 wide and a list price at 80 give 10. If
    // either label is missing the gap is 0.
    return left && right ? right->getPositionX() - left->getPositionX() - left->getContentSize().width : 0;
}

void CutName(CLCBase* cell, const char* label) {
    if (auto* name = FindChildAs<CLCText>(cell, label))
        name->SetOverflowEllipsis(true, kEllipsis);
}

void DrawCountdown(const vqBookMallChannelScene::Countdown& countdown) {
    // Start and end are in seconds, as tick adds one to the current time each second; the
    // difference is zero or negative once the end has passed.
    vqBookMallCells::ShowCountdown(countdown.row, countdown.end - countdown.now, kRowCountdown);
}

}  // namespace

CCScene* vqBookMallChannelScene::scene(const std::string& name, bool limitedTime, int channelId) {
    vqBookMallChannelScene* channel = create();
    if (channel == nullptr)
        return nullptr;
    channel->setParams(limitedTime, channelId, name);
    return SceneHolding(channel);
}

vqBookMallChannelScene::~vqBookMallChannelScene() {
    // These three were taken out of the layout and are owned here. They may be null when binding
    // failed halfway. m_pGridCell is a child of m_pGridRow and goes with it.
    for (CLCBase* kept : {m_pHeader, m_pLimitedRow, m_pGridRow})
        if (kept)
            kept->release();
}

void vqBookMallChannelScene::setParams(bool limitedTime, int channelId, const std::string& name) {
    m_bLimitedTime = limitedTime;
    m_nChannelId = channelId;
    m_name = name;
}

bool vqBookMallChannelScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallChannelScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    m_pHeader = CLCBase::TakeOut(root->FindByName("Panel_127"));
    m_pLimitedRow = CLCBase::TakeOut(root->FindByName("Panel_30_0"));
    m_pGridRow = CLCBase::TakeOut(root->FindByName("Panel_71"));
    m_pGridCell = m_pGridRow ? m_pGridRow->FindByName("Panel_38") : nullptr;
    if (!list || !list->listView || !back || !m_pHeader || !m_pLimitedRow || !m_pGridCell)
        return false;
    // Taken out and released at once, since nothing clones these parts.
    for (const char* unused : {"Image_124", "Panel_76", "Panel_30_0_0", "Panel_36"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    for (const char* hidden : {"Panel_133", "Panel_41"})
        if (CLCBase* part = root->FindByName(hidden))
            part->setVisible(false);
    back->event.SetHandler(this, event_selector(vqBookMallChannelScene::OnBack), nullptr);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    list->event.SetHandler(this, event_selector(vqBookMallChannelScene::OnListEvent), nullptr);
    m_pList->EnableShowNext(true);
    m_fCellX = m_pGridCell->getPositionX();
    m_fCellY = m_pGridCell->getPositionY();
    // Measured on the untouched templates, before real prices change the width of the labels.
    m_fGridPriceGap = PriceGap(m_pGridRow, "Label_44_0", "Label_44");
    m_fLimitedPriceGap = PriceGap(m_pLimitedRow, "Label_34_2", "Label_34");
    return true;
}

void vqBookMallChannelScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when a scene pushed on top is popped; without this flag the header and a
    // page request would be repeated.
    if (m_bEntered)
        return;
    m_bEntered = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_6", m_name);
    if (CLCBase* header = CLCBase::Clone(m_pHeader)) {
        header->setVisible(true);
        m_pList->AddNode(header);
    }
    const float rowWidth = m_pGridRow->getContentSize().width;
    // The left margin is mirrored on the right and the rest lies between the two cells: a row 640
    // wide with cells 290 wide at x 20 leaves a gap of 20.
    m_fCellGap = rowWidth - 2 * m_fCellX - 2 * m_pGridCell->getContentSize().width;
    requestPage();
}

bool vqBookMallChannelScene::requestPage() {
    // m_nPages counts the pages taken so far and moves only in OnPageReply, so after a failure the
    // same page is asked for again. The page number travels as user data for the reply to compare.
    const int page = m_nPages + 1;
    const int size = m_bLimitedTime ? kLimitedPageSize : kGridPageSize;
    return vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("GetChannelProduct?" + vqBookMallRequests::Query("channelId", m_nChannelId) +
                                     "&" + vqBookMallRequests::Query("pageSize", size) + "&" +
                                     vqBookMallRequests::Query("pageIndex", page)),
        this, httpresponse_selector(vqBookMallChannelScene::OnPageReply),
        reinterpret_cast<void*>(static_cast<intptr_t>(page)));
}

void vqBookMallChannelScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    // A page asked twice (two "ShowNext" before its reply) is taken once.
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr || page != m_nPages + 1)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A page with fewer than kFullPage books, or without data, is taken as the last and ends the
    // paging.
    setPaging(data && data->size() >= kFullPage);
    if (data) {
        for (size_t i = 0; i < data->size() && m_books.size() < kMaxBooks; ++i) {
            vqBookMallProductInfo book;
            book.parse((*data)[i] ? (*data)[i]->getObject() : nullptr);
            m_books.push_back(book);
            // The index runs on across pages and relies on m_nPages not yet counting this page:
            // the first book of the second page gets kGridPageSize.
            showBook(book, static_cast<int>(i) + kGridPageSize * m_nPages);
        }
    }
    ++m_nPages;
    m_pList->Relayout(0);
    // The rest is for the first page only: one timer is enough for all rows, and later pages must
    // not throw the reader back to the top.
    if (m_nPages != 1)
        return;
    if (m_bLimitedTime)
        schedule(schedule_selector(vqBookMallChannelScene::tick), 1.0f);
    m_pList->ScrollToBeginning(false);
}

void vqBookMallChannelScene::setPaging(bool on) {
    m_bPaging = on;
    m_pList->EnableShowNext(on);
}

void vqBookMallChannelScene::showBook(const vqBookMallProductInfo& book, int index) {
    if (m_bLimitedTime)
        addLimitedRow(book);
    else
        addGridCell(book, index);
}

void vqBookMallChannelScene::addGridCell(const vqBookMallProductInfo& book, int index) {
    CLCBase* cell = nullptr;
    // Sub-order 1 marks a row with only its left cell filled, 2 a full one. Books 0 and 1 share
    // row 0, books 2 and 3 row 1. m_pFillingRow outlives a page, so a half-filled row is completed
    // by the next page's first book.
    if (m_pFillingRow && m_pFillingRow->layoutSubOrder == 1) {
        cell = CLCBase::Clone(m_pGridCell);
        if (cell == nullptr)
            return;
        cell->setPosition(CCPoint(m_fCellX + m_pGridCell->getContentSize().width + m_fCellGap, m_fCellY));
        cell->name = "book_2";
        m_pFillingRow->addChild(cell, kRightCellZ);
        m_pFillingRow->SetLayoutOrder(index / 2, 2, 0);
    } else {
        CLCBase* row = CLCBase::Clone(m_pGridRow);
        cell = row ? row->FindByName("Panel_38") : nullptr;
        if (cell == nullptr)
            return;
        cell->name = "book_1";
        row->setVisible(true);
        row->SetLayoutOrder(index / 2, 1, 0);
        m_pFillingRow = row;
        m_pList->AddNode(row);
    }
    cell->setVisible(true);
    // OnBookTouch reads the book's id back from this tag.
    cell->setTag(book.Id);
    CutName(cell, "Label_43");
    vqBookMallCells::ShowBook(cell, book, m_fGridPriceGap);
    m_pFillingRow->AddTouchNode(cell, this, touchnode_selector(vqBookMallChannelScene::OnBookTouch), false);
}

void vqBookMallChannelScene::addLimitedRow(const vqBookMallProductInfo& book) {
    CLCBase* row = CLCBase::Clone(m_pLimitedRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    row->setTag(book.Id);
    vqBookMallCells::ShowCover(row->FindByName("Image_31"), book);
    CutName(row, "Label_34_0");
    SetChildText(row, "Label_34_0", book.ProductName);
    vqBookMallCells::ShowPrices(row->FindByName("Label_34_2"), book.RealPrice, row->FindByName("Label_34"),
                                book.OriginalPrice, row->FindByName("Panel_39"), m_fLimitedPriceGap);
    std::string bought;
    FormatRscString(&bought, "@bookmall_already_buy_people", book.Sales);
    SetChildText(row, "Label_34_1", bought);
    // tick keeps drawing into this row, so a row must stay in the list as long as its entry is in
    // m_countdowns.
    const Countdown countdown{row, book.Id, book.NowDate, book.EndDate};
    DrawCountdown(countdown);
    m_countdowns.push_back(countdown);
    // Type 1 has no countdown, and type 0 has none once its end is reached: now 100 and end 160
    // keep it, now 160 drops it. Other types keep it whatever the dates. This is decided once,
    // when the row is built.
    const bool noCountdown = book.Type == 1 || (book.Type == 0 && book.NowDate >= book.EndDate);
    for (const char* part : noCountdown ? std::vector<const char*>{"Panel_40"}
                                        : std::vector<const char*>{"Panel_68", "Label_41_0"})
        if (CLCBase* hidden = row->FindByName(part))
            hidden->setVisible(false);
    // The button carries the id as user data, while a tap on the row itself uses the row's tag;
    // both lead to the same detail scene.
    if (auto* buy = FindChildAs<CLCButton>(row, "Button_125"))
        buy->event.SetHandler(this, event_selector(vqBookMallChannelScene::OnBuy),
                              reinterpret_cast<void*>(static_cast<intptr_t>(book.Id)));
    row->AddTouchNode(row, this, touchnode_selector(vqBookMallChannelScene::OnBookTouch), false);
    m_pList->AddNode(row);
}

void vqBookMallChannelScene::tick(float) {
    for (Countdown& countdown : m_countdowns) {
        // Time runs on from the NowDate of the reply and not from the device's clock, so a wrongly
        // set device doesn't change the time left.
        ++countdown.now;
        DrawCountdown(countdown);
    }
}

bool vqBookMallChannelScene::OnListEvent(int id, void*, void*, void*) {
    // Two of these events before a reply ask for the same page twice; OnPageReply drops the second
    // answer.
    if (id == CListView::kShowNext)
        requestPage();
    return true;
}

bool vqBookMallChannelScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqBookMallChannelScene::OnBuy(int id, void*, void*, void* userData) {
    if (id == CLCButton::kEventClicked)
        vqAppEntryFactories::PushOrTell(
            vqBookMallDetailScene2::scene(static_cast<int>(reinterpret_cast<intptr_t>(userData))),
            GetRscString("@bookmall_title"));
    return true;
}

void vqBookMallChannelScene::OnBookTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}
