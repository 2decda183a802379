/*
 * Shows which members of one class handed in a work for a campaign and which did not, as two
 * titled sections of member cells. Creation takes the section, row and cell templates from the
 * layout and measures the column grid from them. The first onEnter puts up a list with a waiting
 * row and sends the request; the reply swaps that row for the two sections. Between request and
 * reply the view holds a reference to itself.
 */
#include "features/newcampaign/statistics/vqClassStatView.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Widget.h"
#include "features/newcampaign/kit/vqLayoutParts.h"
#include "features/newcampaign/kit/vqWaitingNode.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kLayout = "ui/NewCampaign/statistics.json";
constexpr const char* kAvatarUserParam = "_userImage_Widget_UserID";

// Keeps the order and any duplicates of the reply. A missing array gives an empty list; null
// elements, non-integer values, 0 and ids outside the int range are skipped, so [12, null, 0, 7]
// becomes {12, 7}.
std::vector<int> MemberIds(vqJson& data, const char* key) {
    std::vector<int> ids;
    std::vector<vqJsonNode*>* list = data.getArray(key);
    if (!list)
        return ids;
    for (vqJsonNode* element : *list) {
        const int64_t id = element && (element->kind == vqJsonNode::kInt || element->kind == vqJsonNode::kInt64)
                                 ? element->getNumberAsInt64()
                                 : 0;
        if (id != 0 && id >= INT32_MIN && id <= INT32_MAX)
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}

}  // namespace

vqCampcntStatView::vqClassStatView::vqClassStatView(CampaignData* campaign, int classId)
    : m_pCampaign(campaign), m_nClassId(classId) {
    m_pCampaign->retain();
}

vqCampcntStatView::vqClassStatView* vqCampcntStatView::vqClassStatView::create(CampaignData* campaign,
                                                                                int classId) {
    if (!campaign)
        return nullptr;
    auto* view = new vqClassStatView(campaign, classId);
    if (!view->CCLayer::init() || !view->InitPanels()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// The templates may still be null here, because create deletes the view when InitPanels stops
// halfway.
vqCampcntStatView::vqClassStatView::~vqClassStatView() {
    for (CLCBase* panel : {m_pSection, m_pRow, m_pCell})
        if (panel)
            panel->release();
    m_pCampaign->release();
}

// The first two sample cells of the row give the grid: the start x and the distance from one cell
// to the next. The samples are then taken out, so that clones of the row start without them.
bool vqCampcntStatView::vqClassStatView::InitPanels() {
    ui::Widget* list = LayoutChild(LoadLayoutWidget(kLayout), "ListView_submit");
    if (!TakeLayoutPart(list, "Panel_113", &m_pSection) || !TakeLayoutPart(list, "Panel_115", &m_pRow))
        return false;
    CLCBase* first = m_pRow->FindByName("Panel_tx_0");
    CLCBase* second = m_pRow->FindByName("Panel_tx_1");
    if (!first || !second)
        return false;
    m_fFirstX = first->getPositionX();
    m_fStep = second->getPositionX() - m_fFirstX;
    // A step of zero or less would break the division below and stack the cells on each other.
    if (m_fStep <= 0)
        return false;
    // The cast rounds down, so only whole steps count: a row 640 wide with the first cell at 40
    // and a step of 130 gives 600 / 130, thus 4 columns. At least 1 is kept, since AddSection
    // advances by this number.
    m_nColumns = std::max(1, static_cast<int>((m_pRow->getContentSize().width - m_fFirstX) / m_fStep));
    m_pCell = first;
    // Retained before it leaves the row, whose reference may be the last one.
    m_pCell->retain();
    if (CLCBase* picture = m_pCell->FindByName("Image_59"))
        picture->removeFromParent();
    first->removeFromParent();
    second->removeFromParent();
    return true;
}

// The list doubles as the mark of a finished first entry: entering again neither rebuilds it nor
// sends a second request.
void vqCampcntStatView::vqClassStatView::onEnter() {
    CCLayer::onEnter();
    if (m_pList)
        return;
    const CCSize size = getContentSize();
    addChild(CCLayerColor::create(ccc4(255, 255, 255, 255), size.width, size.height));
    m_pList = CLCListView::create();
    if (!m_pList || !m_pList->InitList(1, 1, "", CCPointZero, size)) {
        m_pList = nullptr;
        return;
    }
    addChild(m_pList, 1);
    m_pList->AddItem(CreateWaitingNode(CCSize(size.width, m_pRow->getContentSize().height)), -1);
    m_pList->Relayout(0);
    const std::string url = std::string(kJoinPath) + "?active=" + std::to_string(m_pCampaign->active_id) +
                            "&cls=" + std::to_string(m_nClassId);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(vqClassStatView::OnJoinReply), nullptr))
        return;
    // Held for the reply: the client answers no target that only it still holds.
    retain();
}

void vqCampcntStatView::vqClassStatView::OnJoinReply(int status, vqHttpResponse* response, void*) {
    // Balances the retain made after the request was sent. With autorelease instead of release the
    // view stays alive to the end of this method, even if that was the last reference.
    autorelease();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data || !m_pList)
        return;
    m_submitted = MemberIds(*data, "y");
    m_missing = MemberIds(*data, "n");
    m_pList->RemoveAll();
    AddSection("@hw_stu_submit", m_submitted);
    AddSection("@hw_stu_unsubmit", m_missing);
    m_pList->Relayout(0);
}

// An empty section still gets its title. Members fill rows from the left: 7 members in 3 columns
// start rows at 0, 3 and 6, and the last row holds one cell.
void vqCampcntStatView::vqClassStatView::AddSection(const char* title, const std::vector<int>& members) {
    CLCBase* header = CLCBase::Clone(m_pSection);
    if (auto* label = FindChildAs<CLCText>(header, "Label_114"))
        label->SetText(GetRscString(title));
    m_pList->AddItem(header, -1);
    const size_t columns = static_cast<size_t>(m_nColumns);
    for (size_t start = 0; start < members.size(); start += columns) {
        CLCBase* row = CLCBase::Clone(m_pRow);
        for (size_t i = start; i < std::min(members.size(), start + columns); ++i) {
            const int user = members[i];
            // The parameter is set only while the cell is cloned, so each clone finds its own user
            // and no later clone picks up this one.
            SetGlobalParam(kAvatarUserParam, GlobalParamInt(user));
            CLCBase* cell = CLCBase::Clone(m_pCell);
            RemoveGlobalParam(kAvatarUserParam);
            cell->setPositionX(m_fFirstX + static_cast<float>(i - start) * m_fStep);
            if (auto* name = FindChildAs<CLCText>(cell, "_UserNickName")) {
                name->SetOverflowEllipsis(true, "..");
                name->SetNickName(user, false, "%s");
            }
            // OnMemberTapped reads the user back from this tag.
            cell->setTag(user);
            row->addChild(cell);
            row->AddTouchNodeWithScale(cell, this, touchnode_selector(vqClassStatView::OnMemberTapped), 1.0f, 0.98f);
        }
        m_pList->AddItem(row, -1);
    }
}

void vqCampcntStatView::vqClassStatView::OnMemberTapped(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        GetPersonInfoServices().OpenPersonInfo(node->getTag());
}
