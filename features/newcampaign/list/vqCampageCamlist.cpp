/*
 * Feeds a waterfall grid page by page. A setter chooses the service and the selectors, onEnter
 * builds the grid, and until the list has ended numberOfCells counts one trigger cell beyond the
 * campaigns. When the grid asks for that cell, ReadNextPage sends a request; OnReadListAck merges
 * the reply into m_campaigns and OnPageEnd removes the old trigger. The requested and received
 * page counts together let one request out at a time. Choose the source before the grid asks for
 * its first page, as the request is built from the fields at that moment.
 */
#include "features/newcampaign/list/vqCampageCamlist.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMoreMenu.h"
#include "features/newcampaign/kit/vqWaitingNode.h"
#include "features/newcampaign/log/vqUserActionUpload.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPowerApp = CampaignData::kAppId;
// A page beyond this many campaigns is cut: ten are asked for.
constexpr size_t kMaxPageElements = 1000;

// Zones of other forms add no grade bits to the filter of list kind 0.
bool IsClassOrGradeZone(int form) {
    return form == 101 || form == 201 || form == 202 || form == 302;
}

// The area's county, city and province as its level has them; false when the area is unknown.
bool AddAreaParams(vqHttpParams& params, int areaId) {
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (!area)
        return false;
    // Level 3 sends county, city and province, level 2 city and province, level 1 the province
    // alone. A known area of another level adds nothing and still counts as success.
    if (area->m_nLevel == 3)
        params.addInt("county", area->GetCountyId());
    if (area->m_nLevel == 3 || area->m_nLevel == 2)
        params.addInt("city", area->GetCityId());
    if (area->m_nLevel >= 1 && area->m_nLevel <= 3)
        params.addInt("province", area->GetProvinceId());
    return true;
}

}  // namespace

