/*
 * Keeps a paged list of lesson records and shows them as cards in a water-flow view. Until the
 * list has ended, one extra cell stands after the cards; making it schedules requestNextPage(),
 * which asks the delegate for a page. onPageReply() then adds the records, and refresh() counts
 * the page as loaded. The requested page number runs ahead of the loaded one while a page is out,
 * which keeps a second request from starting. reload() starts over and makes replies to earlier
 * requests invalid.
 */
#include "features/live/vqLiveItemListView.h"

#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/live/vqLiveBroadcastStart.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/CPlatformInterface.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveJsonReads.h"

#include <algorithm>
#include <set>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Holds bare pointers without retaining them, so being listed here does not keep a list alive.
std::set<vqLiveItemListView*>& Registry() {
    static std::set<vqLiveItemListView*> lists;
    return lists;
}

constexpr const char* kSpinner = "images/waiting.png";
constexpr float kSpinSeconds = 3;

}  // namespace

vqLiveItemListView::vqLiveItemListView() {
    Registry().insert(this);
}

vqLiveItemListView::~vqLiveItemListView() {
    Registry().erase(this);
    // Tells a kept start that the list is gone, then gives up the reference to it.
    keepBroadcastStart(nullptr);
    // The view is held only as a child. The base destructor lets the children go later, so the
    // pointer can still be used here.
    if (m_pFlow)
        GetPlatformInterface().UnregisterWheelScrollView(m_pFlow);
    clearRecords();
    if (m_pHub)
        m_pHub->release();
    setEmptyNode(nullptr);
    setItemTemplate(nullptr);
}

// Gives back the one reference per record that addRecord() took.
void vqLiveItemListView::clearRecords() {
    for (vqLiveItemInfo* record : m_records)
        record->release();
    m_records.clear();
}

void vqLiveItemListView::onEnter() {
    CCLayer::onEnter();
    // Later entries keep the view that the first one built.
    if (m_pFlow)
        return;
    // The column width is read only here, so setColumnWidth() and setItemTemplate() must come
    // before the first entry to affect the view.
    const float column = m_fColumnWidth > 0 ? m_fColumnWidth : getContentSize().width;
    m_pFlow = vqWaterFlowView::create(this, getContentSize(), column);
    if (!m_pFlow)
        return;
    m_pFlow->setAnchorPoint(CCPointZero);
    m_pFlow->setPosition(CCPointZero);
    addChild(m_pFlow, 10);
    GetPlatformInterface().RegisterWheelScrollView(m_pFlow, 1);
    m_nEndState = kMore;
    m_pFlow->setFooterNode(createLoadingFooter());
}

void vqLiveItemListView::setContentSize(const CCSize& size) {
    CCLayer::setContentSize(size);
    // There is no view before the first onEnter(), which then takes the size from the node itself.
    if (m_pFlow)
        m_pFlow->setViewSize(size);
}

// The new hub is retained before the old one is released; otherwise passing the hub already held
// could destroy it in between. setEmptyNode() and setItemTemplate() keep the same order.
void vqLiveItemListView::setHub(vqLiveData* hub) {
    if (hub)
        hub->retain();
    if (m_pHub)
        m_pHub->release();
    m_pHub = hub;
}

void vqLiveItemListView::setEmptyNode(CCNode* node) {
    if (node)
        node->retain();
    if (m_pEmptyNode)
        m_pEmptyNode->release();
    m_pEmptyNode = node;
}

void vqLiveItemListView::setItemTemplate(CLCBase* itemTemplate) {
    if (itemTemplate)
        itemTemplate->retain();
    if (m_pTemplate)
        m_pTemplate->release();
    m_pTemplate = itemTemplate;
    if (m_pTemplate)
        m_fColumnWidth = m_pTemplate->getContentSize().width;
}

bool vqLiveItemListView::takeLayoutParts(CEasyScene* layout, bool meetings, const char* hint) {
    auto* list = CLCBase::AsControl(layout->FindControl("ListView_5"));
    CLCBase* card = list ? list->FindByName("Panel_24") : nullptr;
    CLCBase* empty = CLCBase::AsControl(layout->FindControl("Panel_139"));
    // Both parts are checked before either is taken out, so a false return leaves the layout
    // whole.
    if (!card || !empty)
        return false;
    CLCBase::TakeOut(card);
    setItemTemplate(card);
    // setItemTemplate() has taken its own reference by now, so the card outlives this release. The
    // empty node below is handled alike.
    card->release();
    for (const char* name : {"course", "Label_course"})
        if (CLCBase* widget = empty->FindByName(name))
            widget->setVisible(!meetings);
    for (const char* name : {"conference", "Label_conference"})
        if (CLCBase* widget = empty->FindByName(name))
            widget->setVisible(meetings);
    if (auto* text =
            dynamic_cast<CLCText*>(empty->FindByName(meetings ? "Label_conference" : "Label_course")))
        text->SetText(GetRscString(hint));
    CLCBase::TakeOut(empty);
    setEmptyNode(empty);
    empty->release();
    return true;
}

