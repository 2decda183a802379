/*
 * Shows the mall's front page as one list, with an ad cell followed by channels that each have a
 * header and rows of two books, and also turns link parameters into the scene they ask for.
 * bindLayout takes the cell templates out of the loaded layout, and everything listed later is a
 * clone of them. The first onEnter registers the tab, adds the ad and requests page one;
 * OnChannelPageReply then appends channels and lets the list ask for the next page until one comes
 * back empty. Ids kept in node tags link a tap back to its book or channel.
 */
#include "features/bookmall/home/vqBookMallHomeScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/channel/vqBookMallChannelScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallLink.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/share/vqBookMallShareBuyScene.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "features/bookmall/search/vqBookMallSearchResultScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kAdOrder = 0;
constexpr int kFirstChannelOrder = 10;
constexpr int kRightCellZ = 10;

// A screen of the mall that this client does not have yet: the user is told, and nothing opens.
CCScene* NotYet() {
    vqAppEntryFactories::TellNotInThisVersion(GetRscString("@bookmall_title"));
    return nullptr;
}

// A value of 0 leaves the share user stored earlier untouched.
void KeepShareUser(const CURI* params) {
    if (const int shareUser = vqBookMallLink::Int(params, "shareuser"))
        SetGlobalParam(vqBookMallTabHost::kShareUserParam, GlobalParamInt(shareUser));
}

}  // namespace

// The caller must pass a non-null object, as it is not checked here. Missing fields become 0 or an
// empty text.
void vqBookMallChannel::parse(vqJson* info) {
    Id = info->getInt("Id", 0);
    ChannelName = info->getString("ChannelName", "");
    ChannelSubName = info->getString("ChannelSubName", "");
    Index = info->getInt("Index", 0);
    ChannelType = info->getInt("ChannelType", 0);
    ChannelContent = info->getString("ChannelContent", "");
}

// Null means there is nothing to open. Null params or an action not handled below lead to the home
// tab.
CCScene* vqBookMallHomeScene::scene(CURI* params) {
    const std::string action = params ? params->GetParam("action", "") : "";
    if (action == "detail") {
        const int book = vqBookMallLink::Int(params, "bookid");
        if (book <= 0)
            return nullptr;
        // Stored only after the book id has been accepted, so a refused link does not change the
        // share user.
        KeepShareUser(params);
        vqBookMallDetailScene2* detail = vqBookMallDetailScene2::create();
        if (detail == nullptr)
            return nullptr;
        detail->setParams(params);
        return SceneHolding(detail);
    }
    if (action == "channel") {
        // A non-empty action proves that params is not null, so it is used unchecked from here on.
        const std::string type = params->GetParam("type", "");
        const int channel = vqBookMallLink::Int(params, "channelid");
        // With channelid 12, an empty type opens the channel with the flag false and "xs" opens it
        // with the flag true. Any other type, or an id of 0 or less, falls through to the
        // kjchannel test.
        if (channel > 0 && (type.empty() || type == "xs"))
            return vqBookMallChannelScene::scene(vqBookMallLink::Name(params, "name"), type == "xs", channel);
        return vqBookMallLink::Int(params, "kjchannel") == 1 ? NotYet() : nullptr;
    }
    if (action == "list") {
        if (std::string(params->GetParam("bookid", "")).empty())
            return nullptr;
        KeepShareUser(params);
        return vqBookMallShareBuyScene::sceneForLanding(vqBookMallSplitBookIds(params->GetParam("bookid", "")));
    }
    return sceneForTab(nullptr);
}

// A pointer separates "no share user" from the value 0: null removes the stored parameter, so one
// left by an earlier link does not carry over, while a pointer to 0 stores 0.
CCScene* vqBookMallHomeScene::sceneForTab(const int* shareUser) {
    if (shareUser)
        SetGlobalParam(vqBookMallTabHost::kShareUserParam, GlobalParamInt(*shareUser));
    else
        RemoveGlobalParam(vqBookMallTabHost::kShareUserParam);
    vqBookMallHomeScene* home = create();
    return home ? SceneHolding(home) : nullptr;
}

