/*
 * Shows a campaign's record as rows of a list and keeps them in step with changes to it. The first
 * onEnter makes the list and schedules Build, which appends the rows from top to bottom and then
 * takes the waiting box down. A change event for the same campaign empties the list and runs Build
 * again. The view is a delegate of the campaign manager from init until its destructor.
 */
#include "features/newcampaign/content/vqCampcntDetailView.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "app/public/vqSessionDataServices.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/kit/vqCampaignMoreMenu.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/FillContentListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kMonthDayHourMinute = 0x36;
constexpr int kHourMinute = 0x30;
constexpr int kContentJsonVersion = 121;
constexpr int kLobbyAppId = 11;

// A copy of the period row prototype with its button gone and its label showing the text (or gone too).
CLCBase* PeriodRow(const char* text) {
    // The publisher's row serves as the pattern for plain text rows, which is why its button has
    // to go. A missing prototype gives null, which AddRow ignores.
    CLCBase* prototype = vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kDetailPublisherRow);
    CLCBase* row = prototype ? CLCBase::Clone(prototype) : nullptr;
    if (!row)
        return nullptr;
    if (CLCBase* button = row->FindByName("Button_75"))
        button->removeFromParent();
    auto* label = dynamic_cast<CLCText*>(row->FindByName("Label_29"));
    if (label && text)
        label->SetText(text);
    else if (label)
        label->removeFromParent();
    return row;
}

}  // namespace

vqCampcntDetailView* vqCampcntDetailView::create(vqCampaignContentScene* scene) {
    auto* view = new vqCampcntDetailView(scene);
    // The scene is tested before init runs, because init reads the record through it.
    if (!scene || !view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool vqCampcntDetailView::init() {
    if (!CCLayer::init())
        return false;
    // The reference to the record is held by the scene; this view only borrows it.
    m_pCampaign = m_pScene->campaign();
    if (!m_pCampaign)
        return false;
    vqCampaignMgr::getInstance()->addDelegate(this);
    return true;
}

vqCampcntDetailView::~vqCampcntDetailView() {
    vqCampaignMgr::getInstance()->removeDelegate(this);
}

void vqCampcntDetailView::onEnter() {
    CCLayer::onEnter();
    // The list also marks that the first entry is over: coming back from a pushed screen keeps the
    // rows as they are.
    if (m_pList)
        return;
    m_pList = CLCListView::create();
    if (!m_pList || !m_pList->InitList(1, 1, "campaign_detail", CCPointZero, getContentSize()))
        return;
    addChild(m_pList);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Built on the next frame, once the waiting box has been drawn.
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(0), CCCallFunc::create(this, callfunc_selector(vqCampcntDetailView::Build))));
}

// Null is accepted, so callers can pass on the result of a cell maker or a clone without testing
// it.
void vqCampcntDetailView::AddRow(CCNode* row) {
    if (!row)
        return;
    row->setPosition(CCPointZero);
    m_pList->AddItem(row, -1);
}

// For a campaign from 3 May 09:00 to 3 May 17:30 the end shows only 17:30; if it ended on 4 May,
// the end would carry its month and day too.
std::string vqCampcntDetailView::PeriodText(const CampaignData& campaign) {
    char begin[kVqDateTextSize] = {};
    char end[kVqDateTextSize] = {};
    vq_format_date(begin, campaign.begin_time, kMonthDayHourMinute);
    vq_format_date(end, campaign.end_time,
                   vq_is_same_day(campaign.begin_time, campaign.end_time) ? kHourMinute : kMonthDayHourMinute);
    std::string text;
    FormatRscString(&text, "%s:%s - %s", GetRscString("@common_date"), begin, end);
    return text;
}

