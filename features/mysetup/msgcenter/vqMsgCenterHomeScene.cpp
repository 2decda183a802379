/*
 * Builds the kind buttons, asks the platform for their unread counts and announces the sum as a
 * global event. init fills m_badges with one entry per button; the count reply, the taps and the
 * total all work on that table. The reply also fills m_kinds, from which a tap takes the last read
 * time for the list page it opens. A tap clears its count locally, and the next entry asks the
 * platform again.
 */
#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"
#include "features/notices/public/vqNoticeListForMessageCentre.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace cocos2d;

namespace {

// The kind is matched against the reply's "msg_type" by badgeOf and is also passed to the list
// page, so the numbers have to agree with the platform's.
struct KindButton {
    int kind;
    const char* name;
};
// The notices' button counts "notice_total" and is kind 0 here; kind 8's button only holds its count.
constexpr KindButton kButtons[] = {
    {1, "Button_9"}, {2, "Button_10"}, {4, "Button_11"}, {8, "Button_12"}, {0, vqMsgCenterHomeScene::kNoticeButton}};
// This button is neither shown nor touchable, but its entry stays in m_badges, so its count still
// goes into the announced total.
constexpr int kHiddenKind = 8;
// A count of 99 is written as "99", while 100 becomes "99+".
constexpr int kMostShown = 99;
// More elements than there are kinds are not read.
constexpr size_t kMostKindsRead = 64;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

CVQHttpClient* apiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// A count from the platform: negative counts as none.
int countOf(vqJson* object, const char* key) {
    return std::max(0, object->getInt(key, 0));
}

}  // namespace

vqMsgCenterHomeScene* vqMsgCenterHomeScene::create() {
    auto* page = new vqMsgCenterHomeScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMsgCenterHomeScene::scene() {
    vqMsgCenterHomeScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

vqMsgCenterHomeScene::~vqMsgCenterHomeScene() {
    // Replies are delivered to this object, so requests still open have to be dropped before it
    // goes.
    if (CVQHttpClient* api = apiClient())
        api->CancelRequestsOf(this);
}

bool vqMsgCenterHomeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    BindBack("Button_4");
    for (const KindButton& entry : kButtons) {
        CLCBase* button = CLCBase::AsControl(FindControl(entry.name));
        // A layout without one of the buttons fails the whole page. After a successful init each
        // kind in kButtons therefore has a badge, which is why badgeOf(0) is used elsewhere
        // without a null check.
        if (!button)
            return false;
        m_badges.push_back({entry.kind, button, 0});
        if (CLCBase* dot = button->FindByName("yuan"))
            dot->setVisible(false);
        if (entry.kind == kHiddenKind) {
            button->setVisible(false);
            button->setTouchEnabled(false);
        } else if (entry.kind == 0) {
            button->event.SetHandler(this, event_selector(vqMsgCenterHomeScene::onNoticeButtonClicked), nullptr);
        } else {
            // The kind travels in the handler's user data, so one handler serves all these
            // buttons.
            button->event.SetHandler(this, event_selector(vqMsgCenterHomeScene::onKindButtonClicked),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(entry.kind)));
        }
    }
    return true;
}

void vqMsgCenterHomeScene::onEnter() {
    CEasyScene::onEnter();
    CVQHttpClient* api = apiClient();
    // The request number goes out as user data and comes back with the reply. The waiting box
    // opens only when the request was accepted, since its reply is what closes the box.
    if (api && api->PostForm("/msgcenter/newmsgcount", this,
                             httpresponse_selector(vqMsgCenterHomeScene::onNewMsgCountReply),
                             reinterpret_cast<void*>(++m_nRequest)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMsgCenterHomeScene::onNewMsgCountReply(int status, vqHttpResponse* response, void* userData) {
    // If the page is entered twice before an answer, requests 1 and 2 are open: reply 1 is dropped
    // here and leaves the waiting box to reply 2.
    if (reinterpret_cast<intptr_t>(userData) != m_nRequest)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A reply without usable data leaves the counts of the previous one in place.
    if (!data)
        return;
    setBadgeCount(*badgeOf(0), countOf(data, "notice_total"));
    // getLastReadTime returns the first match, so entries of an older reply would hide the new
    // times.
    m_kinds.clear();
    std::vector<vqJsonNode*>* elements = data->getArray("unread_msg");
    if (!elements)
        return;
    for (size_t i = 0; i < elements->size() && i < kMostKindsRead; ++i) {
        vqJsonNode* node = (*elements)[i];
        vqJson* element = node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!element)
            continue;
        vqMsgKindCount count{element->getInt("msg_type", 0), countOf(element, "unread_count"),
                             element->getInt64("last_read_time", 0)};
        m_kinds.push_back(count);
        // Kind 0 stands for the notices in m_badges. An element with no "msg_type" also reads as 0
        // and would otherwise overwrite the notices' count.
        if (Badge* badge = count.msgType != 0 ? badgeOf(count.msgType) : nullptr)
            setBadgeCount(*badge, count.unreadCount);
    }
    fireTotal();
}

vqMsgCenterHomeScene::Badge* vqMsgCenterHomeScene::badgeOf(int kind) {
    for (Badge& badge : m_badges)
        if (badge.kind == kind)
            return &badge;
    return nullptr;
}

int vqMsgCenterHomeScene::GetBadgeCount(int kind) const {
    for (const Badge& badge : m_badges)
        if (badge.kind == kind)
            return badge.count;
    return 0;
}

void vqMsgCenterHomeScene::setBadgeCount(Badge& badge, int count) {
    // The count is stored before the dot is looked up, so the total includes it even when the
    // layout has no dot.
    badge.count = count;
    CLCBase* dot = badge.button->FindByName("yuan");
    if (!dot)
        return;
    dot->setVisible(count != 0);
    if (auto* text = dynamic_cast<CLCText*>(dot->FindByName("txt2")); text && count != 0)
        text->SetText(count > kMostShown ? "99+" : std::to_string(count).c_str());
}

// Adds in 64 bits and cuts the sum to the int range, so several large counts cannot wrap to a
// negative total. Counts of 3, 5 and 2 are announced as 10.
void vqMsgCenterHomeScene::fireTotal() const {
    int64_t total = 0;
    for (const Badge& badge : m_badges)
        total += badge.count;
    total = std::min<int64_t>(total, std::numeric_limits<int>::max());
    CGlobalEvent::Fire(vqEvents::kUnreadMessages, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(total)));
}

void vqMsgCenterHomeScene::clearCount(Badge& badge) {
    // A kind that has no unread messages leaves the total unchanged, so no event is sent.
    if (badge.count == 0)
        return;
    badge.count = 0;
    fireTotal();
}

// Gives 0 for a kind the latest reply did not list; the list page takes 0 as "unknown" and draws
// no separator.
int64_t vqMsgCenterHomeScene::getLastReadTime(int kind) const {
    for (const vqMsgKindCount& count : m_kinds)
        if (count.msgType == kind)
            return count.lastReadTime;
    return 0;
}

bool vqMsgCenterHomeScene::onKindButtonClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (Badge* badge = badgeOf(kind))
        clearCount(*badge);
    // The time handed over is the one from before this tap, so the list can still separate new
    // messages from read ones.
    if (CCScene* list = vqMsgCenterListScene::scene(kind, getLastReadTime(kind)))
        CCDirector::sharedDirector()->pushScene(list);
    return true;
}

bool vqMsgCenterHomeScene::onNoticeButtonClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    clearCount(*badgeOf(0));
    if (CCScene* notices = CreateNoticeListForMessageCentre())
        CCDirector::sharedDirector()->pushScene(notices);
    return true;
}
