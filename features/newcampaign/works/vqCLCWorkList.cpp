/*
 * Shows a campaign's works in a water-flow grid, loads them page by page and carries out the
 * actions reported by cards and comment layers. An extra cell after the last work triggers
 * loading: building it calls ReadPage, the host adds works with appendWork, and DoReloadEnd closes
 * the page. Successful replies to deletes, pins and flowers are announced through vqCampWorksMgr,
 * and the list changes its own works in onWorkEvent. Comment layers are kept per work outside the
 * cells, so they survive a cell being rebuilt. Height changes reported during a grid layout wait
 * until visit.
 */
#include "features/newcampaign/works/vqCLCWorkList.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/vqCampaignWorkRequests.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqCLCWork.h"
#include "features/newcampaign/works/vqCLCWorkComment.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kCommentFeatures = 0x34;
constexpr int kCommentDelete = 0x1;
constexpr int kTimeParts = 0x477;
constexpr float kUnchangedBelow = 1;
constexpr int kMsgBoxOkCancel = kMsgBoxOk | kMsgBoxCancel;
constexpr int kOkButton = 1000;

// The works whose red flower is on its way, in every list: a second tap sends no second gift.
std::set<int>& GiftsUnderWay() {
    static std::set<int> works;
    return works;
}

void Log(const std::string& line) {
    const std::string text = line + "\n";
    GetAppLogServices().WriteRawLog(text.c_str(), static_cast<int>(text.size()));
}

// Work ids travel as the user data of a request, packed into the pointer value. FromData reverses
// this, and the pointer must never be dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

void Toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 2, 4, ccWHITE, ccBLACK);
}

float HeightOf(const CLCBase* control) {
    return control ? control->getContentSize().height : 0;
}

}  // namespace

