/*
 * Runs the prize wheel screen from one draw-info reply, which unlocks the buttons, makes the draw
 * button, starts the picture downloads that end in building the wheel, and asks for the ticket
 * count and the winners. A draw passes through onDrawTapped, onDrawReply, stopWheel,
 * onWheelStopped and openDrawResult, with m_bDrawEnabled false from the sent request until the
 * draw is settled. An index into m_prizes is also a sector number, so the order of m_prizes must
 * not change once the wheel is built.
 */
#include "features/mall/lottery/vqLotteryHomeScene.h"
#include "engine/core/CCDirector.h"
#include "features/mall/lottery/vqLotteryBuyScene.h"
#include "features/mall/lottery/vqLotteryDrawResult.h"
#include "features/mall/lottery/vqLotteryMyScene.h"
#include "features/mall/lottery/vqLotteryRuleScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqDownloadBatch.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqRotatePie.h"
#include "engine/core/CCLabelTTF.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kDrawTouchPriority = -20;
constexpr int64_t kDaySeconds = 86400;
// Scroll steps that move the list by one row; with kScrollStep at 0.04 s, 25 steps take about one
// second.
constexpr int kRowsPerSecondSteps = 25;
constexpr const char* kNotStarted = "@msg_lottery_erro_7002";

// The buttons that wait for the lottery: my tickets, exchange, rules.
const char* const kButtons[] = {"Button_5", "Button_54", "Button_47"};
constexpr int kMyTickets = 0;
constexpr int kExchange = 1;

// The number itself travels in the pointer, so there is nothing to allocate or free; FromData
// turns it back and the pointer must not be dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

CLCText* TextOf(CCNode* root, const char* name) {
    CLCBase* control = CLCBase::AsControl(root);
    return control ? dynamic_cast<CLCText*>(control->FindByName(name)) : nullptr;
}