vqCampageCamlist* vqCampageCamlist::create() {
    auto* layer = new vqCampageCamlist();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqCampageCamlist::init() {
    if (!CCLayer::init())
        return false;
    // The cards come from the kit: held for as long as the list lives.
    vqCampaignMgr::getInstance()->retainTemplates();
    // Events can arrive before the layer has entered, which is why the handlers test m_pGrid. The
    // destructor takes the registration back.
    vqCampaignMgr::getInstance()->addDelegate(this);
    return true;
}

vqCampageCamlist::~vqCampageCamlist() {
    // The grid is missing when the list never entered a scene, and then there is no wheel
    // registration to undo.
    if (m_pGrid)
        GetPlatformInterface().UnregisterWheelScrollView(m_pGrid);
    clearCampaigns();
    vqCampaignMgr::getInstance()->removeDelegate(this);
    vqCampaignMgr::getInstance()->releaseTemplates();
}

// The setters start no load; they store what the next ReadNextPage will send.
void vqCampageCamlist::SetListKind(int kind, int value) {
    m_path = kFilteredPath;
    m_bRecommended = false;
    m_nUserId = 0;
    m_nListKind = kind;
    m_nKindValue = value;
}

// AddFilterParams looks at the zone before the list kind, so a nonzero school or area decides the
// filter.
void vqCampageCamlist::SetZone(int areaId, int schoolId) {
    m_path = kFilteredPath;
    m_bRecommended = false;
    m_nUserId = 0;
    m_nAreaId = areaId;
    m_nSchoolId = schoolId;
}

void vqCampageCamlist::SetPublisher(int userId) {
    m_path = kPublisherPath;
    m_bRecommended = false;
    m_nUserId = userId;
}

void vqCampageCamlist::SetRecommended() {
    m_path = kRecommendedPath;
    // With this flag ReadNextPage sends the page size and number alone, without a user or filter.
    m_bRecommended = true;
    m_nUserId = 0;
}

void vqCampageCamlist::onEnter() {
    CCLayer::onEnter();
    // The layer enters again when a scene pushed above it is popped. The existing grid stays, with
    // its cards and pages.
    if (m_pGrid)
        return;
    const vqCampaignMgr::Metrics& metrics = vqCampaignMgr::getInstance()->metrics();
    // Without kit metrics the list takes the layer's width, and without a column width it becomes
    // a single column.
    const float listWidth = metrics.row95Size.width > 0 ? metrics.row95Size.width : getContentSize().width;
    const float column = metrics.columnWidth > 0 ? metrics.columnWidth : listWidth;
    m_pGrid = vqWaterFlowView::create(this, CCSize(listWidth, getContentSize().height), column);
    if (!m_pGrid)
        return;
    m_pGrid->setFlowDelegate(this);
    m_pGrid->setAnchorPoint(CCPointZero);
    // Centres a list narrower than the layer: 710 in 750 starts at x 20.
    m_pGrid->setPosition(CCPoint((getContentSize().width - listWidth) * 0.5f, 0));
    addChild(m_pGrid, 10);
    GetPlatformInterface().RegisterWheelScrollView(m_pGrid, 1);
    m_nPagesRequested = m_nPagesReceived = m_nLaidOut = 0;
    // The state must leave kBeforeEntry before reloadData; otherwise numberOfCells gives 0 and no
    // trigger cell asks for the first page.
    m_nState = kIdle;
    setFooter("waiting");
    m_pGrid->reloadData();
}

unsigned int vqCampageCamlist::numberOfCells(vqWaterFlowView*) {
    if (m_nState == kBeforeEntry)
        return 0;
    const auto count = static_cast<unsigned int>(m_campaigns.size());
    // Ten campaigns in an unfinished list give 11 cells, index 10 being the trigger. Thirteen in
    // an ended list give 13.
    return m_nState == kEnded ? count : count + 1;
}

CCWaterFlowViewCell* vqCampageCamlist::cellAtIndex(vqWaterFlowView*, unsigned int index) {
    CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
    const float column = vqCampaignMgr::getInstance()->metrics().columnWidth;
    // The trigger cell keeps this zero height; a campaign's cell takes the size of its card below.
    cell->setContentSize(CCSize(column, 0));
    if (index < m_campaigns.size()) {
        // The pointer is borrowed from m_campaigns. The trigger cell gets none, so cellTouched
        // ignores it.
        cell->setUserData(m_campaigns[index]);
        if (CCNode* card = CreateCampaignCard(m_campaigns[index])) {
            card->setAnchorPoint(CCPointZero);
            card->setPosition(CCPointZero);
            cell->setContentSize(card->getContentSize());
            cell->addChild(card);
        }
        return cell;
    }
    // The grid may ask for this cell repeatedly; ReadNextPage ignores the call while a page is
    // outstanding.
    ReadNextPage();
    return cell;
}

CCNode* vqCampageCamlist::CreateCampaignCard(CampaignData* campaign) const {
    const vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    const vqCampaignMgr::Metrics& metrics = kit.metrics();
    CCLayer* card = CCLayer::create();
    // Rows are stacked from the bottom edge upwards, so the first one added is the lowest and the
    // title ends on top. Heights of 20, 80 and 300 put the rows at 0, 20 and 100 and make the card
    // 400 high. A null row takes no space.
    float y = 0;
    auto stack = [card, &y](CCNode* row) {
        if (!row)
            return;
        row->setAnchorPoint(CCPointZero);
        row->setPosition(CCPoint(0, y));
        card->addChild(row);
        y += row->getContentSize().height;
    };
    if (CLCBase* bottom = kit.prototype(vqCampaignMgr::kCardRow18))
        stack(CLCBase::Clone(bottom));
    CLCBase* publisher = kit.createCardPublisherCell(*campaign);
    stack(publisher);
    if (!campaign->summary.empty())
        stack(kit.createSummaryCell(*campaign));
    const CLCBase* titleRow = kit.prototype(vqCampaignMgr::kCardTitleRow);
    const float titleHeight = titleRow ? titleRow->getContentSize().height : 0;
    const float gridHeight = m_pGrid ? m_pGrid->getViewSize().height : getContentSize().height;
    // The picture's height limit leaves room for two title rows in the visible grid: a view of
    // 1000 with titles of 80 gives 840.
    stack(kit.createCardPictureCell(*campaign, gridHeight - 2 * titleHeight, true));
    CLCBase* title = kit.createCardTitleCell(*campaign);
    stack(title);
    // The handler needs a mutable target although building a card changes nothing in the list,
    // hence the cast.
    if (auto* more = title ? dynamic_cast<CLCButton*>(title->FindByName("Button_more")) : nullptr)
        more->event.SetHandler(const_cast<vqCampageCamlist*>(this),
                               event_selector(vqCampageCamlist::OnMoreTouched), campaign);
    if (auto* share = publisher ? dynamic_cast<CLCButton*>(publisher->FindByName("Button_75")) : nullptr)
        share->event.SetHandler(const_cast<vqCampageCamlist*>(this),
                                event_selector(vqCampageCamlist::OnShareTouched), campaign);
    card->setContentSize(CCSize(metrics.columnWidth, y));
    card->setUserData(campaign);
    return card;
}

bool vqCampageCamlist::OnShareTouched(int event, void*, void*, void* userData) {
    if (event != CLCButton::kEventClicked)
        return false;
    // The click counts as handled even when the campaign is no longer listed and nothing is
    // shared.
    if (auto* campaign = static_cast<CampaignData*>(userData); campaign && findCampaign(campaign->active_id) >= 0)
        campaign->Share();
    return true;
}

bool vqCampageCamlist::OnMoreTouched(int event, void* button, void*, void* userData) {
    if (event != CLCButton::kEventClicked)
        return false;
    auto* campaign = static_cast<CampaignData*>(userData);
    if (campaign && findCampaign(campaign->active_id) >= 0)
        vqCampaignMoreMenu::Open(campaign, static_cast<CLCButton*>(button), false);
    return true;
}

void vqCampageCamlist::cellTouched(vqWaterFlowView*, CCWaterFlowViewCell* cell) {
    auto* campaign = static_cast<CampaignData*>(cell->getUserData());
    if (!campaign || findCampaign(campaign->active_id) < 0)
        return;
    if (CCScene* scene = vqCampaignContentScene::scene(campaign))
        CCDirector::sharedDirector()->pushScene(scene);
}

// The load number travels as a pointer value and is compared, not dereferenced. After one reload
// the ticket is 2, so a reply carrying 1 is recognised as stale.
void* vqCampageCamlist::loadTicket() const {
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_nLoad));
}