vqCLCWorkList* vqCLCWorkList::create() {
    auto* list = new vqCLCWorkList();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqCLCWorkList::init() {
    // Both registrations come before the base init because the destructor undoes them
    // unconditionally, also when create deletes a list whose init failed.
    vqCampWorksMgr::getInstance()->retainTemplates();
    vqCampWorksMgr::getInstance()->addDelegate(this);
    return CCLayer::init();
}

vqCLCWorkList::~vqCLCWorkList() {
    if (m_pGrid)
        GetPlatformInterface().UnregisterWheelScrollView(m_pGrid);
    // Detaches the comment layers, which hold a plain pointer to this list and could otherwise
    // call it after its end.
    clearWorks();
    vqCampWorksMgr::getInstance()->removeDelegate(this);
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

// The grid is built on the first entry and kept on later ones. Its measures come from the content
// size, which therefore has to be set before the list enters a scene.
void vqCLCWorkList::onEnter() {
    CCLayer::onEnter();
    if (m_pGrid)
        return;
    const vqCampWorksMgr::Metrics& metrics = vqCampWorksMgr::getInstance()->metrics();
    const CCSize size = getContentSize();
    // The grid is never wider than the list, and a narrower one is centred. In a list 720 wide, a
    // card width of 600 leaves 60 on the left, while 900 is cut to 720.
    const float width = metrics.cardWidth > 0 ? std::min(metrics.cardWidth, size.width) : size.width;
    const float column = metrics.nameRowWidth > 0 ? metrics.nameRowWidth : width;
    m_pGrid = vqWaterFlowView::create(this, CCSize(width, size.height), column);
    if (!m_pGrid)
        return;
    m_pGrid->setAnchorPoint(CCPointZero);
    m_pGrid->setPosition(CCPoint((size.width - width) * 0.5f, 0));
    addChild(m_pGrid, 10);
    GetPlatformInterface().RegisterWheelScrollView(m_pGrid, 1);
    // Has to precede reloadData: in kBeforeEntry numberOfCells answers 0, so there would be no
    // trigger cell and no first page.
    m_nState = kIdle;
    resetCounts();
    setFooter("waiting");
    m_pGrid->reloadData();
}

void vqCLCWorkList::visit() {
    CCLayer::visit();
    if (m_pendingResizes.empty())
        return;
    // The set is emptied before the heights are applied, so a resize reported meanwhile goes into
    // a fresh set for the next visit and does not disturb this loop.
    const std::set<int> pending = std::move(m_pendingResizes);
    m_pendingResizes.clear();
    for (int worksId : pending)
        applyCommentHeight(worksId);
}

// Equal requested and loaded page numbers mean that no page is on its way; ReadPage relies on
// this.
void vqCLCWorkList::resetCounts() {
    m_nRemoved = m_nRequestedPage = m_nLoadedPage = m_nShown = 0;
}

// The number rises with every reload, so a ticket taken before a reload differs from the current
// one and marks its reply as outdated.
void* vqCLCWorkList::loadTicket() const {
    return AsData(m_nLoad);
}

// Until the end is reached there is one cell more than there are works: 20 works give 21 cells,
// and 20 again once the state is kEnded.
unsigned int vqCLCWorkList::numberOfCells(vqWaterFlowView*) {
    if (m_nState == kBeforeEntry)
        return 0;
    const auto count = static_cast<unsigned int>(m_works.size());
    return m_nState == kEnded ? count : count + 1;
}

CCWaterFlowViewCell* vqCLCWorkList::cellAtIndex(vqWaterFlowView*, unsigned int index) {
    CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
    const float width = getContentSize().width;
    // The trigger cell has no height, and the grid asking for it is what requests the next page.
    if (index >= m_works.size()) {
        cell->setContentSize(CCSize(width, 0));
        ReadPage();
        return cell;
    }
    vqWorkData* work = m_works[index];
    vqCampWorksMgr& manager = *vqCampWorksMgr::getInstance();
    float y = 0;
    // The cell is filled from the bottom: spacer, comments, card. With heights of 20, 100 and 400
    // the card stands at y 120 and the cell is 520 high.
    if (const CLCBase* spacer = manager.prototype(vqCampWorksMgr::kRow18)) {
        CLCBase* row = CLCBase::Clone(spacer);
        row->setPosition(CCPointZero);
        cell->addChild(row);
        y += HeightOf(row);
    }
    if (vqCLCWorkComment* comments = getCommentView(work)) {
        // The layer may still hang in an earlier cell, and a node can have only one parent. The
        // reference held by m_comments keeps it alive between the two.
        comments->removeFromParent();
        comments->setPosition(CCPoint(0, y));
        cell->addChild(comments, 100, kCommentTag);
        y += comments->getContentSize().height;
    }
    const float column = manager.metrics().nameRowWidth;
    if (vqCLCWork* card = vqCLCWork::create(CCSize(column, getContentSize().height), this, work)) {
        card->setPosition(CCPoint(0, y));
        cell->addChild(card, 0, kCardTag);
        y += card->getContentSize().height;
    }
    cell->setContentSize(CCSize(width, y));
    return cell;
}

// Returns the stored layer if there is one, so a rebuilt cell shows the same widget in its present
// state. The map owns one reference to each layer, given back in dropCommentLayer or clearWorks.
vqCLCWorkComment* vqCLCWorkList::getCommentView(vqWorkData* work) {
    if (auto found = m_comments.find(work->worksId); found != m_comments.end())
        return found->second;
    vqCLCWorkComment* layer = vqCLCWorkComment::create(this, work);
    if (!layer)
        return nullptr;
    layer->setTag(work->worksId);
    layer->setAnchorPoint(CCPointZero);
    layer->setPosition(CCPointZero);
    layer->retain();
    m_comments[work->worksId] = layer;
    return layer;
}

vqCLCWorkComment* vqCLCWorkList::commentLayer(int worksId) const {
    auto found = m_comments.find(worksId);
    return found == m_comments.end() ? nullptr : found->second;
}

void vqCLCWorkList::ReadPage() {
    Log("vqCLCWorkList::ReadPage " + std::to_string(m_nRequestedPage) + "," + std::to_string(m_works.size()));
    if (m_nRequestedPage != m_nLoadedPage || !m_pHost)
        return;
    // Removals move later works to earlier pages, so the position is worked out again. With pages
    // of 20, removing 5 of 60 works gives 55 / 20 = 2, and page 3 is read once more; appendWork
    // rejects the works already held and takes those that moved up.
    if (m_nRemoved > 0) {
        m_nRemoved = 0;
        m_nRequestedPage = m_nLoadedPage = static_cast<int>(m_works.size()) / kPageSize;
    }
    // Counted before the host is called, so a trigger cell built while the page is loading is
    // stopped by the check at the top.
    ++m_nRequestedPage;
    m_pHost->loadPage(this, m_nRequestedPage);
}

void vqCLCWorkList::DoReloadEnd() {
    Log("vqCLCWorkList::DoReloadEnd " + std::to_string(m_works.size()));
    // The trigger cell gives its place up first: a new footer lays the grid out again.
    if (m_pGrid)
        m_pGrid->removeLastIndex(static_cast<unsigned int>(m_nShown));
    if (m_nState == kEnded)
        setFooter(m_works.empty() ? "empty" : "end");
    // The loaded page catches up with the requested one, which allows the next ReadPage.
    ++m_nLoadedPage;
    // Doubles as the index of the next trigger cell: after 40 works it is 40, the cell removed
    // when the following page ends.
    m_nShown = static_cast<int>(m_works.size());
}

// Starts again from page 1. The works and counters are cleared before the grid reloads, so it
// finds the trigger cell alone, and that cell requests the page.
void vqCLCWorkList::reload() {
    ++m_nLoad;
    clearWorks();
    m_nPendingWork = 0;
    m_nState = kIdle;
    resetCounts();
    setFooter("waiting");
    if (m_pGrid)
        m_pGrid->reloadData();
}

// Null and works already in the list are refused with false. An accepted work is retained until
// onWorkRemoved or clearWorks releases it.
bool vqCLCWorkList::appendWork(vqWorkData* work) {
    if (!work || containsWork(work->worksId))
        return false;
    work->retain();
    m_works.push_back(work);
    return true;
}

bool vqCLCWorkList::containsWork(int worksId) const {
    return findWork(worksId) >= 0;
}

int vqCLCWorkList::findWork(int worksId) const {
    for (size_t i = 0; i < m_works.size(); ++i) {
        if (m_works[i]->worksId == worksId)
            return static_cast<int>(i);
    }
    return -1;
}

void vqCLCWorkList::clearWorks() {
    for (vqWorkData* work : m_works)
        work->release();
    m_works.clear();
    for (auto& [id, layer] : m_comments) {
        // Releasing may not destroy the layer, as a cell can still hold it; detaching makes sure
        // it no longer reaches this list.
        layer->detach();
        layer->release();
    }
    m_comments.clear();
    m_pendingResizes.clear();
}

void vqCLCWorkList::dropCommentLayer(int worksId) {
    m_pendingResizes.erase(worksId);
    auto found = m_comments.find(worksId);
    if (found == m_comments.end())
        return;
    found->second->detach();
    found->second->release();
    m_comments.erase(found);
}

void vqCLCWorkList::setFooter(const char* kind) {
    m_footerKind = kind;
    if (m_pGrid)
        m_pGrid->setFooterNode(vqCampWorksMgr::getInstance()->createListFooter(
            m_footerKind, "@campaign_works_none", "@campaign_works_no_more", getContentSize().width));
}

// The index is checked before the cast, since -1 would turn into a huge unsigned number.
CCWaterFlowViewCell* vqCLCWorkList::visibleCell(int index) const {
    return m_pGrid && index >= 0 ? m_pGrid->cellAtIndex(static_cast<unsigned int>(index)) : nullptr;
}

// Events for another app or campaign are ignored. An event can name a work this list does not
// hold, so each branch looks the work up first.
void vqCLCWorkList::onWorkEvent(int event, int appId, int campaignId, int worksId, int) {
    if (appId != m_nAppId || campaignId != m_nCampaignId)
        return;
    switch (event) {
        case vqCampWorksMgr::WorkEventRemoved:
            onWorkRemoved(worksId);
            break;
        case vqCampWorksMgr::WorkEventRecommended:
        case vqCampWorksMgr::WorkEventUnrecommended: {
            const int at = findWork(worksId);
            if (at < 0)
                break;
            // The work is updated even when its cell is not on screen; a card built later reads
            // the flag from it.
            m_works[static_cast<size_t>(at)]->isRecommend = event == vqCampWorksMgr::WorkEventRecommended;
            CCWaterFlowViewCell* cell = visibleCell(at);
            if (auto* card = cell ? dynamic_cast<vqCLCWork*>(cell->getChildByTag(kCardTag)) : nullptr)
                card->updateRecommendLabel();
            break;
        }
        case vqCampWorksMgr::WorkEventFlowerGiven:
            onWorkFlowerGiven(worksId);
            break;
        default:
            break;
    }
}

void vqCLCWorkList::onWorkRemoved(int worksId) {
    const int at = findWork(worksId);
    if (at < 0)
        return;
    // The trigger cell moves down with the works: after one of 20 is removed it sits at index 19.
    // m_nRemoved tells ReadPage to work out its page again.
    --m_nShown;
    ++m_nRemoved;
    m_works[static_cast<size_t>(at)]->release();
    // The work leaves m_works before deleteIndex, so the grid and numberOfCells agree if it asks
    // for the count.
    m_works.erase(m_works.begin() + at);
    dropCommentLayer(worksId);
    if (m_nState == kEnded && m_works.empty())
        setFooter("empty");
    if (m_pGrid)
        m_pGrid->deleteIndex(static_cast<unsigned int>(at));
}

void vqCLCWorkList::onWorkFlowerGiven(int worksId) {
    const int at = findWork(worksId);
    if (at < 0)
        return;
    vqWorkData* work = m_works[static_cast<size_t>(at)];
    // Has to be read before awardFlower is set, because afterwards the condition is false for
    // every work and the cell would keep its old height.
    const bool hadPanel = work->awardFlower < 1 && work->Can(vqWorkData::WorkRightFlower);
    work->awardFlower = 1;
    if (!hadPanel)
        return;
    // The card's panel is a clone of this prototype, so its height is known even when no card is
    // on screen.
    const float h = HeightOf(vqCampWorksMgr::getInstance()->prototype(vqCampWorksMgr::kRewardRow));
    if (CCWaterFlowViewCell* cell = visibleCell(at)) {
        if (auto* card = dynamic_cast<vqCLCWork*>(cell->getChildByTag(kCardTag)))
            card->onFlowerGiven();
        const CCSize size = cell->getContentSize();
        cell->setContentSize(CCSize(size.width, size.height - h));
    }
    // The grid is told of the new height whether or not the cell is visible.
    if (m_pGrid)
        m_pGrid->growCellAtIndex(static_cast<unsigned int>(at), -h);
}

CLCBase* vqCLCWorkList::createCommentView(vqWorkData* work) {
    const float column = vqCampWorksMgr::getInstance()->metrics().nameRowWidth;
    const bool mayDelete = work->Can(vqWorkData::WorkRightDelete);
    vqCommentBlockSettings settings;
    settings.appId = m_nAppId;
    settings.contentId = std::to_string(work->worksId);
    // The delete bit is added only for users with the delete right: 0x34 becomes 0x35.
    settings.featureMask = kCommentFeatures | (mayDelete ? kCommentDelete : 0);
    settings.layoutType = 1;
    settings.width = column;
    settings.authorId = work->authorId;
    settings.managesComments = mayDelete;
    // The margin is cut to a whole number: a column of 700 gives 700 / 30 = 23.3, so 23.
    settings.leftMargin = settings.rightMargin = std::trunc(column / 30);
    settings.visibleHeight = getContentSize().height;
    char time[64] = {};
    vq_format_date(time, work->submitTime, kTimeParts);
    settings.publishTime = FormatCampaignTime(time);
    vqJson* config = GetSessionDataServices().GetCommentConfig(m_nAppId);
    // Without a configuration or its "method" array, the settings keep their default actions.
    if (std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr)
        settings.actions = *actions;
    return GetCommentServices().CreateCommentBlock(settings, nullptr, nullptr, nullptr);
}

// Cells must not change size while the grid is laying them out, so the work is noted for visit;
// otherwise the change is applied at once.
void vqCLCWorkList::onCommentResized(vqWorkData* work, CCNode*) {
    if (m_pGrid && m_pGrid->isLayingOut())
        m_pendingResizes.insert(work->worksId);
    else
        applyCommentHeight(work->worksId);
}

// Carries a comment layer's height change over to its cell and the grid. If the comments grow from
// 100 to 150, the cell grows by 50 and the card, which stands on the comments, moves up by 50. The
// layer has already resized itself.
void vqCLCWorkList::applyCommentHeight(int worksId) {
    const int at = findWork(worksId);
    vqCLCWorkComment* layer = at >= 0 ? commentLayer(worksId) : nullptr;
    if (!layer || layer->changeCount() == 0)
        return;
    const float d = layer->currentHeight() - layer->appliedHeight();
    // Several changes may cancel out, as from 100 to 130 and back. The series is closed here even
    // if the difference is too small to move anything.
    layer->markApplied();
    if (std::fabs(d) <= kUnchangedBelow)
        return;
    if (CCWaterFlowViewCell* cell = visibleCell(at)) {
        const CCSize size = cell->getContentSize();
        cell->setContentSize(CCSize(size.width, size.height + d));
        if (CCNode* card = cell->getChildByTag(kCardTag))
            card->setPositionY(card->getPositionY() + d);
    }
    if (m_pGrid)
        m_pGrid->growCellAtIndex(static_cast<unsigned int>(at), d);
}

void vqCLCWorkList::scrollListBy(vqWorkData*, CCNode*, float dy) {
    if (!m_pGrid)
        return;
    const CCPoint offset = m_pGrid->getContentOffset();
    m_pGrid->setContentOffset(CCPoint(offset.x, offset.y + dy), false);
}

// Returns 1 for an action it handles, else 0. A card or comment layer can report a work that has
// already left the list, and such a report is ignored. Delete and flower first ask the user and
// leave the work's id in m_nPendingWork for the dialog's callback.
int vqCLCWorkList::onWorkAction(vqWorkData* work, CCNode*, int action, int value) {
    if (!work || findWork(work->worksId) < 0)
        return 0;
    switch (action) {
        case kActionDelete:
            m_nPendingWork = work->worksId;
            GetDialogServices().ShowMsgBox("@artshow_delete", "", kMsgBoxOkCancel, this,
                                           msgbox_selector(vqCLCWorkList::onDeleteConfirmed));
            return 1;
        case kActionShare:
            shareWork(work);
            return 1;
        case kActionFlower:
            // While a gift is being sent the tap counts as handled, but no second question
            // appears.
            if (GiftsUnderWay().count(work->worksId) != 0)
                return 1;
            m_nPendingWork = work->worksId;
            m_nPendingAuthor = work->authorId;
            GetDialogServices().ShowMsgBox("@redflower_show_set", "", kMsgBoxOkCancel, this,
                                           msgbox_selector(vqCLCWorkList::onFlowerConfirmed));
            return 1;
        case kActionPin:
        case kActionUnpin:
            pin(work, action == kActionPin);
            return 1;
        case kActionSchool:
        case kActionClass:
        case kActionAuthor:
            if (m_pHost)
                m_pHost->onUserAction(this, action, value);
            return 1;
        default:
            return 0;
    }
}

// The work's flag is not touched here. It changes when the reply's event reaches onWorkEvent, so a
// failed request leaves the label as it was.
void vqCLCWorkList::pin(vqWorkData* work, bool recommend) {
    m_nPendingWork = work->worksId;
    if (m_nAppId != kAppId)
        return;
    RecommendCampaignWork(work->worksId, recommend, this,
                          recommend ? httpresponse_selector(vqCLCWorkList::onRecommendReply)
                                    : httpresponse_selector(vqCLCWorkList::onUnrecommendReply),
                          AsData(work->worksId));
}

// Passes a web link and a program link to the share sheet, both naming the campaign and the work.
// The picture is the shareMedia that vqCLCWork::addMainContent stored when the card was built.
void vqCLCWorkList::shareWork(vqWorkData* work) {
    const std::string worksId = std::to_string(static_cast<unsigned>(work->worksId));
    const std::string campaignId = std::to_string(static_cast<unsigned>(work->campaignId));
    const std::string link = "http://" + vqApp::GetShareServerHost() +
                             "/ShareActivity.aspx?newstype=huodong&worksid=" + worksId + "&id=" + campaignId;
    const std::string programLink = "vqshell://huodong?id=" + campaignId + "&worksid=" + worksId;
    GetCommentServices().OpenShareSheetWithLinks(kAppId, 0, vqCommentServices::kShareWebPage, link,
                                                 GetMsgString("@Share_Title_huodongworks"), work->workName,
                                                 work->shareMedia, programLink);
}

// The change goes out through the manager, so this list and others showing the same campaign
// update by the same route, onWorkEvent.
void vqCLCWorkList::notify(int event, int worksId) {
    vqCampWorksMgr::getInstance()->notifyWorkEvent(event, m_nAppId, m_nCampaignId, worksId);
}

void vqCLCWorkList::onDeleteConfirmed(int, int buttonId, void*, void*) {
    // reload sets the pending id to 0, so a question answered after a reload deletes nothing.
    if (buttonId != kOkButton || m_nPendingWork == 0)
        return;
    RemoveCampaignWork(m_nAppId, m_nCampaignId, m_nPendingWork, this,
                       httpresponse_selector(vqCLCWorkList::onDeleteReply), AsData(m_nPendingWork));
}

void vqCLCWorkList::onDeleteReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    Toast("@cam_n_m_res_del_success");
    // The id comes back with the reply, so the right work is removed even if another action has
    // since changed m_nPendingWork.
    notify(vqCampWorksMgr::WorkEventRemoved, FromData(userData));
}

void vqCLCWorkList::onRecommendReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    Toast("@msg_news_recommend_success");
    notify(vqCampWorksMgr::WorkEventRecommended, FromData(userData));
}