void ShowMessage(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

// The id is known only after the object exists, so an id of 0 is refused last. The home is
// autoreleased by then and needs no delete here.
CCScene* vqLotteryHomeScene::scene(CURI* params) {
    if (!params)
        return nullptr;
    vqLotteryHomeScene* home = create();
    if (!home)
        return nullptr;
    home->m_nLotteryId = LotteryIdOf(params->GetParam("id", ""));
    return home->m_nLotteryId != 0 ? SceneHolding(home) : nullptr;
}

vqLotteryHomeScene* vqLotteryHomeScene::create() {
    auto* home = new vqLotteryHomeScene();
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

vqLotteryHomeScene::~vqLotteryHomeScene() {
    if (m_pPictures) {
        // The batch's callback captures a bare this, so the batch is cancelled before the scene
        // lets go of it.
        m_pPictures->Cancel();
        m_pPictures->release();
    }
    CC_SAFE_RELEASE(m_pWinRow);
}

// The row "Panel_60" is taken out of the list to serve as the template that addWinner clones, so
// it is no winner's row itself. When a required control is missing, create() deletes the scene,
// and the destructor also releases a row already taken out.
bool vqLotteryHomeScene::init() {
    if (!InitWithLayout(kLayout))
        return false;
    CLCBase* root = Root();
    m_pWinList = dynamic_cast<CLCListView*>(root->FindByName("ListView_16"));
    m_pWinRow = m_pWinList ? CLCBase::TakeOut(m_pWinList->FindByName("Panel_60")) : nullptr;
    if (!m_pWinList || !m_pWinRow || !m_pWinList->listView || !root->FindByName("go") || !root->FindByName("Image_46"))
        return false;
    // At most a hundred rows, all measured: the scroll runs over the list's whole height.
    m_pWinList->listView->measureAll = true;
    // The buttons stay disabled until onDrawInfoReply has filled m_lottery and m_prizes, which
    // their screens read. The index goes along as user data and tells onButton which one was
    // clicked; a button absent from the layout is skipped.
    for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i) {
        if (auto* button = dynamic_cast<CLCButton*>(root->FindByName(kButtons[i]))) {
            button->SetDisabled(true);
            button->event.SetHandler(this, event_selector(vqLotteryHomeScene::onButton), AsData(i));
        }
    }
    return true;
}

void vqLotteryHomeScene::onEnter() {
    // The first entry asks only for the draw info, because its reply handler requests the tickets
    // and the winners itself once the prizes are known.
    if (!m_bEntered) {
        m_bEntered = true;
        CEasyScene::onEnter();
        requestDrawInfo();
        return;
    }
    // Back from a ticket screen: the tickets and the winners may have changed, the lottery has not.
    requestTicketCount();
    requestWinList();
    CEasyScene::onEnter();
}

bool vqLotteryHomeScene::onButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The screens get the addresses of this scene's members. Pushing, rather than replacing, keeps
    // this scene on the stack below, so those members stay valid while the pushed screen is open.
    const int which = FromData(userData);
    CCScene* scene = nullptr;
    if (which == kMyTickets)
        scene = vqLotteryMyScene::scene(&m_lottery, &m_prizes);
    else if (which == kExchange)
        scene = SceneHolding(vqLotteryBuyScene::create(&m_lottery));
    else
        scene = SceneHolding(vqLotteryRuleScene::create(&m_lottery));
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// Every form sent here carries the lottery id. True means only that the request went out, and the
// waiting box appears only then; the outcome arrives later in the callback.
bool vqLotteryHomeScene::Post(const char* path, SEL_HttpResponse callback, bool waiting) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqHttpParams form;
    form.addInt("lotteryid", m_nLotteryId);
    if (!client->PostForm(path, this, callback, nullptr, true, &form))
        return false;
    if (waiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void vqLotteryHomeScene::requestDrawInfo() {
    Post("/lottery/getlotterydrawinfo", httpresponse_selector(vqLotteryHomeScene::onDrawInfoReply), true);
}

void vqLotteryHomeScene::requestTicketCount() {
    Post("/lottery/getticketcount", httpresponse_selector(vqLotteryHomeScene::onTicketCountReply), true);
}

void vqLotteryHomeScene::requestWinList() {
    Post("/lottery/getwinlist", httpresponse_selector(vqLotteryHomeScene::onWinListReply), true);
}

// A reply without "result" reads as -1 and is treated as refused. When there is no "data" object
// the reply itself is returned, so callers then read their fields from its top level.
vqJson* vqLotteryHomeScene::Accepted(int status, vqHttpResponse* response) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return nullptr;
    const int result = reply->getInt("result", -1);
    if (result != 0) {
        ShowLotteryResultError(result);
        return nullptr;
    }
    vqJson* data = reply->getObject("data", false);
    return data ? data : reply;
}

void vqLotteryHomeScene::onDrawInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* data = Accepted(status, response);
    if (!data)
        return;
    // On false the handler leaves before the buttons are enabled, so no ticket screen can open on
    // a lottery that was not read.
    if (!ReadLotteryDrawInfo(*data, m_nLotteryId, m_random, &m_lottery, &m_prizes)) {
        ShowMessage("@msg_lottery_unknown_result");
        return;
    }
    auto* root = static_cast<CLCBase*>(rootControl);
    for (const char* name : kButtons) {
        if (auto* button = dynamic_cast<CLCButton*>(root->FindByName(name)))
            button->SetDisabled(false);
    }
    makeDrawButton();
    // Without a "lottery" object the times would still be the default 0, and the label would call
    // the lottery finished.
    if (data->getObject("lottery", false))
        showLotteryTimes();
    fetchPrizeImages();
    requestTicketCount();
    requestWinList();
}

void vqLotteryHomeScene::makeDrawButton() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* picture = root->FindByName("go");
    // One draw button is enough: a second call finds m_pDrawButton set and changes nothing.
    if (m_pDrawButton || !picture)
        return;
    picture->setVisible(false);
    m_pDrawButton = CLCBase::Clone(picture);
    if (!m_pDrawButton)
        return;
    m_pDrawButton->setVisible(true);
    m_pDrawButton->EnsureTouchPriority(kDrawTouchPriority);
    m_pDrawButton->AddTouchNode(m_pDrawButton, this, touchnode_selector(vqLotteryHomeScene::onDrawTapped), false);
    // Above the wheel, which is added later in the same place.
    root->addChild(m_pDrawButton, 10);
}

// The wheel waits for every prize picture; one that fails leaves its sector with the wheel's own picture.
void vqLotteryHomeScene::fetchPrizeImages() {
    if (m_pWheel)
        return;
    std::vector<std::string> references;
    for (const vqLotteryPrize& prize : m_prizes) {
        CResourceRef reference;
        // Only pictures with a usable reference and no local file yet are fetched; buildWheel
        // looks for all of them on disk again.
        if (!prize.preimage.empty() && reference.Parse(prize.preimage.c_str(), CResourceRef::Origin::Outside) &&
            !vq_file_exists(reference.GetLocalPath().c_str()))
            references.push_back(prize.preimage);
    }
    if (!m_pPictures) {
        m_pPictures = vqDownloadBatch::create();
        m_pPictures->retain();
    }
    // The success flag is ignored on purpose of the rule above: buildWheel checks each file
    // itself, so one failed download does not hold back the wheel.
    m_pPictures->Start(references, [this](bool) { buildWheel(); });
}

