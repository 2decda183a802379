/*
 * Lists the parts of a series that still need buying, adds up the ticked ones and sends their ids
 * to the hub. init builds the rows; each row's user data points to its check box, and the box's
 * tag holds the part's place in subLive plus one. A tap on a row or on a box ends in toggle, which
 * flips the tick and rewrites the total, and onPayClicked reads the ticks back through the tags.
 * onBuyReply then either closes the screen with a message or pushes the payment scene, and
 * m_bPaying tells onEnter that this scene was opened.
 */
#include "features/live/vqLivePaySerieScene.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayerColor.h"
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

namespace vqLiveVideoV2 {
namespace {

constexpr int kPayKind = 1;

std::string PriceText(int64_t hundredths) {
    std::string price;
    // The sum is 64-bit but is passed on as 32-bit, so a larger one shows as the 32-bit limit
    // instead of wrapping to a negative price.
    FormatLivePrice(&price, static_cast<int32_t>(std::clamp<int64_t>(hundredths, INT32_MIN, INT32_MAX)));
    return price + GetRscString("@common_yuan", "");
}

}  // namespace

vqLivePaySerieScene::vqLivePaySerieScene(vqLiveData* hub, vqLiveItemInfo* series)
    : m_pHub(hub), m_pSeries(series) {
    // The detail screen below holds both as long as this screen can be shown; replies may outlive it.
    m_pHub->retain();
    m_pSeries->retain();
}

vqLivePaySerieScene::~vqLivePaySerieScene() {
    // The header is in m_rows as well, retained by init, so this loop gives back its reference
    // too.
    for (CCNode* row : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pRowTemplate);
    m_pSeries->release();
    m_pHub->release();
}

CCScene* vqLivePaySerieScene::scene(vqLiveData* hub, vqLiveItemInfo* series) {
    // Checked before the constructor runs, because it retains both pointers without looking.
    if (!hub || !series)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLivePaySerieScene(hub, series));
}

// Must run before a series purchase is opened through the screen factory; the factory's int
// argument is not used here.
void vqLivePaySerieScene::Register() {
    SetLiveScreenFactory(vqLiveScreen::SeriesPurchase,
                         [](vqLiveData* hub, vqLiveItemInfo* series, int) { return scene(hub, series); });
}

bool vqLivePaySerieScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_53"));
    CLCBase* header = m_pList ? m_pList->FindByName("Panel_13") : nullptr;
    m_pRowTemplate = m_pList ? CLCBase::TakeOut(m_pList->FindByName("Panel_22")) : nullptr;
    CLCBase* pay = CLCBase::AsControl(FindControl("Panel_pay"));
    // A missing panel leaves m_pTotal null, so the check below also proves that pay can be used
    // for the button.
    m_pTotal = pay ? FindChildAs<CLCText>(pay, "Label_15") : nullptr;
    if (!m_pList || !header || !m_pRowTemplate || !m_pTotal)
        return false;
    // Held before the list is cleared, since the header is one of its cells and goes back in as
    // the first.
    header->retain();
    m_rows.push_back(header);
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(header, -1);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLivePaySerieScene::onBackClicked), nullptr);
    if (auto* button = FindChildAs<CLCButton>(pay, "Button_16"))
        button->event.SetHandler(this, event_selector(vqLivePaySerieScene::onPayClicked), nullptr);
    // Made before buildRows, which registers every row with it; its opacity of 0 keeps it from
    // covering the list visibly.
    m_pTouches = CTouchLayerColor::create();
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(-1);
    addChild(m_pTouches);
    buildRows();
    m_pList->Relayout(0);
    showTotal();
    return true;
}

void vqLivePaySerieScene::onEnter() {
    CEasyScene::onEnter();
    // The first entry is the screen being opened. A later one closes it only when a payment scene
    // was pushed, so returning from some other scene leaves the rows and ticks as they were.
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        return;
    }
    // Back from the payment: what was bought is the server's to say, on the detail screen below.
    if (m_bPaying)
        CCDirector::sharedDirector()->popScene();
}

// A series that ended (or closed) sells replays of its parts.
bool vqLivePaySerieScene::replayMode() const {
    return m_pSeries->isEnded();
}