// The three templates were taken out of the layout and are owned here, so they need an explicit
// release, including after a failed init. m_pBookCell is not released because it lies inside
// m_pRow.
vqBookMallHomeScene::~vqBookMallHomeScene() {
    for (CLCBase* kept : {m_pAdCell, m_pHeader, m_pRow})
        if (kept)
            kept->release();
}

bool vqBookMallHomeScene::init() {
    pageAppId = kAppId;
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallHomeScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_27");
    m_pAdCell = CLCBase::TakeOut(root->FindByName("Panel_51"));
    m_pHeader = CLCBase::TakeOut(root->FindByName("Panel_32"));
    m_pRow = CLCBase::TakeOut(root->FindByName("Panel_39"));
    m_pBookCell = m_pRow ? m_pRow->FindByName("Panel_38") : nullptr;
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* search = FindChildAs<CLCButton>(root, "Button_25");
    // The header's two children are checked once on the template, which lets showChannel use
    // Panel_43 of a clone without testing it.
    if (!list || !list->listView || !m_pAdCell || !m_pHeader || !m_pBookCell || !back || !search ||
        !m_pHeader->FindByName("Label_41") || !m_pHeader->FindByName("Panel_43"))
        return false;
    // The coupon strip and its notice are not offered yet: their templates leave the page.
    for (const char* unused : {"Panel_39_0", "Panel_131"})
        if (CLCBase* part = CLCBase::TakeOut(root->FindByName(unused)))
            part->release();
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    list->event.SetHandler(this, event_selector(vqBookMallHomeScene::OnListEvent), nullptr);
    m_pList->EnableShowNext(true);
    back->event.SetHandler(this, event_selector(vqBookMallHomeScene::OnBack), nullptr);
    search->event.SetHandler(this, event_selector(vqBookMallHomeScene::OnSearch), nullptr);
    m_fLeftMargin = m_pBookCell->getPositionX();
    // The space above the book cell in its row: a row 300 high with a cell 280 high at y 10 leaves
    // 10. addRow uses it both above and below the cells.
    m_fTopMargin = m_pRow->getContentSize().height - m_pBookCell->getPositionY() - m_pBookCell->getContentSize().height;
    CLCBase* price = m_pBookCell->FindByName("Label_44_0");
    CLCBase* listPrice = m_pBookCell->FindByName("Label_44");
    // The distance from the right end of one label to the start of the other. With the price at 20
    // and 50 wide and the list price at 80, the gap is 10. It is measured on the template, before
    // any book's text is filled in.
    if (price && listPrice)
        m_fPriceGap = listPrice->getPositionX() - price->getPositionX() - price->getContentSize().width;
    return true;
}

// The one-time work must not repeat when the user comes back from a pushed scene, or the ad and
// the first page would be requested again.
void vqBookMallHomeScene::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    if (first)
        if (vqBookMallTabHost* host = vqBookMallTabHost::OfSession())
            host->setTab(vqBookMallTabHost::kHome, dynamic_cast<CCScene*>(getParent()));
    CEasyScene::onEnter();
    if (!first)
        return;
    auto* root = static_cast<CLCBase*>(rootControl);
    // Without a name from the shell the title of the layout stays.
    if (const char* name = GetShellServices().GetAppName(kAppId))
        SetChildText(root, "Label_6", name);
    vqBookMallTabHost::BindTabBar(root->FindByName("Image_47"), vqBookMallTabHost::kHome, this,
                                  event_selector(vqBookMallHomeScene::OnTabClicked));
    addAdBanner();
    requestPage();
}

// The page's back button ends up here through OnBack, so both ways of leaving also call releaseAll
// on the tab host.
void vqBookMallHomeScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
    if (vqBookMallTabHost* host = vqBookMallTabHost::OfSession())
        host->releaseAll();
}