void vqLotteryHomeScene::buildWheel() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* place = root->FindByName("Image_46");
    // A lottery without prizes gets no wheel, and onDrawTapped then ignores every tap because
    // m_pWheel stays null.
    if (m_pWheel || !place || m_prizes.empty())
        return;
    m_pWheel = vqRotatePie::create(static_cast<int>(m_prizes.size()), place);
    if (!m_pWheel)
        return;
    place->setVisible(false);
    m_pWheel->SetWheelPicture(kWheelPicture);
    m_pWheel->setPosition(place->getPosition());
    // Sector i takes the picture of m_prizes[i], the same index that stopWheel later hands to
    // SpinTo. A skipped picture therefore must not shift the sectors after it.
    for (size_t i = 0; i < m_prizes.size(); ++i) {
        CResourceRef reference;
        if (!reference.Parse(m_prizes[i].preimage.c_str(), CResourceRef::Origin::Outside))
            continue;
        const std::string path = reference.GetLocalPath();
        if (vq_file_exists(path.c_str()))
            m_pWheel->SetSectorPicture(static_cast<int>(i), path.c_str());
    }
    root->addChild(m_pWheel, 5);
}

// Whole days are shown, rounded down: 200000 seconds left give 200000 / 86400 = 2 days. With less
// than a day left the division gives 0, and the countdown tick soon replaces that text with hours,
// minutes and seconds. m_bCountdown keeps the tick from being scheduled twice.
void vqLotteryHomeScene::showLotteryTimes() {
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_43", m_lottery.name);
    const int64_t now = vq_now();
    std::string text;
    if (now < m_lottery.starttime) {
        text = GetMsgString(kNotStarted);
    } else if (now <= m_lottery.endtime) {
        if (m_lottery.endtime - now < kDaySeconds && !m_bCountdown) {
            m_bCountdown = true;
            schedule(schedule_selector(vqLotteryHomeScene::onCountdownTick), kCountdownStep);
        }
        FormatRscString(&text, "@lottery_last_days", static_cast<int>((m_lottery.endtime - now) / kDaySeconds));
    } else {
        if (m_bCountdown)
            unschedule(schedule_selector(vqLotteryHomeScene::onCountdownTick));
        m_bCountdown = false;
        text = GetRscString("@lottery_have_finish");
    }
    SetChildText(root, "Label_45", text);
}

// For 50000 seconds left the label gets 13 hours (50000 / 3600), 53 minutes (3200 / 60) and 20
// seconds (50000 % 60). The tick runs every 0.1 s, finer than the seconds shown, and unschedules
// itself at zero.
void vqLotteryHomeScene::onCountdownTick(float) {
    const int64_t left = m_lottery.endtime - vq_now();
    if (left <= 0) {
        unschedule(schedule_selector(vqLotteryHomeScene::onCountdownTick));
        m_bCountdown = false;
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_45", GetRscString("@lottery_have_finish"));
        return;
    }
    std::string text;
    FormatRscString(&text, "@lottery_last_time", static_cast<int>(left % kDaySeconds / 3600),
                    static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60));
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_45", text);
}

void vqLotteryHomeScene::onTicketCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* data = Accepted(status, response);
    if (!data)
        return;
    // A missing or negative count becomes 0, which makes onDrawTapped refuse the draw with a
    // message.
    m_nTicketsLeft = std::max(0, data->getInt("lave", 0));
    showTicketsLeft();
}

void vqLotteryHomeScene::showTicketsLeft() {
    std::string text;
    FormatRscString(&text, "@lottery_surplus_tickets", m_nTicketsLeft);
    SetChildText(static_cast<CLCBase*>(rootControl), "Label_51", text);
}