void vqCLCWorkList::onUnrecommendReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    Toast("@msg_news_un_recommend_success");
    notify(vqCampWorksMgr::WorkEventUnrecommended, FromData(userData));
}

void vqCLCWorkList::onFlowerConfirmed(int, int buttonId, void*, void*) {
    // The gift set is checked again because another list may have sent a flower for this work
    // while the question was open.
    if (buttonId != kOkButton || m_nAppId != kAppId || m_nPendingWork == 0 ||
        GiftsUnderWay().count(m_nPendingWork) != 0)
        return;
    // The work is marked only if the request was started; otherwise the user can try again at
    // once.
    if (GiveCampaignWorkFlower(m_nCampaignId, m_nPendingWork, m_nPendingAuthor, this,
                               httpresponse_selector(vqCLCWorkList::onFlowerReply)))
        GiftsUnderWay().insert(m_nPendingWork);
}

void vqCLCWorkList::onFlowerReply(int status, vqHttpResponse* response, void*) {
    const int worksId = m_nPendingWork;
    GiftsUnderWay().erase(worksId);
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    vqJson* value = reply->getObject("v", false);
    // A reply without a "v" object is treated like a refusal: only a "v1" of 1 counts as a gift.
    if (!value || value->getInt("v1", 0) != 1) {
        GetDialogServices().ShowMsgBox("@redflower_show_add_fail", "", kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return;
    }
    // The gift is taken: the work counts as flowered everywhere, whatever the award's answer.
    notify(vqCampWorksMgr::WorkEventFlowerGiven, worksId);
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string url = "/rest/activity/setaward.ashx?ua_id=" + std::to_string(worksId) + "&act=1&type=1";
    // The waiting box appears only when the award request has really been started.
    if (client && client->Request(url.c_str(), this, httpresponse_selector(vqCLCWorkList::onAwardReply),
                                  AsData(worksId)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// No work changes here, whatever the answer, because the flower was announced before the award was
// requested.
void vqCLCWorkList::onAwardReply(int status, vqHttpResponse* response, void*) {
    CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
}