void vqBookMallHomeScene::addAdBanner() {
    CLCBase* cell = CLCBase::Clone(m_pAdCell);
    if (cell == nullptr)
        return;
    // Only the frame of the template is wanted; the slot view is created inside the emptied cell.
    cell->removeAllChildren();
    cell->setVisible(true);
    // Without a slot view the cell is never added, so no blank space appears at the top.
    if (GetAdServices().CreateSlotView(kAppId, 0, 0, 0, cell) == nullptr)
        return;
    cell->SetLayoutOrder(kAdOrder, 0, 0);
    m_pList->AddNode(cell);
    m_pList->Relayout(0);
}

// m_nLastPage advances only on a reply that holds data, so asking again after a failure repeats
// the same page. The number goes along as user data for the reply to check.
bool vqBookMallHomeScene::requestPage() {
    const int page = m_nLastPage + 1;
    return vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("GetAllChannelProduct?" + vqBookMallRequests::Query("productNumber", kBooksPerChannel) +
                                     "&" + vqBookMallRequests::Query("pageSize", kChannelsPerPage) + "&" +
                                     vqBookMallRequests::Query("pageIndex", page) + "&version=2"),
        this, httpresponse_selector(vqBookMallHomeScene::OnChannelPageReply),
        reinterpret_cast<void*>(static_cast<intptr_t>(page)));
}

void vqBookMallHomeScene::OnChannelPageReply(int status, vqHttpResponse* response, void* userData) {
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Scrolling can request a page twice before the first answer arrives. If page 2 was sent
    // twice, the first reply sets m_nLastPage to 2 and the second is dropped, so its channels are
    // not listed again.
    if (page == m_nLastPage)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    // Must be read before m_nLastPage is changed below.
    const bool first = m_nLastPage == 0;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    const bool more = data && !data->empty();
    if (more) {
        m_nLastPage = page;
        for (vqJsonNode* node : *data) {
            vqJson* element = node ? node->getObject() : nullptr;
            vqJson* info = element ? element->getObject("ChannelInfo", false) : nullptr;
            if (info == nullptr || m_channels.size() >= kMaxChannels)
                continue;
            vqBookMallChannel channel;
            channel.parse(info);
            // Stored even when it is not shown, because it has no products or is of the bargain
            // type. Such a channel still uses up an order number, which only leaves a gap in the
            // sequence.
            m_channels.push_back(channel);
            std::vector<vqJsonNode*>* products = element->getArray("Products");
            if (products && !products->empty() && channel.ChannelType != vqBookMallChannel::kBargainType)
                showChannel(channel, products);
        }
    }
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    // An empty or missing data array ends the paging. A failed reply has already returned above
    // and leaves the setting as it was.
    m_pList->EnableShowNext(more);
    if (first)
        m_pList->ScrollToBeginning(false);
}