void vqLotteryHomeScene::onWinListReply(int status, vqHttpResponse* response, void*) {
    vqJson* data = Accepted(status, response);
    std::vector<vqJsonNode*>* wins = data ? data->getArray("wins") : nullptr;
    if (!wins)
        return;
    // The old rows go only after a usable list has arrived, so a failed reply leaves the earlier
    // winners on screen.
    clearWinList();
    size_t listed = 0;
    for (vqJsonNode* node : *wins) {
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        // The comparison uses the value before the increment: entries 1 to 100 see 0 to 99 and are
        // added, the 101st sees 100 and ends the loop. Skipped entries do not count.
        if (listed++ == kMaxWinners) {
            CCLog("lottery: %zu winners and more; the first %zu are listed", wins->size(), kMaxWinners);
            break;
        }
        addWinner(node->value.object->getInt("userid", 0), node->value.object->getInt("prizeid", 0));
    }
    // Names are requested after all rows are in, once per key of the map, so a user who won five
    // times costs one request and not five.
    for (const auto& [userId, labels] : m_loginLabels)
        requestLoginName(userId);
    // An empty last row: the scroll starts again after it.
    if (CLCBase* last = CLCBase::Clone(m_pWinRow)) {
        last->setVisible(true);
        m_pWinList->AddItem(last, -1);
    }
    // The layout has to run before the heights are read, since the start offset and the decision
    // to scroll both depend on the full content height.
    m_pWinList->Relayout(0);
    CListView* list = m_pWinList->listView;
    if (!list)
        return;
    const float viewHeight = list->getViewSize().height;
    const float contentHeight = list->getContentSize().height;
    // A view 200 high over content 500 high starts at offset -300; onScrollTick raises it towards
    // 0 and then returns to -300. Content that fits the view is not scrolled.
    list->setContentOffset(CCPoint(0, viewHeight - contentHeight), false);
    if (contentHeight > viewHeight) {
        m_bScrolling = true;
        schedule(schedule_selector(vqLotteryHomeScene::onScrollTick), kScrollStep);
    }
}

// m_loginLabels points at labels inside the rows, so it must be emptied together with them;
// otherwise a late name reply would write to labels that are gone.
void vqLotteryHomeScene::clearWinList() {
    m_pWinList->RemoveAll();
    m_loginLabels.clear();
    if (m_bScrolling)
        unschedule(schedule_selector(vqLotteryHomeScene::onScrollTick));
    m_bScrolling = false;
}

void vqLotteryHomeScene::addWinner(int userId, int prizeId) {
    CLCBase* row = CLCBase::Clone(m_pWinRow);
    if (!row)
        return;
    row->setVisible(true);
    if (CLCText* name = TextOf(row, "name"); name && userId != 0)
        name->SetNickName(userId, false, nullptr);
    if (CLCText* login = TextOf(row, "iphone")) {
        // The template's own text is cleared so that it does not show while the name is awaited.
        // User id 0 gets no request, and its label stays empty.
        login->SetText("");
        if (userId != 0)
            m_loginLabels[userId].push_back(login);
    }
    // A prize id that is not among m_prizes leaves the prize text empty, but the row is still
    // listed.
    const int prize = FindLotteryPrize(m_prizes, prizeId);
    SetChildText(row, "jiangpin", prize >= 0 ? m_prizes[static_cast<size_t>(prize)].name : std::string());
    m_pWinList->AddItem(row, -1);
}

void vqLotteryHomeScene::onScrollTick(float) {
    CListView* list = m_pWinList->listView;
    if (!list)
        return;
    const float viewHeight = list->getViewSize().height;
    const float contentHeight = list->getContentSize().height;
    // With a row 50 high each tick moves the list by 50 / 25 = 2. Past offset 0 it jumps back to
    // the start offset set by onWinListReply.
    float y = list->getContentOffset().y + m_pWinRow->getContentSize().height / kRowsPerSecondSteps;
    if (y > 0)
        y = viewHeight - contentHeight;
    list->setContentOffset(CCPoint(0, y), false);
}

// The reply fills the rows that show the user now; the rows of an earlier list are gone.
void vqLotteryHomeScene::requestLoginName(int userId) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams form;
    form.addInt("user_id", userId);
    // This bypasses Post because the form carries a user id instead of the lottery id and no
    // waiting box should show. The user id also goes along as user data, so the reply can be
    // matched to its labels.
    client->PostForm("/platform/userinfo/getuserinfo", this,
                     httpresponse_selector(vqLotteryHomeScene::onLoginNameReply), AsData(userId), true, &form);
}

void vqLotteryHomeScene::onLoginNameReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* user = reply ? reply->getObjectPath("data", "user_info", false) : nullptr;
    // The lookup is by user and not by row, so a reply to a request made for an earlier list still
    // fills that user's rows in the present one.
    auto labels = m_loginLabels.find(FromData(userData));
    if (!user || labels == m_loginLabels.end())
        return;
    const std::string shown = MaskLotteryLoginName(user->getString("login_name", ""));
    for (CLCText* label : labels->second)
        label->SetText(shown.c_str());
}

const vqLotteryPrize* vqLotteryHomeScene::GetWonPrize() const {
    return m_nWonPrize >= 0 && m_nWonPrize < static_cast<int>(m_prizes.size())
               ? &m_prizes[static_cast<size_t>(m_nWonPrize)]
               : nullptr;
}

