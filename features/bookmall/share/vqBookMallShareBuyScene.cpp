/*
 * Shows one list page in two modes, chosen by the factory that makes it. The landing mode starts
 * with bare ids: the first onEnter() sends one request per book, and each good reply completes its
 * record in m_books and adds a row. The goods mode gets complete records, adds its rows at once
 * and reads the copies through m_pItems. Both modes build rows in addProductRow() from a template
 * that init() takes out of the layout. In landing mode a tap on a row opens the book's detail, and
 * a tap on the bar replaces the page with the mall.
 */
#include "features/bookmall/share/vqBookMallShareBuyScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

// Parts of the layout that neither mode shows; init() removes those it finds and accepts that some
// are absent.
constexpr const char* kUnused[] = {"Image_124", "Panel_30_0", "Panel_71", "Panel_76"};

// The leading decimal number of a piece, as atoi reads it, kept within int.
int LeadingNumber(const std::string& piece) {
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+'))
        negative = piece[i++] == '-';
    // The loop stops as soon as the value passes INT32_MAX, so the largest step is 2147483647 * 10
    // + 9, which fits long long. A number out of range gives 0, not a clamped value; this includes
    // -2147483648, because the magnitude is tested before the sign is applied.
    long long value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9' && value <= INT32_MAX; ++i)
        value = value * 10 + (piece[i] - '0');
    if (value > INT32_MAX)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::vector<int> vqBookMallSplitBookIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // "12_x_7_" gives 12, 0 and 7: after the last "_" start equals the size, 7, and the loop ends
    // without an empty piece. "12__7" also gives a 0 in the middle, and an empty text gives no
    // ids.
    while (start < text.size() && ids.size() < vqBookMallShareBuyScene::kMaxSharedBooks) {
        const size_t stop = text.find('_', start);
        ids.push_back(LeadingNumber(text.substr(start, stop == std::string::npos ? std::string::npos : stop - start)));
        if (stop == std::string::npos)
            break;
        start = stop + 1;
    }
    return ids;
}

CCScene* vqBookMallShareBuyScene::sceneForLanding(const std::vector<int>& bookIds) {
    if (bookIds.empty())
        return nullptr;
    vqBookMallShareBuyScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    // The records hold nothing but the id until their replies arrive. The limit is applied here
    // too, since a caller may pass a longer list, and it bounds the number of requests at 50.
    for (size_t i = 0; i < bookIds.size() && i < kMaxSharedBooks; ++i) {
        vqBookMallProductInfo book;
        book.Id = bookIds[i];
        screen->m_books.push_back(book);
    }
    return SceneHolding(screen);
}

CCScene* vqBookMallShareBuyScene::sceneForGoodsList(const std::vector<vqBookMallProductInfo>& books,
                                                    const std::vector<vqBookMallOrderPair>* items) {
    vqBookMallShareBuyScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_bGoodsList = true;
    screen->m_books = books;
    // The pointer is borrowed, not copied or owned: the pairs must stay alive as long as this page
    // can call countOf(). Null is allowed and makes each count 0.
    screen->m_pItems = items;
    return SceneHolding(screen);
}

// The three templates hang in no parent and are owned here. After a failed init() some may be
// null, which the macro skips. m_pBar stays in the layout's tree and is not released.
vqBookMallShareBuyScene::~vqBookMallShareBuyScene() {
    for (CLCBase* kept : {m_pRow, m_pHeader, m_pGap})
        CC_SAFE_RELEASE(kept);
}

bool vqBookMallShareBuyScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    // The templates are assigned to members before any check, so the destructor releases those
    // that were found even when init() fails. They are also taken before RemoveAllCells() empties
    // the list.
    m_pRow = CLCBase::TakeTemplate(root, "Panel_30_0_0");
    m_pHeader = CLCBase::TakeTemplate(root, "Panel_36");
    m_pGap = CLCBase::TakeTemplate(root, "Panel_127");
    m_pBar = root->FindByName("Panel_41");
    if (!list || !list->listView || !back || !m_pRow || !m_pHeader || !m_pGap || !m_pBar)
        return false;
    for (const char* unused : kUnused)
        if (CLCBase* part = root->FindByName(unused))
            part->removeFromParent();
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallShareBuyScene::OnBack), nullptr);
    if (CLCBase* header = root->FindByName("Panel_133"))
        header->setVisible(false);
    return true;
}

void vqBookMallShareBuyScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter() runs again on return from a book's detail. Without the flag the rows would be
    // added twice, the requests sent again and the list shortened by the bar's height once more.
    if (m_bEntered)
        return;
    m_bEntered = true;
    showList();
    if (!m_bGoodsList)
        requestProducts();
}