// Places the books in pairs: five products give rows of books 1 and 2, 3 and 4, and 5 alone. An
// even index starts a row and fills its left cell; the odd index after it adds the right cell and
// puts the row in the list.
void vqBookMallHomeScene::showChannel(const vqBookMallChannel& channel, std::vector<vqJsonNode*>* products) {
    // The channel is already in m_channels, so the first one gets 10 + 1 = 11. The header and all
    // rows of a channel share this number and differ in the second key, where the header has 0 and
    // rows count from 1.
    const int order = kFirstChannelOrder + static_cast<int>(m_channels.size());
    CLCBase* header = CLCBase::Clone(m_pHeader);
    if (header == nullptr)
        return;
    header->setVisible(true);
    header->setTag(channel.Id);
    header->SetLayoutOrder(order, 0, 0);
    SetChildText(header, "Label_41", channel.ChannelName);
    CLCBase* more = header->FindByName("Panel_43");
    more->setTag(channel.Id);
    header->AddTouchNode(more, this, touchnode_selector(vqBookMallHomeScene::OnChannelTouch), false);
    m_pList->AddNode(header);
    CLCBase* row = nullptr;
    CLCBase* left = nullptr;
    int rowNumber = 0;
    for (size_t i = 0; i < products->size() && m_books.size() < kMaxBooks; ++i) {
        vqBookMallProductInfo book;
        book.parse((*products)[i] ? (*products)[i]->getObject() : nullptr);
        m_books.push_back(book);
        if (i % 2 == 0) {
            row = CLCBase::Clone(m_pRow);
            // The left cell is the one that came with the cloned row, whereas the right cell is a
            // clone of its own and has to be added to the row.
            left = row ? makeBookCell(row->FindByName("Panel_38"), book) : nullptr;
            if (left == nullptr)
                return;
            left->name = "book_1";
            left->setPositionX(m_fLeftMargin);
            // An odd count leaves the last book without a partner, so its row is added now.
            if (i + 1 == products->size())
                addRow(row, left, nullptr, order, ++rowNumber);
            continue;
        }
        CLCBase* right = makeBookCell(CLCBase::Clone(m_pBookCell), book);
        if (right == nullptr)
            return;
        right->name = "book_2";
        // Mirrors the left margin: in a row 640 wide, a cell 300 wide with margin 10 starts at
        // 330. The row exists here, because a failed left cell has already ended the method.
        right->setPositionX(row->getContentSize().width - right->getContentSize().width - m_fLeftMargin);
        row->addChild(right, kRightCellZ);
        addRow(row, left, right, order, ++rowNumber);
    }
}

// The tag set here is the id that OnBookTouch opens. A null cell from a failed clone or lookup is
// passed on as null.
CLCBase* vqBookMallHomeScene::makeBookCell(CLCBase* cell, const vqBookMallProductInfo& book) {
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    cell->setTag(book.Id);
    vqBookMallCells::ShowBook(cell, book, m_fPriceGap);
    return cell;
}

// The cells must be filled beforehand, since their heights decide the row's. With margin 10 and
// cells 280 and 300 high, the row becomes 320; the cells sit at y 30 and 10, so both tops align at
// 310. The right cell may be null.
void vqBookMallHomeScene::addRow(CLCBase* row, CLCBase* left, CLCBase* right, int order, int rowNumber) {
    row->setVisible(true);
    const float tallest = std::max(left->getContentSize().height, right ? right->getContentSize().height : 0.0f);
    const float height = 2 * m_fTopMargin + tallest;
    row->setContentSize(CCSize(row->getContentSize().width, height));
    for (CLCBase* cell : {left, right}) {
        if (cell == nullptr)
            continue;
        cell->setPositionY(height - cell->getContentSize().height - m_fTopMargin);
        row->AddTouchNode(cell, this, touchnode_selector(vqBookMallHomeScene::OnBookTouch), false);
    }
    row->SetLayoutOrder(order, rowNumber, 0);
    m_pList->AddNode(row);
}

bool vqBookMallHomeScene::OnListEvent(int id, void*, void*, void*) {
    // There is no check for a request still on its way; the reply handler drops the surplus
    // answer.
    if (id == CListView::kShowNext)
        requestPage();
    return true;
}

bool vqBookMallHomeScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

bool vqBookMallHomeScene::OnSearch(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqAppEntryFactories::PushOrTell(vqBookMallSearchResultScene::scene(""), GetRscString("@bookmall_title"));
    return true;
}

bool vqBookMallHomeScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id == CLCButton::kEventClicked)
        if (vqBookMallTabHost* host = vqBookMallTabHost::OfSession())
            host->switchTo(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqBookMallHomeScene::OnBookTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}

// The tag carries just the id, so the name and type that the channel scene needs are looked up in
// m_channels. The first match wins, and an id that is not found does nothing.
void vqBookMallHomeScene::OnChannelTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    for (const vqBookMallChannel& channel : m_channels)
        if (channel.Id == node->getTag()) {
            // Type 0 sets the same flag that a link with type "xs" sets in scene().
            vqAppEntryFactories::PushOrTell(vqBookMallChannelScene::scene(channel.ChannelName, channel.ChannelType == 0,
                                                                          channel.Id),
                                            GetRscString("@bookmall_title"));
            return;
        }
}