// Only appends, so the list must be empty when it is called. The order of the AddRow calls is the
// order on screen.
void vqCampcntDetailView::Build() {
    if (!m_pList)
        return;
    const vqCampaignMgr& kit = *vqCampaignMgr::getInstance();
    const CLCBase* cardRow = kit.prototype(vqCampaignMgr::kDetailTitleRow);
    // The content is laid out to the width of the title card, or to the view's width when that
    // prototype is missing.
    const float width = cardRow ? cardRow->getContentSize().width : getContentSize().width;
    CLCBase* title = kit.createDetailTitleCell(*m_pCampaign, true);
    AddRow(title);
    vqSessionDataServices& data = GetSessionDataServices();
    // The long press is attached only for users who hold a power in one of these two apps.
    if (title && (data.HoldsAppPower(kLobbyAppId) || data.HoldsAppPower(CampaignData::kAppId)))
        title->AddTouchNode(title, this, touchnode_selector(vqCampcntDetailView::OnHeaderLongPress), false);
    if (auto* more = title ? dynamic_cast<CLCButton*>(title->FindByName("Button_more")) : nullptr)
        more->event.SetHandler(this, event_selector(vqCampcntDetailView::OnMoreClicked), nullptr);
    if (!m_pCampaign->attachment.empty())
        AddRow(kit.createAttachmentCell(*m_pCampaign));
    if (!m_pCampaign->active_content.empty())
        BuildContent(width);
    CLCBase* publisher = kit.createPublisherCell(*m_pCampaign);
    AddRow(publisher);
    AddRow(PeriodRow(PeriodText(*m_pCampaign).c_str()));
    const std::string scope = std::string(GetRscString("@btntxt_common_range")) + ":" + m_pCampaign->GetScopeText();
    AddRow(PeriodRow(scope.c_str()));
    // Rows without text have neither label nor button, and leave blank room under the last line.
    AddRow(PeriodRow(nullptr));
    AddRow(PeriodRow(nullptr));
    m_pList->Relayout(0);
    // The publisher's row is the one that keeps this button, as PeriodRow removes it from its
    // copies.
    if (auto* share = publisher ? dynamic_cast<CLCButton*>(publisher->FindByName("Button_75")) : nullptr)
        share->event.SetHandler(this, event_selector(vqCampcntDetailView::OnShareClicked), nullptr);
    GetDialogServices().HideWaitingBox();
}

void vqCampcntDetailView::BuildContent(float width) {
    auto content = std::make_unique<vqJson>();
    if (!content->parse(m_pCampaign->active_content.c_str()))
        return;
    // A version of 122 or more means the whole JSON is the content; 121 and below take the older
    // form.
    if (m_pCampaign->client_ver > kContentJsonVersion) {
        FillCampaignContentList(m_pList, content.get(), width, 0);
        return;
    }
    // The older form: a summary, then the detail as a content JSON of its own.
    if (const std::string summary = content->getString("summary", ""); !summary.empty())
        AddRow(PeriodRow(summary.c_str()));
    // The detail is a string that itself holds JSON, so it needs a second parse. If that fails,
    // the summary row still stands.
    const std::string detail = content->getString("content_detail", "");
    auto parsed = std::make_unique<vqJson>();
    if (!detail.empty() && parsed->parse(detail.c_str()))
        FillCampaignContentList(m_pList, parsed.get(), width, 0);
}

// Called for the phases of a touch; those other than the long press are ignored.
void vqCampcntDetailView::OnHeaderLongPress(CCNode*, int phase) {
    if (phase != kTouchNodeLongPress)
        return;
    // The id is written as unsigned, so 42 gives "id=42" and a negative id would appear as a large
    // positive number.
    const std::string link =
        "vqshell://huodong?id=" + std::to_string(static_cast<unsigned>(m_pCampaign->active_id)) + "&worksid=0";
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string text;
    FormatMsgString(&text, "@msg_news_shell_url", link.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool vqCampcntDetailView::OnMoreClicked(int event, void* button, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    // The cast holds because Build attaches this handler to a CLCButton and to nothing else.
    vqCampaignMoreMenu::Open(m_pCampaign, static_cast<CLCButton*>(button), true);
    return true;
}

bool vqCampcntDetailView::OnShareClicked(int event, void*, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    m_pCampaign->Share();
    return true;
}

// Events that arrive before the first entry are ignored, as there is no list yet and Build will
// read the record then anyway. The record passed in is not used: the rows come from the one the
// view already holds.
bool vqCampcntDetailView::onCampaignEvent(int event, int campaignId, CampaignData*) {
    if (event != vqCampaignMgr::CampaignEventChanged || campaignId != m_pCampaign->active_id || !m_pList)
        return false;
    // Without this the rebuilt rows would follow the old ones.
    m_pList->RemoveAll();
    Build();
    return false;
}
