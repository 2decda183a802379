/*
 * Feeds a waterfall grid from a growing list of retained records. Until the state is kEnded the
 * grid is told of one cell more than there are records, and making that trigger cell asks the host
 * for the next page. The host appends the records, sets the state and calls DoReloadEnd, which
 * moves the page count on and takes the trigger cell out. The load ticket changes with each
 * reload, so a late reply can be told from a current one.
 */
#include "features/newcampaign/templates/vqTemplateViewList.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateDetailScene.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/CCWaterFlowViewCell.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

vqTemplateViewList::vqTemplateViewList(vqTemplateViewListDelegate* host) : m_pHost(host) {
    vqCampWorksMgr::getInstance()->retainTemplates();
}

vqTemplateViewList::~vqTemplateViewList() {
    // Undoes the registration made in onEnter, so the platform is not left with a grid that goes
    // away with this list.
    if (m_pGrid)
        GetPlatformInterface().UnregisterWheelScrollView(m_pGrid);
    clearTemplates();
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

vqTemplateViewList* vqTemplateViewList::create(vqTemplateViewListDelegate* host) {
    auto* list = new vqTemplateViewList(host);
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

void vqTemplateViewList::onEnter() {
    CCLayer::onEnter();
    // Entering happens again after a pushed detail screen is popped; the grid and its cards are
    // then kept.
    if (m_pGrid)
        return;
    const vqCampWorksMgr::Metrics& metrics = vqCampWorksMgr::getInstance()->metrics();
    const CCSize size = getContentSize();
    // The grid is no wider than the list and is centred in it: a card width of 600 in a list of
    // 800 puts it at 100.
    const float width = metrics.cardWidth > 0 ? std::min(metrics.cardWidth, size.width) : size.width;
    const float column = metrics.nameRowWidth > 0 ? metrics.nameRowWidth : width;
    m_pGrid = vqWaterFlowView::create(this, CCSize(width, size.height), column);
    if (!m_pGrid)
        return;
    m_pGrid->setFlowDelegate(this);
    m_pGrid->setAnchorPoint(CCPointZero);
    m_pGrid->setPosition(CCPoint((size.width - width) * 0.5f, 0));
    addChild(m_pGrid, 10);
    GetPlatformInterface().RegisterWheelScrollView(m_pGrid, 1);
    // A reload called before the grid existed could show nothing and ask for nothing, so it is run
    // again here.
    if (m_nState != kBeforeReload)
        reload();
}

// The load number travels as a pointer value and must not be dereferenced. Counting starts at 1,
// so the first ticket differs from null.
void* vqTemplateViewList::loadTicket() const {
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_nLoad));
}

void vqTemplateViewList::reload() {
    ++m_nLoad;
    clearTemplates();
    // State and counters are reset before the grid reloads, because the grid's questions are
    // answered from them: in kBeforeReload it would be told of no cells, and unequal page counts
    // would block page 1.
    m_nState = kIdle;
    m_nRequestedPage = m_nLoadedPage = m_nShown = 0;
    setFooter("waiting");
    if (m_pGrid)
        m_pGrid->reloadData();
}

void vqTemplateViewList::DoReloadEnd() {
    // The counts move first: the trigger cell made again while the old one gives its place up may ask
    // for the next page at once, when the cards so far do not fill the view.
    const int shown = m_nShown;
    // Makes the loaded count catch up with the requested one, which lets requestPage ask again. If
    // the host does not call DoReloadEnd after a request, no further page is asked for until a
    // reload.
    ++m_nLoadedPage;
    m_nShown = static_cast<int>(m_templates.size());
    // The trigger cell gives its place up before a new footer lays the grid out again.
    if (m_pGrid)
        m_pGrid->removeLastIndex(static_cast<unsigned int>(shown));
    if (m_nState == kEnded)
        setFooter(m_templates.empty() ? "empty" : "end");
}

bool vqTemplateViewList::containsTemplate(int tmpId) const {
    return std::any_of(m_templates.begin(), m_templates.end(),
                       [tmpId](const vqTemplateData* held) { return held->tmpId == tmpId; });
}

