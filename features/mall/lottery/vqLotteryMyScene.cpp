#include "features/mall/lottery/vqLotteryMyScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// Laid out again and shown from its top, also when its rows are fewer than its height.
void ShowFromTop(CLCListView* list) {
    list->Relayout(0);
    if (list->listView)
        list->listView->ScrollToBeginning(false);
}

constexpr int kPopupTouchPriority = -20;
constexpr int kPopupZ = 200;
constexpr int kNothingToDeliver = 0;
constexpr int kWaitingForDetails = 1;
constexpr int kDelivered = 2;
constexpr int kCancelled = 3;

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// "yyyy.mm.dd" of a time in seconds.
std::string DottedDate(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_date_time(text, &time, false);
    std::string date = text;
    std::replace(date.begin(), date.end(), '-', '.');
    return date;
}

std::string DashedDate(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_date_time(text, &time, false);
    return text;
}

CLCText* TextOf(CLCBase* row, const char* name) {
    return row ? dynamic_cast<CLCText*>(row->FindByName(name)) : nullptr;
}

void SetCut(CLCBase* row, const char* name, const std::string& text) {
    if (CLCText* label = TextOf(row, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

bool PostLottery(const char* path, vqHttpParams* form, CCObject* target, SEL_HttpResponse callback) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->PostForm(path, target, callback, nullptr, true, form))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

}  // namespace

CCScene* vqLotteryMyScene::scene(const vqLotteryInfo* lottery, const std::vector<vqLotteryPrize>* prizes) {
    if (!lottery || !prizes)
        return nullptr;
    auto* screen = new vqLotteryMyScene();
    screen->m_pLottery = lottery;
    screen->m_pPrizes = prizes;
    return SceneOfNew(screen);
}

vqLotteryMyScene::~vqLotteryMyScene() {
    for (CLCBase* held : {m_pUndrawnHeader, m_pUndrawnRow, m_pDrawnRow, m_pPopupTemplate})
        CC_SAFE_RELEASE(held);
}

bool vqLotteryMyScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    PopOnClick("button");
    m_pUndrawnList = dynamic_cast<CLCListView*>(Root()->FindByName("ListView_20"));
    m_pDrawnList = dynamic_cast<CLCListView*>(Root()->FindByName("ListView_21"));
    if (!m_pUndrawnList || !m_pDrawnList)
        return false;
    m_pUndrawnHeader = CLCBase::TakeOut(m_pUndrawnList->FindByName("Panel_25"));
    m_pUndrawnRow = CLCBase::TakeOut(m_pUndrawnList->FindByName("Panel_26"));
    m_pDrawnRow = CLCBase::TakeOut(m_pDrawnList->FindByName("Panel_27"));
    m_pPopupTemplate = CLCBase::TakeOut(Root()->FindByName("dizhitishi"));
    if (!m_pUndrawnHeader || !m_pUndrawnRow || !m_pDrawnRow || !m_pPopupTemplate)
        return false;
    for (const char* hidden : {"Panel_30"}) {
        if (CLCBase* node = Root()->FindByName(hidden))
            node->setVisible(false);
    }
    return true;
}

void vqLotteryMyScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    vqHttpParams form;
    form.addInt("lotteryid", m_pLottery->id);
    PostLottery("/lottery/getticketlist", &form, this, httpresponse_selector(vqLotteryMyScene::onTicketListReply));
}

void vqLotteryMyScene::onTicketListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    if (const int result = reply->getInt("result", -1); result != 0)
        return ShowLotteryResultError(result);
    vqJson* data = reply->getObject("data", false);
    if (data)
        ReadLotteryTickets(*data, m_pLottery->id, &m_undrawn, &m_drawn);
    showTickets();
}

void vqLotteryMyScene::showTickets() {
    CLCBase* drawnHeader = Root()->FindByName("Panel_38");
    if (m_undrawn.empty() && m_drawn.empty()) {
        m_pUndrawnList->setVisible(false);
        m_pDrawnList->setVisible(false);
        if (drawnHeader)
            drawnHeader->setVisible(false);
        if (CLCBase* empty = Root()->FindByName("Panel_30"))
            empty->setVisible(true);
        return;
    }
    if (!m_undrawn.empty())
        showUndrawn();
    if (m_drawn.empty()) {
        // The undrawn list takes the whole page.
        if (drawnHeader)
            drawnHeader->setVisible(false);
        m_pDrawnList->setVisible(false);
        if (CLCBase* page = Root()->FindByName("Panel_30")) {
            m_pUndrawnList->setPosition(page->getPosition());
            m_pUndrawnList->setContentSize(page->getContentSize());
        }
        ShowFromTop(m_pUndrawnList);
        return;
    }
    showDrawn();
    if (m_undrawn.empty())
        takeUndrawnPlace();
}