CCNode* vqLiveItemListView::createLoadingFooter() {
    CCLayer* footer = CCLayer::create();
    footer->setContentSize(CCSize(getContentSize().width, getContentSize().height / 2));
    // If the picture does not load, the footer keeps its size and merely lacks the spinner.
    if (CCSprite* spinner = CCSprite::create(kSpinner)) {
        spinner->setPosition(ccp(footer->getContentSize().width / 2, footer->getContentSize().height / 2));
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(kSpinSeconds, 360)));
        footer->addChild(spinner);
    }
    return footer;
}

CCNode* vqLiveItemListView::createSpacerFooter() {
    CCLayer* footer = CCLayer::create();
    footer->setContentSize(CCSize(getContentSize().width, 1));
    return footer;
}

void vqLiveItemListView::reload() {
    if (!m_pHub)
        return;
    clearRecords();
    // Changes pageTicket(), by which onPageReply() recognises replies to older requests.
    ++m_nGeneration;
    m_nEndState = kMore;
    m_nRequestedPage = m_nLoadedPage = m_nShownCount = m_nRemovedCount = 0;
    if (m_pFlow) {
        m_pFlow->setFooterNode(createLoadingFooter());
        // With no records and kMore, numberOfCells() gives 1, and making that cell leads to the
        // request for page 1. The records and counters must be reset before this.
        m_pFlow->reloadData();
    }
}

bool vqLiveItemListView::addRecord(vqLiveItemInfo* record) {
    // Pages can overlap after deletions, so a repeated id is expected and refused.
    if (!record || findItem(record->id) >= 0)
        return false;
    record->retain();
    m_records.push_back(record);
    return true;
}

void vqLiveItemListView::refresh() {
    // Brings the loaded page level with the requested one, which lets requestNextPage() go on.
    ++m_nLoadedPage;
    const int count = static_cast<int>(m_records.size());
    // The cell that stood for more gives its place up first: a new footer lays the list out again, and the
    // cell would otherwise keep the place of the page's first card.
    if (m_pFlow)
        m_pFlow->dropTrailingCell(static_cast<unsigned int>(m_nShownCount));
    if (m_nEndState == kEnded && m_pFlow) {
        if (count > 0) {
            m_pFlow->setFooterNode(createSpacerFooter());
            // True when the last page brought nothing new, being empty or holding only repeats or
            // records left out.
            if (m_nShownCount >= count) {
                m_pFlow->updateCellHeight(static_cast<unsigned int>(count - 1));
                const CCPoint offset = m_pFlow->getContentOffset();
                if (offset.y > 0)
                    m_pFlow->setContentOffset(ccp(offset.x, 0));
            }
        } else {
            m_pFlow->setFooterNode(m_pEmptyNode);
        }
    }
    // Set last, since the steps above need the count from before this page: with 20 cards shown,
    // the extra cell to drop is the one at index 20.
    m_nShownCount = count;
}

void vqLiveItemListView::keepBroadcastStart(vqLiveBroadcastStart* start) {
    if (start)
        start->retain();
    // The former start is told first and released afterwards, as the release may destroy it.
    if (m_pBroadcastStart) {
        m_pBroadcastStart->listGone();
        m_pBroadcastStart->release();
    }
    m_pBroadcastStart = start;
}

void vqLiveItemListView::pageFailed() {
    // With page 2 loaded and page 3 failed, the request goes back to 2, so the next attempt asks
    // for 3 again.
    m_nRequestedPage = m_nLoadedPage;
    m_nEndState = kMore;
}

int vqLiveItemListView::findItem(const std::string& liveId) const {
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->id == liveId)
            return static_cast<int>(i);
    }
    return -1;
}

void vqLiveItemListView::removeItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return;
    // The shown count has to stay the index of the extra cell, and the removed count tells
    // requestNextPage() that the server's pages have shifted.
    --m_nShownCount;
    ++m_nRemovedCount;
    m_records[index]->release();
    m_records.erase(m_records.begin() + index);
    if (!m_pFlow)
        return;
    if (m_nEndState == kEnded && m_records.empty())
        m_pFlow->setFooterNode(m_pEmptyNode);
    // The record has left m_records before the view is told, so a count asked for during the
    // deletion is already the new one.
    m_pFlow->deleteIndex(static_cast<unsigned int>(index));
}