bool vqTemplateViewList::appendTemplate(vqTemplateData* templateData) {
    // A template that comes again on a later page is refused, so a page may add fewer cards than
    // it has records.
    if (!templateData || containsTemplate(templateData->tmpId))
        return false;
    templateData->retain();
    m_templates.push_back(templateData);
    return true;
}

void vqTemplateViewList::clearTemplates() {
    for (vqTemplateData* held : m_templates)
        held->release();
    m_templates.clear();
}

unsigned int vqTemplateViewList::numberOfCells(vqWaterFlowView*) {
    if (m_nState == kBeforeReload)
        return 0;
    const auto count = static_cast<unsigned int>(m_templates.size());
    // Ten records give 11 cells while more may come and 10 once the list has ended.
    return m_nState == kEnded ? count : count + 1;
}

CCWaterFlowViewCell* vqTemplateViewList::cellAtIndex(vqWaterFlowView*, unsigned int index) {
    CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
    const float column = vqCampWorksMgr::getInstance()->metrics().nameRowWidth;
    // The trigger cell has no height and gets no user data, so cellTouched ignores it. The host is
    // called while the grid is still asking for this cell.
    if (index >= m_templates.size()) {
        cell->setContentSize(CCSize(column, 0));
        requestPage();
        return cell;
    }
    vqTemplateData* templateData = m_templates[index];
    cell->setUserData(templateData);
    // When no card can be made the cell is still returned, so the indexes of cells and records
    // stay in step.
    if (vqTemplateView* card = createCard(templateData)) {
        cell->addChild(card);
        cell->setContentSize(card->getContentSize());
    }
    return cell;
}

vqTemplateView* vqTemplateViewList::createCard(vqTemplateData* templateData) {
    vqTemplateView* card =
        vqTemplateView::create(templateData, vqCampWorksMgr::getInstance()->metrics().nameRowWidth);
    if (!card)
        return nullptr;
    card->setDelegate(this);
    card->setUserData(templateData);
    card->setAnchorPoint(CCPointZero);
    card->setPosition(CCPointZero);
    return card;
}

void vqTemplateViewList::requestPage() {
    // One request at a time: after a reload both counts are 0, so page 1 is asked for and the
    // requested count becomes 1. Further trigger cells do nothing until DoReloadEnd brings the
    // loaded count to 1.
    if (m_nRequestedPage != m_nLoadedPage || !m_pHost)
        return;
    ++m_nRequestedPage;
    m_pHost->loadPage(this, m_nRequestedPage);
}

void vqTemplateViewList::cellTouched(vqWaterFlowView*, CCWaterFlowViewCell* cell) {
    auto* templateData = cell ? static_cast<vqTemplateData*>(cell->getUserData()) : nullptr;
    if (!templateData)
        return;
    // The opening is reported before the detail screen is made, so the host hears of it even when
    // no scene comes back.
    if (m_pHost)
        m_pHost->onTemplateAction(this, templateData, kTemplateOpened, 0);
    CCScene* scene = vqTemplateDetailScene::scene(templateData);
    if (!scene)
        return;
    // The detail screen gets this list's host, so its button reports there directly and not
    // through the list.
    if (vqTemplateDetailScene* screen = vqTemplateDetailScene::screenOf(scene))
        screen->setHost(m_pHost);
    CCDirector::sharedDirector()->pushScene(scene);
}

void vqTemplateViewList::onTemplateViewAction(vqTemplateView* card, int value) {
    if (m_pHost && card && card->templateData())
        m_pHost->onTemplateAction(this, card->templateData(), kUseTemplate, value);
}

void vqTemplateViewList::setFooter(const char* kind) {
    // The kind is kept even without a grid, so footerKind answers before the list has been
    // entered.
    m_footerKind = kind;
    if (m_pGrid)
        m_pGrid->setFooterNode(vqCampWorksMgr::getInstance()->createListFooter(
            m_footerKind, "@campaign_template_none", "@campaign_template_no_more", getContentSize().width));
}