void vqCampageCamlist::ReadNextPage() {
    // Equal counts mean that no request is outstanding. With 1 requested and 0 received, another
    // call does nothing.
    if (m_nPagesRequested != m_nPagesReceived)
        return;
    // Raised before it is sent, so page numbers start at 1.
    ++m_nPagesRequested;
    m_nState = kLoading;
    vqHttpParams params;
    if (!m_bRecommended) {
        if (m_nUserId != 0)
            params.addInt("uid", m_nUserId);
        else
            AddFilterParams(params);
    }
    params.addInt("size", kPageSize);
    params.addInt("p", m_nPagesRequested);
    // Without a client nothing goes out and the counts stay apart: no further page is asked.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->PostForm(m_path.c_str(), this, httpresponse_selector(vqCampageCamlist::OnReadListAck),
                         loadTicket(), true, &params);
}

// Collects the filter in locals and writes them at the end, leaving out zeros except for property,
// which is sent every time. The area parameters are the exception: AddAreaParams writes them
// straight away.
void vqCampageCamlist::AddFilterParams(vqHttpParams& params) const {
    vqSessionDataServices& data = GetSessionDataServices();
    int property = 0, role = 0, zone = 0, uid = 0, grade = 0;
    bool join = false;
    if (m_nSchoolId != 0 || m_nAreaId != 0) {
        property = -2;
        // A school replaces the area entirely. An area sets the role only when it is known.
        if (m_nSchoolId != 0)
            zone = m_nSchoolId;
        else if (AddAreaParams(params, m_nAreaId))
            role = 1;
    } else {
        switch (m_nListKind) {
            case 0:
                // The bits of all the user's matching zones are joined: bits 1 and 4 give 5.
                for (CGroupInfo* each : data.GetZoneList()) {
                    if (each && IsClassOrGradeZone(each->m_nModeForm))
                        grade |= CampaignGradeBit(*each);
                }
                break;
            case 1:
            case 2:
                zone = m_nKindValue;
                break;
            case 3:
                uid = m_nKindValue;
                join = true;
                break;
            case 6:
            case 7:
            case 8:
            case 9:
            case 10:
                // Kind 6 gives -1, while kinds 7 to 10 give 1 to 4.
                property = m_nListKind == 6 ? -1 : m_nListKind - 6;
                break;
            case 11:
                // The same property as kind 7, narrowed to one zone.
                zone = data.GetFirstPowerZone(kPowerApp, true);
                property = 1;
                break;
            default:
                break;
        }
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        const int type = user ? user->m_nUserType : 0;
        const int powerZone = data.GetFirstPowerZone(kPowerApp, false);
        // The grade filter is dropped when a power zone is found for a user whose type is neither
        // 1 nor 2, or when the send permission has a value of 0 or more. In other cases the bits
        // collected for kind 0 stay.
        if ((type != 1 && type != 2 && powerZone >= 0) ||
            data.GetPermissionValue("campaign_mgr", "send_campaign") >= 0)
            grade = 0;
        // Here the power zone's number is used as an area id, and a negative one is skipped.
        if (powerZone >= 0 && AddAreaParams(params, powerZone))
            role = 1;
    }
    params.addInt("property", property);
    if (role != 0)
        params.addInt("role", role);
    if (join)
        params.addInt("is_join", 1);
    if (zone != 0)
        params.addInt("zone_id", zone);
    // Kind 3 asks for the user stored in its value; the other kinds send the viewer, if there is
    // one.
    if (const int asker = uid != 0 ? uid : CampaignViewerId(); asker != 0)
        params.addInt("uid", asker);
    if (grade != 0)
        params.addInt("grade_code", grade);
}