void vqLotteryHomeScene::onDrawTapped(CCNode*, int phase) {
    // Until the wheel stands (a prize picture still on its way) a tap does nothing.
    if (phase != kTouchNodeTapped || !m_bDrawEnabled || !m_pWheel)
        return;
    // The times and the ticket count are checked here first, so a draw that cannot succeed costs
    // no request. The start second is allowed and the end second is not.
    const int64_t now = vq_now();
    if (now < m_lottery.starttime)
        return ShowMessage(kNotStarted);
    if (now >= m_lottery.endtime)
        return ShowMessage("@msg_lottery_end");
    if (m_nTicketsLeft <= 0)
        return ShowMessage("@msg_lottery_not_enough_ticket");
    // The button is locked and the wheel started only once the request is out; if sending fails,
    // the next tap can try again.
    if (!Post("/lottery/luckdraw", httpresponse_selector(vqLotteryHomeScene::onDrawReply), true))
        return;
    m_bDrawEnabled = false;
    m_nWonPrize = -1;
    m_pWheel->StartSpin();
}

void vqLotteryHomeScene::onDrawReply(int status, vqHttpResponse* response, void*) {
    // Accepted is not used here because it returns null both for an unreadable reply and for a
    // refusal, and the two end differently: a refusal goes through failDraw, which keeps the
    // button locked until the wheel rests.
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply) {
        // The ticket may or may not be spent: the count is asked again and the wheel comes to rest.
        m_pWheel->SpinTo(-1, nullptr, 0);
        m_bDrawEnabled = true;
        requestTicketCount();
        return;
    }
    const int result = reply->getInt("result", -1);
    vqJson* data = reply->getObject("data", false);
    std::vector<vqJsonNode*>* tickets = data ? data->getArray("ticket") : nullptr;
    vqJson* ticket = tickets && !tickets->empty() && tickets->front() &&
                             tickets->front()->kind == vqJsonNode::kObject
                         ? tickets->front()->value.object
                         : nullptr;
    // The result is judged before the ticket, so a refusal shows its own message and not the one
    // for an unknown result.
    if (result != 0) {
        ShowLotteryResultError(result);
        return failDraw();
    }
    if (!ticket) {
        ShowMessage("@msg_lottery_unknown_result");
        return failDraw();
    }
    // A ticket in the reply counts as spent even when its prize is not on the wheel, so the count
    // drops before the prize is looked up. In that case failDraw also asks the server for the
    // count.
    m_nTicketsLeft = std::max(0, m_nTicketsLeft - 1);
    showTicketsLeft();
    m_nWonPrize = FindLotteryPrize(m_prizes, ticket->getInt("prizeid", 0));
    m_nTicketId = ticket->getInt("ticketid", 0);
    m_nWinType = ticket->getInt("wintype", 0);
    if (m_nWonPrize < 0) {
        ShowMessage("@msg_lottery_unknown_result");
        return failDraw();
    }
    // The wheel keeps spinning for kStopDelay after the reply, so even a quick answer gives a
    // visible spin.
    scheduleOnce(schedule_selector(vqLotteryHomeScene::stopWheel), kStopDelay);
}

// A refused draw, or a prize the wheel does not show: the wheel stops evenly, the tickets are asked again,
// and the button takes taps once the wheel rests.
void vqLotteryHomeScene::failDraw() {
    // Clearing the prize makes GetWonPrize return null. The two -1 values in the next call differ
    // in meaning: the first names no sector, while kFailedDraw comes back through onWheelStopped,
    // which then unlocks the button.
    m_nWonPrize = -1;
    m_pWheel->SpinTo(-1, this, kFailedDraw);
    requestTicketCount();
}

void vqLotteryHomeScene::stopWheel(float) {
    m_pWheel->SpinTo(m_nWonPrize, this, m_nWinType);
}

// After a drawn prize the button stays locked for kResultDelay more, so no new draw can overwrite
// m_nWonPrize and m_nWinType before openDrawResult reads them.
void vqLotteryHomeScene::onWheelStopped(int value) {
    if (value == kFailedDraw) {
        m_bDrawEnabled = true;
        return;
    }
    scheduleOnce(schedule_selector(vqLotteryHomeScene::openDrawResult), kResultDelay);
}

void vqLotteryHomeScene::openDrawResult(float) {
    // Unlocking comes before the push, so the button works again when the user returns. It also
    // covers the case where no result screen opens, as for an unknown prize type.
    m_bDrawEnabled = true;
    const vqLotteryPrize* prize = GetWonPrize();
    if (!prize)
        return;
    OpenLotteryDrawResult(m_nWinType, m_lottery, *prize, m_nTicketId, m_nTicketsLeft);
}