void vqLiveItemListView::RemoveLessonEverywhere(const std::string& liveId) {
    // A copy is walked because a removal may lead to a list being destroyed, which changes the
    // registry. The count() test then skips such a list before its pointer is used.
    const std::set<vqLiveItemListView*> lists = Registry();
    for (vqLiveItemListView* list : lists) {
        if (Registry().count(list) == 0)
            continue;
        const int index = list->findItem(liveId);
        if (index >= 0)
            list->removeItemAt(index);
    }
}

void vqLiveItemListView::requestNextPage() {
    // The extra cell can be made again while a page is out; the repeated calls end here.
    if (m_nRequestedPage != m_nLoadedPage || m_nEndState == kEnded)
        return;
    if (m_nRemovedCount > 0) {
        // Deletions moved the later records a page up: the page they now start is fetched again.
        m_nRemovedCount = 0;
        // If kPageSize were 10, 30 records less 3 would give 27 / 10 = 2, so page 3 is fetched
        // again. addRecord() refuses the 7 still listed and takes the 3 that moved up.
        m_nRequestedPage = m_nLoadedPage = static_cast<int>(m_records.size()) / vqLiveData::kPageSize;
    }
    ++m_nRequestedPage;
    if (m_pDelegate)
        m_pDelegate->requestPage(this, m_nRequestedPage);
}

void vqLiveItemListView::onPageReply(int status, vqHttpResponse* response, void* userData) {
    // The ticket is a number in pointer form, compared but not followed. An old reply must not
    // touch counters that now belong to a new run.
    if (userData != pageTicket()) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    vqJson* reply = m_pHub ? m_pHub->checkedReply(status, response) : nullptr;
    // While the box is open the requested page stays ahead of the loaded one, so no other request
    // starts; onPageFailAnswered() settles it.
    if (reply && !reply->findNode("result", false)) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_getliving_fail", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                       this, msgbox_selector(vqLiveItemListView::onPageFailAnswered));
        return;
    }
    vqJson* payload = reply ? reply->getObject("v", false) : nullptr;
    if (!payload) {
        pageFailed();
        return;
    }
    vqJsonNode* page = payload->findNode("v1", false);
    const size_t entries = page && page->kind == vqJsonNode::kArray ? page->getArray()->size() : 0;
    // Counts the raw entries, before priced ones are left out: a full page must leave the list
    // open even if none of its entries is shown. A missing "v1" counts as 0 and ends the list.
    m_nEndState = entries < static_cast<size_t>(vqLiveData::kPageSize) ? kEnded : kMore;
    const bool payEnabled = vqApp::IsPayEnabled();
    for (vqJson* entry : LiveObjects(payload, "v1")) {
        if (entry->getInt("live_price", 0) > 0 && !payEnabled)
            continue;
        vqLiveItemInfo* record = new vqLiveItemInfo();
        if (record->readFromDetail(entry)) {
            // readFromDetail() leaves -1 when the entry names no live_type.
            if (record->liveType == -1)
                record->liveType = m_nDefaultType;
            addRecord(record);
        }
        // Gives back the reference from `new`: an added record lives on by the list's own, a
        // repeated one is destroyed here.
        record->release();
    }
    refresh();
}

void vqLiveItemListView::onPageFailAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk) {
        // The page still counts as out, so the delegate is asked directly; requestNextPage() would
        // turn the call away.
        if (m_pDelegate)
            m_pDelegate->requestPage(this, m_nRequestedPage);
        return;
    }
    // Must precede refresh(), which swaps the loading footer only for an ended list.
    m_nEndState = kEnded;
    refresh();
}

unsigned int vqLiveItemListView::numberOfCells(vqWaterFlowView*) {
    return static_cast<unsigned int>(m_records.size()) + (m_nEndState == kEnded ? 0 : 1);
}

CCWaterFlowViewCell* vqLiveItemListView::cellAtIndex(vqWaterFlowView*, unsigned int index) {
    CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
    if (index < m_records.size()) {
        if (CCNode* card = createItemView(static_cast<int>(index))) {
            card->setTag(2);
            card->setAnchorPoint(CCPointZero);
            // The card stands kCardGap above the cell's lower edge and the cell is that much
            // taller: a card 120 high makes a cell of 130.
            card->setPosition(ccp(0, kCardGap));
            cell->addChild(card);
            cell->setContentSize(
                CCSize(card->getContentSize().width, card->getContentSize().height + kCardGap));
        }
        return cell;
    }
    // Without height, the extra cell adds no gap between the cards and the footer.
    cell->setContentSize(CCSize(getContentSize().width, 0));
    // Asked on the next frame: the page's reply may come while the view is still laying out.
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(0),
        CCCallFunc::create(this, callfunc_selector(vqLiveItemListView::requestNextPage))));
    return cell;
}

}  // namespace vqLiveVideoV2
