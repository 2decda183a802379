/*
 * Shows the books that match a keyword as a paged list with sort tabs and a floating cart button.
 * The scene gets its keyword first, binds the layout in init and does its real setup on the first
 * onEnter, which asks for page 1. Replies add rows, and the list's own event asks for the next
 * page until a short page ends it. Choosing another sort starts a new load, whose number travels
 * with each request so that late replies of an older load are dropped.
 */
#include "features/bookmall/search/vqBookMallSearchResultScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/common/vqBookMallBookRows.h"
#include "features/bookmall/common/vqBookMallFloatingCart.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "features/bookmall/search/vqBookMallSearchScene.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// The tab at index i stands for sort mode i + 1, so this order has to match the sort constants.
constexpr const char* kTabs[] = {"Panel_59", "Panel_59_0", "Panel_59_0_1", "Panel_59_0_1_0"};
// Each tab's underline has its own name in the layout; setUpTabs renames them to kUnderline so
// that showTab can look up a single name.
constexpr const char* kUnderlines[] = {"Panel_61", "Panel_61_0", "Panel_61_0_1", "Panel_61_0_1_2"};
constexpr const char* kUnderline = "Panel_61";

// A page request carries its load and its page.
void* PageData(int load, int page) {
    // The page takes the low 20 bits and must stay below 1048576. Load 3 and page 2 give 3145730,
    // from which LoadOf reads 3 and PageOf reads 2. Nothing is allocated, so nothing has to be
    // freed when a reply never comes.
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) << 20) | page);
}
int LoadOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data) >> 20);
}
int PageOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data) & ((1 << 20) - 1));
}

ccColor3B ColorOf(CLCBase* tab) {
    auto* label = tab ? FindChildAs<CLCText>(tab, "Label_60") : nullptr;
    return label ? label->textColor : ccColor3B{0, 0, 0};
}

void HideAll(CLCBase* root, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (CLCBase* part = root ? root->FindByName(name) : nullptr)
            part->setVisible(false);
}

}  // namespace

CCScene* vqBookMallSearchResultScene::scene(const std::string& keyword) {
    vqBookMallSearchResultScene* results = create();
    if (results == nullptr)
        return nullptr;
    // The keyword must be set before the scene is entered, since onEnter shows it and puts it in
    // the first request.
    results->m_keyword = keyword;
    return SceneHolding(results);
}

std::string vqBookMallSearchResultScene::PagePath(const std::string& keyword, int sort, int priceOrder, int page) {
    using vqBookMallRequests::Query;
    std::string rest = "SearchProductInfo?" + Query("keyWord", keyword) + "&";
    // Two kinds of query: default and new differ by "type" (0 or 1), the others by "orderType",
    // where price is 1 and carries priceOrder as "order". Price with order 1 gives
    // "orderType=1&order=1".
    if (sort == kByDefault || sort == kByNew)
        rest += Query("type", sort == kByNew ? 1 : 0);
    else
        rest += Query("orderType", sort == kByPrice ? 1 : 0) + "&" + Query("order", sort == kByPrice ? priceOrder : 0);
    return vqBookMallRequests::MallPath(rest + "&" + Query("pageSize", kPageSize) + "&" + Query("pageIndex", page));
}

vqBookMallSearchResultScene::~vqBookMallSearchResultScene() {
    // Gives back the reference taken in makeCartButton.
    CC_SAFE_RELEASE(m_pCart);
}