void vqCampageCamlist::OnReadListAck(int status, vqHttpResponse* response, void* userData) {
    // Tested before anything is changed, so a late reply cannot alter the state or the campaigns
    // of the current load.
    if (userData != loadTicket())
        return;
    m_nState = kIdle;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* page = reply ? reply->getObject("data", false) : nullptr;
    // Leaving here skips OnPageEnd, so the received count stays behind and ReadNextPage sends
    // nothing until the reload branch of onCampaignEvent zeroes both counts.
    if (!page)
        return;
    std::vector<vqJsonNode*>* list = page->getArray("activity");
    // A page without the array counts as empty and so ends the list.
    const size_t count = list ? list->size() : 0;
    // Seven of ten ends the list, a full page does not. With exactly 20 campaigns, a third, empty
    // page is what ends it.
    if (count < static_cast<size_t>(kPageSize))
        m_nState = kEnded;
    for (size_t i = 0; i < count && i < kMaxPageElements; ++i) {
        vqJsonNode* element = (*list)[i];
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        const int id = object->getInt("active_id", 0);
        // A campaign can come again on a later page when the service's list has shifted in
        // between. The held record is refreshed instead of getting a second card.
        if (const int at = findCampaign(id); at >= 0) {
            m_campaigns[at]->InitWithJson(*object);
            continue;
        }
        // Elements without a positive id are skipped, but they were counted above when the page's
        // length was judged.
        CampaignData* campaign = id > 0 ? CampaignData::create(*object) : nullptr;
        if (!campaign)
            continue;
        // This reference belongs to m_campaigns and is given back in clearCampaigns or on the
        // deletion event.
        campaign->retain();
        m_campaigns.push_back(campaign);
        if (m_pActionLog)
            m_pActionLog->Send(1, 0, 0, std::to_string(id));
    }
    OnPageEnd();
}