void vqBookMallShareBuyScene::showList() {
    auto* root = static_cast<CLCBase*>(rootControl);
    if (m_bGoodsList) {
        m_pBar->setVisible(false);
        if (CLCBase* header = root->FindByName("Panel_133")) {
            header->setVisible(true);
            if (CLCBase* caption = header->FindByName("Label_134"))
                caption->setVisible(false);
            std::string count;
            FormatRscString(&count, "@bookmall_total_count", static_cast<int>(m_books.size()));
            SetChildText(header, "Label_134_0", count);
        }
        SetChildText(root, "Label_6", GetRscString("@bookmall_book_list"));
        for (const vqBookMallProductInfo& book : m_books)
            addProductRow(book);
        return;
    }
    SetChildText(root, "Label_6", GetRscString("@bookmall_good_book_share"));
    m_pBar->setVisible(true);
    root->AddTouchNode(m_pBar, this, touchnode_selector(vqBookMallShareBuyScene::OnTouch), false);
    // The bar into the mall lies under the list.
    const float bar = m_pBar->getContentSize().height;
    // The list gives up the bar's height and moves up by it: with a height of 900 and a bar of 100
    // it becomes 800 high at y 100.
    m_pList->setContentSize(CCSize(m_pList->getContentSize().width, m_pList->getContentSize().height - bar));
    m_pList->setPositionY(bar);
    for (CLCBase* source : {m_pHeader, m_pGap})
        if (CLCBase* cell = CLCBase::Clone(source)) {
            cell->setVisible(true);
            m_pList->AddNode(cell);
        }
    m_pList->Relayout(0);
}

void vqBookMallShareBuyScene::requestProducts() {
    // The index travels as user data and comes back in onProductReply(), so m_books must keep its
    // order and size while requests are under way.
    for (size_t i = 0; i < m_books.size(); ++i)
        vqBookMallRequests::Get(
            vqBookMallRequests::MallPath("GetProductInfo?" + vqBookMallRequests::Query("productId", m_books[i].Id)),
            this, httpresponse_selector(vqBookMallShareBuyScene::onProductReply),
            reinterpret_cast<void*>(static_cast<intptr_t>(i)));
}

void vqBookMallShareBuyScene::onProductReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* product = reply ? reply->getObjectPath("data", "ProductBaseInfo", false) : nullptr;
    // Each reply fills the record of the request it answers, so a book named twice gets two rows.
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (product == nullptr || index >= m_books.size())
        return;
    // The requested id is put back after parsing, whatever the reply holds, because the row's tag
    // and its button open the detail by this id. Rows follow the order in which replies arrive,
    // not that of the link; a book whose reply fails gets no row.
    const int id = m_books[index].Id;
    m_books[index].parse(product);
    m_books[index].Id = id;
    addProductRow(m_books[index]);
}

void vqBookMallShareBuyScene::addProductRow(const vqBookMallProductInfo& book) {
    CLCBase* row = CLCBase::Clone(m_pRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    // The tag carries the book id to OnTouch(), which receives only the touched node.
    row->setTag(book.Id);
    vqBookMallCells::ShowCover(row->FindByName("Image_31"), book);
    if (auto* name = FindChildAs<CLCText>(row, "Label_34_0"))
        name->SetOverflowEllipsis(true, "..");
    SetChildText(row, "Label_34_0", book.ProductName);
    SetChildText(row, "Label_34_2", vqBookMallPriceText(book.RealPrice));
    auto* open = FindChildAs<CLCButton>(row, "Button_35");
    if (m_bGoodsList) {
        if (open)
            open->setVisible(false);
        std::string copies;
        FormatRscString(&copies, "@bookmall_book_count", countOf(book.Id));
        SetChildText(row, "Label_34_1", copies);
    } else {
        if (open)
            open->event.SetHandler(this, event_selector(vqBookMallShareBuyScene::OnOpenBook),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(book.Id)));
        if (CLCBase* copies = row->FindByName("Label_34_1"))
            copies->setVisible(false);
        // The whole row opens the detail as the button does; in the goods list neither is active.
        row->AddTouchNode(row, this, touchnode_selector(vqBookMallShareBuyScene::OnTouch), false);
    }
    m_pList->AddNode(row);
    // Rows come one by one with the replies, so the list is laid out after each and returned to
    // its top.
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

int vqBookMallShareBuyScene::countOf(int productId) const {
    if (m_pItems == nullptr)
        return 0;
    // The first matching pair wins. With the pairs (7, 2) and (9, 1), book 9 gives 1 and book 8
    // gives 0.
    for (const auto& [id, copies] : *m_pItems)
        if (id == productId)
            return copies;
    return 0;
}

void vqBookMallShareBuyScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallShareBuyScene::OnBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallShareBuyScene::OnOpenBook(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(static_cast<int>(reinterpret_cast<intptr_t>(userData))),
                                        GetRscString("@bookmall_title"));
    return true;
}

void vqBookMallShareBuyScene::OnTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    // The bar and the rows share this handler; any node other than the bar is a row whose tag is a
    // book id.
    if (node != m_pBar) {
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
        return;
    }
    // The sharing user goes with the user into the mall.
    const int sharer = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(vqBookMallTabHost::kShareUserParam)));
    // A sharer of 0 means none and is passed as null. The home page replaces this one, so going
    // back from the mall does not return here; if it cannot be made, this page stays.
    CCScene* home = vqBookMallHomeScene::sceneForTab(sharer ? &sharer : nullptr);
    if (home)
        CCDirector::sharedDirector()->replaceScene(home);
}