bool vqBookMallSearchResultScene::init() {
    pageAppId = vqBookMallTrolleyScene::kAppId;
    // The steps stop at the first failure, and bindLayout relies on the root control that the
    // layout load provides.
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallSearchResultScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    auto* back = root->FindByName("df") ? FindChildAs<CLCButton>(root->FindByName("df"), "Button_3") : nullptr;
    auto* newSearch = FindChildAs<CLCButton>(root, "Button_40");
    m_pSortBar = root->FindByName("Panel_108");
    const bool templates = m_layout.Take(root);
    m_pPriceBox = m_pSortBar ? FindChildAs<CLCCheckButton>(m_pSortBar, "CheckBox_63") : nullptr;
    // Later methods use the list, the sort bar and the price box without checking them, so a
    // layout that lacks one must fail here.
    if (!list || !list->listView || !back || !newSearch || !m_pSortBar || !templates || !m_pPriceBox)
        return false;
    // Panel_108 is the sort bar; it stays hidden until a reply brings a data array.
    HideAll(root, {"Panel_69_0", "Panel_69_0_0", "Panel_133_0", "Panel_133", "Panel_20", "Panel_27",
                   "kong", "Panel_108"});
    back->event.SetHandler(this, event_selector(vqBookMallSearchResultScene::OnBack), nullptr);
    newSearch->event.SetHandler(this, event_selector(vqBookMallSearchResultScene::OnNewSearch), nullptr);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    // Lets the list raise kShowNext, which OnListEvent turns into the request for the next page.
    m_pList->EnableShowNext(true);
    list->event.SetHandler(this, event_selector(vqBookMallSearchResultScene::OnListEvent), nullptr);
    m_fPriceGap = vqBookMallBookRows::PriceGap(m_layout.row);
    return true;
}

void vqBookMallSearchResultScene::onEnter() {
    CEasyScene::onEnter();
    // Coming back from a scene pushed on top enters again. The list is kept and just the cart
    // count is renewed; running the setup twice would add the tabs and their touch nodes a second
    // time.
    if (m_bEntered) {
        if (m_pCart)
            m_pCart->requestCount();
        return;
    }
    m_bEntered = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_6", GetRscString("@picker_placeholder"));
    SetChildText(root, "Label_399", m_keyword);
    placeList();
    // Must come before requestPage, because it chooses the sort that the first request asks for.
    setUpTabs();
    makeCartButton();
    requestPage();
}

void vqBookMallSearchResultScene::placeList() {
    auto* root = static_cast<CLCBase*>(rootControl);
    // The list gets the height the three bars leave: 1136 less 40, 88 and 80 is 928. A bar that is
    // not found takes nothing off.
    float height = root->getContentSize().height;
    for (const char* bar : {"Image_1", "Panel_39", "Panel_108"})
        if (CLCBase* part = root->FindByName(bar))
            height -= part->getContentSize().height;
    auto* list = FindChildAs<CLCListView>(root, "lb");
    list->setPositionY(0);
    list->SetViewSize(CCSize(list->getContentSize().width, std::max(0.0f, height)));
}

void vqBookMallSearchResultScene::setUpTabs() {
    // The layout's first tab is drawn as selected and its second as normal. Both colours must be
    // read before the loop, where showTab recolours the tabs.
    m_selectedColor = ColorOf(m_pSortBar->FindByName(kTabs[0]));
    m_normalColor = ColorOf(m_pSortBar->FindByName(kTabs[1]));
    // An empty keyword lists all books with four tabs. A real keyword hides the first two and
    // starts with kBySales.
    const bool all = m_keyword.empty();
    m_nSort = all ? kByDefault : kBySales;
    const float barWidth = m_pSortBar->getContentSize().width;
    for (int i = 0; i < 4; ++i) {
        CLCBase* tab = m_pSortBar->FindByName(kTabs[i]);
        if (tab == nullptr)
            continue;
        if (CLCBase* underline = tab->FindByName(kUnderlines[i]))
            underline->name = kUnderline;
        if (!all && i < 2) {
            tab->setVisible(false);
            continue;
        }
        // Centres the two remaining tabs on one and three quarters of the bar: with a bar of 640
        // and tabs of 160 they go to 80 and 400.
        if (!all)
            tab->setPositionX(barWidth * (i == 2 ? 0.25f : 0.75f) - tab->getContentSize().width / 2);
        // The layout order stores the tab's sort mode for chooseTab. This must precede showTab,
        // which sets the sub-order as the mark of the selected tab.
        tab->SetLayoutOrder(i + 1, 0, 0);
        m_tabs.push_back(tab);
        showTab(tab, i + 1 == m_nSort);
        m_pSortBar->AddTouchNode(tab, this, touchnode_selector(vqBookMallSearchResultScene::OnTabTouch), false);
    }
    // The box does not follow taps by itself; chooseTab sets it from m_nPriceOrder, checked for 1.
    m_pPriceBox->manualCheck = true;
    m_pPriceBox->SetChecked(true);
    m_pPriceBox->UpdateState();
}