void vqCampageCamlist::OnPageEnd() {
    // The trigger cell gives its place up first: a new footer lays the grid out again, and the trigger
    // would otherwise keep the place of the page's first card.
    if (m_pGrid)
        m_pGrid->removeLastIndex(static_cast<unsigned int>(m_nLaidOut));
    if (m_nState == kEnded)
        setFooter(m_campaigns.empty() ? "none" : "no_more");
    // The counts are equal again, so the next trigger cell may ask for the following page.
    ++m_nPagesReceived;
    // This is also the index of the next trigger cell: after two full pages it is 20.
    m_nLaidOut = static_cast<int>(m_campaigns.size());
}

void vqCampageCamlist::setFooter(const char* kind) {
    // Remembered even without a grid, so footerKind tells the latest kind asked for.
    m_footerKind = kind;
    if (!m_pGrid)
        return;
    const vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    const CCSize size = kit.metrics().row95Size;
    CCNode* footer = nullptr;
    if (m_footerKind == "waiting") {
        footer = CreateWaitingNode(size);
    } else if (CLCBase* prototype = kit.prototype(vqCampaignMgr::kCardRow95)) {
        footer = CLCBase::Clone(prototype);
        const char* text = m_footerKind == "none" ? "@cam_n_m_no_campaign" : "@cam_n_m_no_more";
        CCLabelTTF* label = CCLabelTTF::create(GetRscString(text), CLCBase::kControlFont, 28);
        label->setColor(ccc3(153, 153, 153));
        label->setPosition(CCPoint(footer->getContentSize().width * 0.5f, footer->getContentSize().height * 0.5f));
        footer->addChild(label);
    }
    // When the row prototype is missing, the grid is given a null footer.
    m_pGrid->setFooterNode(footer);
}

// The position found is also the grid's cell index, because cells follow the order of m_campaigns.
int vqCampageCamlist::findCampaign(int campaignId) const {
    for (size_t i = 0; i < m_campaigns.size(); ++i) {
        if (m_campaigns[i]->active_id == campaignId)
            return static_cast<int>(i);
    }
    return -1;
}

void vqCampageCamlist::clearCampaigns() {
    for (CampaignData* campaign : m_campaigns)
        campaign->release();
    m_campaigns.clear();
}

bool vqCampageCamlist::onCampaignEvent(int event, int campaignId, CampaignData* data) {
    switch (event) {
        case vqCampaignMgr::CampaignEventDeleted: {
            const int at = findCampaign(campaignId);
            if (at < 0)
                break;
            // Keeps the trigger's index in step with the shorter list: with 20 laid out, a
            // deletion moves the trigger from 20 to 19.
            --m_nLaidOut;
            m_campaigns[at]->release();
            // The campaign leaves the vector before the grid is told, so a grid that asks for the
            // number of cells gets the new count.
            m_campaigns.erase(m_campaigns.begin() + at);
            // An unfinished list keeps its waiting footer even when it becomes empty, since more
            // pages may follow.
            if (m_nState == kEnded && m_campaigns.empty())
                setFooter("none");
            if (m_pGrid)
                m_pGrid->deleteIndex(static_cast<unsigned int>(at));
            break;
        }
        case vqCampaignMgr::CampaignEventReload:
            if (!m_bReloadOnEvent || !m_pGrid)
                break;
            // Replies of the earlier load are dropped from now on.
            ++m_nLoad;
            m_nPagesRequested = m_nPagesReceived = m_nLaidOut = 0;
            clearCampaigns();
            // With no campaigns and an idle state the grid has one cell, the trigger at index 0,
            // which asks for page 1 again.
            m_nState = kIdle;
            setFooter("waiting");
            m_pGrid->reloadData();
            break;
        case vqCampaignMgr::CampaignEventEdited: {
            const int at = findCampaign(campaignId);
            if (at < 0 || !data)
                break;
            // The event may carry the very record held here; then only its card needs to be
            // updated.
            if (data != m_campaigns[at])
                m_campaigns[at]->CopyFrom(*data);
            if (m_pGrid)
                m_pGrid->updateCellAtIndex(static_cast<unsigned int>(at));
            break;
        }
        default:
            break;
    }
    return false;
}
