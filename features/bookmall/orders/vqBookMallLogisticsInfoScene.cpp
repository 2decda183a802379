/*
 * Asks for the tracking of one order on first entry and turns the reply into list rows. init takes
 * the row and end cells from the layout as templates, onEnter sends the request, and OnLogistics
 * clones a row per event and lets addEvent style and append it. The order number is stored after
 * create has run init, so nothing in init may depend on it.
 */
#include "features/bookmall/orders/vqBookMallLogisticsInfoScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/orders/vqBookMallOrderCalls.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

const ccColor3B kOlder = ccc3(128, 128, 128);

}  // namespace

CCScene* vqBookMallLogisticsInfoScene::scene(const std::string& orderNo) {
    vqBookMallLogisticsInfoScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_orderNo = orderNo;
    return SceneHolding(screen);
}

// The scene holds a reference to both templates until it dies. The macro accepts null, which
// covers an init that failed before taking them.
vqBookMallLogisticsInfoScene::~vqBookMallLogisticsInfoScene() {
    CC_SAFE_RELEASE(m_pRow);
    CC_SAFE_RELEASE(m_pEnd);
}

bool vqBookMallLogisticsInfoScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_73");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    m_pEmpty = root->FindByName("Label_15");
    if (!list || !list->listView || !back || !m_pEmpty)
        return false;
    m_pRow = CLCBase::TakeTemplate(root, "Panel_75");
    m_pEnd = CLCBase::TakeTemplate(root, "Panel_53");
    if (!m_pRow || !m_pEnd)
        return false;
    m_pEmpty->setVisible(false);
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallLogisticsInfoScene::OnBack), nullptr);
    return true;
}

void vqBookMallLogisticsInfoScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    // Without an order number no request is sent, and the empty label is shown straight away.
    if (m_orderNo.empty()) {
        m_pEmpty->setVisible(true);
        return;
    }
    // The waiting box opens only when the call reports success, because OnLogistics is what closes
    // it; without a pending reply it would stay up.
    if (vqBookMallOrderCalls::GetOrderLogistics(m_orderNo, this,
                                                httpresponse_selector(vqBookMallLogisticsInfoScene::OnLogistics)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqBookMallLogisticsInfoScene::OnLogistics(int status, vqHttpResponse* response, void*) {
    // Closed before the reply is looked at, so that the early return below cannot leave the box on
    // screen.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    std::vector<vqJsonNode*>* events = reply ? reply->getArray("data") : nullptr;
    // A failed request and a reply without a "data" array both end at the empty label.
    if (events == nullptr) {
        m_pEmpty->setVisible(true);
        return;
    }
    size_t shown = 0;
    for (vqJsonNode* node : *events) {
        vqJson* event = node ? node->getObject() : nullptr;
        if (event == nullptr)
            continue;
        // The limit counts rows added, not array positions, so null nodes and failed clones do not
        // use it up. For the same reason, if the first node is null, the second gets the newest
        // style.
        if (shown == kMaxEvents)
            break;
        CLCBase* row = CLCBase::Clone(m_pRow);
        if (row == nullptr)
            continue;
        SetChildText(row, "Label_49_0", event->getString("Context", ""));
        SetChildText(row, "Label_49", event->getString("Date", ""));
        // Rows keep the order of the reply and nothing is sorted here, so the newest style relies
        // on the latest event coming first.
        addEvent(row, shown == 0);
        ++shown;
    }
    if (CLCBase* end = CLCBase::Clone(m_pEnd)) {
        end->setVisible(true);
        m_pList->AddNode(end);
    }
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

void vqBookMallLogisticsInfoScene::addEvent(CLCBase* row, bool newest) {
    row->setVisible(true);
    // Each cloned row carries both markers and loses the one that does not apply: the newest hides
    // Image_46_0, the older ones hide Image_46.
    if (CLCBase* marker = row->FindByName(newest ? "Image_46_0" : "Image_46"))
        marker->setVisible(false);
    // The newest row keeps the text colours of the layout; only older ones are greyed.
    if (!newest)
        for (const char* name : {"Label_49_0", "Label_49"})
            if (auto* label = FindChildAs<CLCText>(row, name))
                label->SetTextColor(kOlder);
    m_pList->AddNode(row);
}

void vqBookMallLogisticsInfoScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallLogisticsInfoScene::OnBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}