void vqLotteryMyScene::showUndrawn() {
    m_pUndrawnList->setVisible(true);
    m_pUndrawnList->RemoveAll();
    if (CLCBase* header = CLCBase::Clone(m_pUndrawnHeader)) {
        header->setVisible(true);
        std::string count;
        FormatRscString(&count, "@lottery_x_tickets", static_cast<int>(m_undrawn.size()));
        SetChildText(header, "shuliang", count);
        m_pUndrawnList->AddItem(header, -1);
    }
    std::string between;
    FormatRscString(&between, "@lottery_between_time", DottedDate(m_pLottery->starttime).c_str(),
                    DottedDate(m_pLottery->endtime).c_str());
    for (const vqLotteryTicket& ticket : m_undrawn) {
        CLCBase* row = CLCBase::Clone(m_pUndrawnRow);
        if (!row)
            continue;
        row->setVisible(true);
        SetCut(row, "Label_28", between);
        SetCut(row, "Label_29", ticket.describe);
        m_pUndrawnList->AddItem(row, -1);
    }
    ShowFromTop(m_pUndrawnList);
}

void vqLotteryMyScene::showDrawn() {
    m_pDrawnList->setVisible(true);
    m_pDrawnList->RemoveAll();
    int number = 0;
    for (const vqLotteryTicket& ticket : m_drawn) {
        ++number;
        if (CLCBase* row = drawnRow(ticket, number))
            m_pDrawnList->AddItem(row, -1);
    }
    ShowFromTop(m_pDrawnList);
    std::string count;
    FormatRscString(&count, "@lottery_x_tickets", static_cast<int>(m_drawn.size()));
    if (CLCBase* header = Root()->FindByName("Panel_38"))
        SetChildText(header, "shuliang_0", count);
}

// A ticket whose prize the lottery does not have gets no row; its number is used up.
CLCBase* vqLotteryMyScene::drawnRow(const vqLotteryTicket& ticket, int number) {
    const int index = FindLotteryPrize(*m_pPrizes, ticket.prizeid);
    CLCBase* row = index >= 0 ? CLCBase::Clone(m_pDrawnRow) : nullptr;
    if (!row)
        return nullptr;
    const vqLotteryPrize& prize = (*m_pPrizes)[static_cast<size_t>(index)];
    row->setVisible(true);
    SetCut(row, "Label_31", std::to_string(number));
    SetCut(row, "Label_32", DashedDate(ticket.drawtime));
    SetCut(row, "Label_33", prize.name);
    SetCut(row, "Label_34", prize.describe.empty() ? "--" : prize.describe);
    const bool deliverable = ticket.state == kWaitingForDetails && prize.type == vqLotteryPrize::kGoods;
    const char* state = "--";
    if (deliverable)
        state = "@lottery_win_goods_info";
    else if (ticket.state == kWaitingForDetails || ticket.state == kDelivered)
        state = "@lottery_win_finish";
    else if (ticket.state == kCancelled)
        state = "@lottery_win_cancel";
    SetCut(row, "Label_35", ticket.state == kNothingToDeliver ? "--" : GetRscString(state));
    for (const char* name : {"Label_31", "Label_32", "Label_33", "Label_34", "Label_35"}) {
        if (CLCText* label = TextOf(row, name); label && !(deliverable && std::string(name) == "Label_35"))
            label->SetTextColor(kGrey);
    }
    if (CLCText* text = TextOf(row, "Label_35"); text && deliverable) {
        text->setUserData(AsData(ticket.ticketid));
        row->AddTouchNode(text, this, touchnode_selector(vqLotteryMyScene::onDeliveryTouch), false);
    }
    return row;
}

// Without undrawn tickets the drawn ones take their place too.
void vqLotteryMyScene::takeUndrawnPlace() {
    const float taken = m_pUndrawnList->getContentSize().height;
    m_pUndrawnList->setVisible(false);
    if (CLCBase* header = Root()->FindByName("Panel_38")) {
        header->setPositionY(header->getPositionY() + taken);
    }
    m_pDrawnList->setContentSize(m_pDrawnList->getContentSize() + CCSize(0, taken));
    ShowFromTop(m_pDrawnList);
}

void vqLotteryMyScene::onDeliveryTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        onDeliveryTapped(static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())));
}

void vqLotteryMyScene::onDeliveryTapped(int ticketId) {
    vqHttpParams form;
    form.addInt("ticketid", ticketId);
    PostLottery("/lottery/getcashinfo", &form, this, httpresponse_selector(vqLotteryMyScene::onDeliveryReply));
}

void vqLotteryMyScene::onDeliveryReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    if (const int result = reply->getInt("result", -1); result != 0)
        return ShowLotteryResultError(result);
    vqJson* cash = reply->getObjectPath("data", "cash", false);
    if (!cash)
        return;
    closePopup();
    m_pPopup = CLCBase::Clone(m_pPopupTemplate);
    if (!m_pPopup)
        return;
    m_pPopup->setVisible(true);
    SetCut(m_pPopup, "name", cash->getString("name", ""));
    SetCut(m_pPopup, "shuzi", cash->getString("phone", ""));
    SetChildText(m_pPopup, "shouhuodizhi", cash->getString("address", ""));
    m_pPopup->EnsureTouchPriority(kPopupTouchPriority);
    m_pPopup->AddTouchNode(m_pPopup, this, touchnode_selector(vqLotteryMyScene::onPopupTouch), false);
    Root()->addChild(m_pPopup, kPopupZ);
}

void vqLotteryMyScene::onPopupTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        closePopup();
}

void vqLotteryMyScene::closePopup() {
    if (!m_pPopup)
        return;
    m_pPopup->removeFromParent();
    m_pPopup = nullptr;
}