void vqBookMallSearchResultScene::showTab(CLCBase* tab, bool selected) {
    // chooseTab reads this mark to ignore a tap on the tab already selected.
    tab->layoutSubOrder = selected ? 1 : 0;
    if (CLCBase* underline = tab->FindByName(kUnderline))
        underline->setVisible(selected);
    if (auto* label = FindChildAs<CLCText>(tab, "Label_60"))
        label->SetTextColor(selected ? m_selectedColor : m_normalColor);
}

void vqBookMallSearchResultScene::makeCartButton() {
    m_pCart = vqBookMallFloatingCart::Create(static_cast<CLCBase*>(rootControl), m_layout.cartTemplate, "Image_45");
    // The scene holds its own reference until the destructor. The pointer may be null, so its
    // users check it.
    CC_SAFE_RETAIN(m_pCart);
}

void vqBookMallSearchResultScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqBookMallSearchResultScene::requestPage() {
    m_pList->StopBounce();
    // m_nPages counts pages that have arrived, so the next one is m_nPages + 1. After a failed
    // reply the same page is asked for again.
    vqBookMallRequests::Get(PagePath(m_keyword, m_nSort, m_nPriceOrder, m_nPages + 1), this,
                            httpresponse_selector(vqBookMallSearchResultScene::OnPageReply),
                            PageData(m_nLoad, m_nPages + 1));
}

void vqBookMallSearchResultScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // A page of a sort left, or one asked twice, is not this list's.
    if (LoadOf(userData) != m_nLoad || PageOf(userData) != m_nPages + 1)
        return;
    if (reply == nullptr) {
        // A failure on the first page shows the empty row. On a later page the rows stay and
        // paging stays on, so the list can ask again.
        if (m_nPages == 0)
            showEmptyRow();
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (data == nullptr) {
        setPaging(false);
        if (m_nPages == 0)
            showEmptyRow();
        return;
    }
    m_pSortBar->setVisible(true);
    // Fewer books than a full page means the last page. When the last page is exactly full, one
    // more request is needed to find the end.
    if (data->size() < static_cast<size_t>(kPageSize))
        setPaging(false);
    // Raised for a page without new books too; otherwise the same page would be asked for again.
    // From here a second reply for this page no longer matches and is dropped.
    ++m_nPages;
    readPage(data);
    m_pList->Relayout(0);
    if (m_nPages != 1)
        return;
    // A search that finds nothing says so rather than leaving the list blank.
    if (m_products.empty()) {
        // This also hides the sort bar that was made visible above.
        showEmptyRow();
        return;
    }
    if (m_pCart)
        m_pCart->requestCount();
    m_pList->ScrollToBeginning(false);
}

void vqBookMallSearchResultScene::readPage(std::vector<vqJsonNode*>* data) {
    for (vqJsonNode* node : *data) {
        vqJson* object = node ? node->getObject() : nullptr;
        // Books beyond kMaxBooks are passed over, although the page itself still counts as read.
        if (object == nullptr || m_products.size() >= kMaxBooks)
            continue;
        vqBookMallProductInfo book;
        book.parse(object);
        // A book can turn up again on a later page when the server's order shifts between
        // requests, so its id is looked up among those already listed.
        const bool listed = std::any_of(m_products.begin(), m_products.end(),
                                        [&](const vqBookMallProductInfo& shown) { return shown.Id == book.Id; });
        if (listed)
            continue;
        m_products.push_back(book);
        addBookRow(book);
    }
}