void vqLivePaySerieScene::buildRows() {
    const bool replay = replayMode();
    for (size_t i = 0; i < m_pSeries->subLive.size(); ++i) {
        const SubLiveInfo& sub = m_pSeries->subLive[i];
        // Parts that need no purchase get no row, so a row's place in the list can differ from the
        // part's place in subLive.
        if (!sub.needsPurchase(*m_pSeries))
            continue;
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        auto* check = row ? FindChildAs<CLCCheckButton>(row, "CheckBox_14") : nullptr;
        if (!check)
            continue;
        row->retain();
        m_rows.push_back(row);
        if (auto* name = FindChildAs<CLCText>(row, "Label_19"))
            name->SetText(sub.name.c_str());
        if (CLCBase* note = row->FindByName("Label_22"))
            note->setVisible(false);
        check->setVisible(true);
        check->SetChecked(false);
        check->manualCheck = true;
        // Keeps the place in subLive, not the row number: when parts 0 and 2 are for sale, their
        // boxes get tags 1 and 3.
        check->setTag(static_cast<int>(i) + 1);
        check->event.SetHandler(this, event_selector(vqLivePaySerieScene::onRowToggled), check);
        m_checks.push_back(check);
        // onRowTouched gets only the node, so the row has to lead to its box; onRowToggled gets
        // the box as handler data instead.
        row->setUserData(check);
        m_pTouches->AddTouchNodeWithScale(row, this, touchnode_selector(vqLivePaySerieScene::onRowTouched),
                                          1.0f, 1.0f);
        std::string text;
        // An ended series without replays says so in place of a price, whatever the price fields
        // hold.
        if (replay && !m_pSeries->isReview) {
            text = GetRscString("@livevideo_onceprice_noreview", "");
        } else {
            const int32_t each = replay ? m_pSeries->reviewPriceOne : m_pSeries->livePriceOne;
            const int32_t own = replay ? sub.reviewPrice : sub.livePrice;
            // A part reads as free unless the series' single price and the part's own price are
            // both above zero: 500 and 0 gives the free text.
            if (each > 0 && own > 0) {
                std::string price;
                FormatLivePrice(&price, replay ? own : each);
                FormatRscString(&text,
                                replay ? "@livevideo_reviewprice_format" : "@livevideo_liveprice_format",
                                price.c_str());
            } else {
                text = GetRscString(replay ? "@livevideo_reviewprice_free" : "@livevideo_liveprice_free", "");
            }
        }
        if (auto* price = FindChildAs<CLCText>(row, "Label_15"))
            price->SetText(text.c_str());
        m_pList->AddItem(row, -1);
    }
}

std::string vqLivePaySerieScene::totalText() const {
    const int64_t each = replayMode() ? m_pSeries->reviewPriceOne : m_pSeries->livePriceOne;
    // Counted afresh from the ticks on every call, so it cannot drift from what the boxes show;
    // with nothing ticked it is 0.
    int64_t total = 0;
    for (CLCCheckButton* check : m_checks)
        if (check->checked && each > 0)
            total += each;
    return PriceText(total);
}

void vqLivePaySerieScene::showTotal() {
    m_pTotal->SetText(totalText().c_str());
}

void vqLivePaySerieScene::toggle(CLCCheckButton* check) {
    check->checked = !check->checked;
    check->UpdateState();
    // Comes last because the total is read from the flag changed above.
    showTotal();
}

bool vqLivePaySerieScene::onRowToggled(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        toggle(static_cast<CLCCheckButton*>(userData));
    return true;
}

void vqLivePaySerieScene::onRowTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node->getUserData())
        toggle(static_cast<CLCCheckButton*>(node->getUserData()));
}

bool vqLivePaySerieScene::onPayClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    std::vector<int32_t> chosen;
    for (CLCCheckButton* check : m_checks) {
        // Tag 3 gives index 2. A tag of 0 would wrap to the largest size_t, which the size check
        // below refuses.
        const size_t index = static_cast<size_t>(check->getTag() - 1);
        if (check->checked && index < m_pSeries->subLive.size())
            chosen.push_back(m_pSeries->subLive[index].subId);
    }
    // Nothing ticked means no request, and the screen stays as it is.
    if (chosen.empty())
        return true;
    const std::vector<int32_t> none;
    const bool replay = replayMode();
    // Just one of the two lists is filled: the second for an ended series, the first otherwise.
    m_pHub->requestBuy(m_pSeries, replay ? none : chosen, replay ? chosen : none, this,
                       httpresponse_selector(vqLivePaySerieScene::onBuyReply));
    return true;
}

void vqLivePaySerieScene::onBuyReply(int status, vqHttpResponse* response, void*) {
    std::string payInfo;
    int32_t code = 0;
    // An unreadable reply leaves the screen and its ticks in place, so the user can press the
    // button again.
    if (!m_pHub->parseBuyReply(&payInfo, &code, status, response))
        return;
    // Code 2 finishes the purchase here without the payment scene; the series' live price only
    // selects the wording of the message.
    if (code == 2) {
        GetDialogServices().ShowMessageBox(
            m_pSeries->livePrice < 1 ? "@msg_livevideo_want_success" : "@msg_livevideo_purchase_success",
            {{"@btntxt_ok", vqAnswers::kOk}});
        CCDirector::sharedDirector()->popScene();
        return;
    }
    if (payInfo.empty())
        return;
    if (CCScene* pay = vqCreatePaymentScene(payInfo.c_str(), nullptr, kPayKind, false)) {
        // Set only once there is a scene to push. If none could be made, the flag stays false and
        // a later onEnter does not close the screen.
        m_bPaying = true;
        CCDirector::sharedDirector()->pushScene(pay);
    }
}

void vqLivePaySerieScene::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLivePaySerieScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