void vqBookMallSearchResultScene::addBookRow(const vqBookMallProductInfo& book) {
    CLCBase* row = vqBookMallBookRows::Make(m_layout.row, book, m_fPriceGap);
    if (row == nullptr)
        return;
    row->SetLayoutOrder(book.Id, 0, 0);
    // The row's layer hands its parts their taps: the content panel opens the book, the cart button adds it.
    if (CLCBase* content = row->FindByName("Panel_29"))
        row->AddTouchNode(content, this, touchnode_selector(vqBookMallSearchResultScene::OnRowTouch), false);
    if (CLCBase* add = row->FindByName("Button_125"))
        row->AddTouchNode(add, this, touchnode_selector(vqBookMallSearchResultScene::OnAddTouch), true);
    m_pList->AddNode(row);
}

void vqBookMallSearchResultScene::showEmptyRow() {
    // With no books there is nothing to sort or add, so the bar and the cart button go away.
    m_pSortBar->setVisible(false);
    if (m_pCart)
        m_pCart->hide();
    // A copy is added to the list, so the template can serve again after a reload.
    CLCBase* row = CLCBase::Clone(m_layout.emptyRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    SetChildText(row, "Label_154", GetRscString("@bookmall_search_empty"));
    m_pList->AddNode(row);
    m_pList->Relayout(0);
}

void vqBookMallSearchResultScene::setPaging(bool on) {
    // The flag and the list's switch change together. OnListEvent tests the flag, so an event that
    // still arrives after paging ended sends nothing.
    m_bPaging = on;
    m_pList->EnableShowNext(on);
}

void vqBookMallSearchResultScene::chooseTab(CLCBase* tab) {
    const int mode = tab->layoutOrder;
    // Has to be tested before the selected mark, since the selected price tab carries it too. A
    // second tap on price turns the order from 1 to 0 or back, while a tap on another selected tab
    // does nothing.
    if (mode == kByPrice && m_nSort == kByPrice) {
        m_nPriceOrder = m_nPriceOrder == 1 ? 0 : 1;
        m_pPriceBox->SetChecked(m_nPriceOrder == 1);
        m_pPriceBox->UpdateState();
    } else if (tab->layoutSubOrder == 1) {
        return;
    } else {
        m_nSort = mode;
        for (CLCBase* each : m_tabs)
            showTab(each, each->layoutOrder == m_nSort);
    }
    reload();
}

void vqBookMallSearchResultScene::reload() {
    // The new number makes replies still on their way fail the check in OnPageReply, so their
    // books cannot mix into the new list.
    ++m_nLoad;
    m_pList->RemoveAllCells();
    m_products.clear();
    // Back to 0 so that requestPage asks for page 1. Paging is turned on again because the
    // previous load may have ended it.
    m_nPages = 0;
    setPaging(true);
    requestPage();
}

bool vqBookMallSearchResultScene::OnBack(int id, void*, void*, void*) {
    // The button takes the same way out as the back key.
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallSearchResultScene::OnNewSearch(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    if (vqBookMallSearchScene* search = vqBookMallSearchScene::create())
        CCDirector::sharedDirector()->replaceScene(SceneHolding(search));
    return true;
}

bool vqBookMallSearchResultScene::OnListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext && m_bPaging)
        requestPage();
    return true;
}

void vqBookMallSearchResultScene::OnAddTouch(CCNode* node, int phase) {
    // The tag of the tapped part is what the cart receives, not the row's layout order, so the
    // part must carry the right tag.
    if (phase == kTouchNodeTapped && node && m_pCart)
        m_pCart->add(node->getTag());
}

void vqBookMallSearchResultScene::OnTabTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        if (CLCBase* tab = CLCBase::AsControl(node))
            chooseTab(tab);
}

void vqBookMallSearchResultScene::OnRowTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}

CLCBase* vqBookMallSearchResultScene::cartButton() const {
    // Null until onEnter has made the cart button, or when making it failed.
    return m_pCart ? m_pCart->button() : nullptr;
}
