/*
 * Builds the user's own tab page and routes its taps to other screens. init gives each tappable
 * row a tag, OnTouch hands the tag of a tapped row to open, and open picks the screen from it. The
 * host is set only after create has run init, so it is first used in onEnter, where the page
 * registers itself as its tab. The screens behind the lower rows come from factories shared by all
 * instances and set through SetEntryFactory.
 */
#include "features/bookmall/my/vqBookMallMyScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallSelectAddressScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <array>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

// Tags double as the entry numbers of open: 0 to 4 are the order entries, 100 the address book and
// 200 to 202 the rows of kEntryRows. The ranges must not overlap, since open tells the entries
// apart by value alone.
constexpr int kAddressTag = 100;
constexpr int kEntryTag = 200;
// Must keep the order of the Entry enum, because a row's position here becomes its factory index.
constexpr const char* kEntryRows[] = {"Panel_85_0_1", "Panel_85_0_2", "Panel_85_0_1_2"};

std::array<vqBookMallMyScene::EntryFactory, vqBookMallMyScene::kEntryCount>& Factories() {
    // Being local to the function, the array is built on first use, so a factory registered while
    // another source file's statics are initialised still finds it ready.
    static std::array<vqBookMallMyScene::EntryFactory, vqBookMallMyScene::kEntryCount> factories;
    return factories;
}

}  // namespace

// Setting an entry again replaces its factory, and values outside 0 to 2 are ignored.
void vqBookMallMyScene::SetEntryFactory(Entry entry, EntryFactory factory) {
    if (entry >= 0 && entry < kEntryCount)
        Factories()[entry] = std::move(factory);
}

CCScene* vqBookMallMyScene::scene(vqBookMallTabHost* host) {
    if (host == nullptr)
        return nullptr;
    vqBookMallMyScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_pHost = host;
    return SceneHolding(screen);
}

bool vqBookMallMyScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    CLCBase* orders = root->FindByName("Panel_49");
    // Only the back button and the order panel are required; the other rows are skipped when the
    // layout lacks them.
    if (!back || !orders)
        return false;
    back->event.SetHandler(this, event_selector(vqBookMallMyScene::OnBack), nullptr);
    for (size_t i = 0; i < std::size(kOrderEntries); ++i)
        if (CLCBase* entry = orders->FindByName(kOrderEntries[i])) {
            entry->setTag(static_cast<int>(i));
            orders->AddTouchNode(entry, this, touchnode_selector(vqBookMallMyScene::OnTouch), false);
        }
    if (CLCBase* address = root->FindByName("Panel_85")) {
        address->setTag(kAddressTag);
        root->AddTouchNode(address, this, touchnode_selector(vqBookMallMyScene::OnTouch), false);
    }
    // The earnings row is not offered: the rows below move up into its place.
    const float gap = root->FindByName("Panel_85_0") ? std::floor(root->FindByName("Panel_85_0")->getContentSize().height) : 0;
    if (CLCBase* earnings = root->FindByName("Panel_85_0"))
        earnings->setVisible(false);
    for (size_t i = 0; i < std::size(kEntryRows); ++i)
        if (CLCBase* row = root->FindByName(kEntryRows[i])) {
            // y grows upwards, so adding the gap raises the row: an earnings row 90.5 high gives a
            // gap of 90, and a row at y 300 moves to 390. Without an earnings row the gap is 0 and
            // nothing moves.
            row->setPositionY(row->getPositionY() + gap);
            row->setTag(kEntryTag + static_cast<int>(i));
            root->AddTouchNode(row, this, touchnode_selector(vqBookMallMyScene::OnTouch), false);
        }
    return true;
}

void vqBookMallMyScene::onEnter() {
    CEasyScene::onEnter();
    // The engine calls onEnter again when the page returns from under another scene, so
    // registering and filling happen on the first entry only.
    if (m_bEntered)
        return;
    m_bEntered = true;
    // The parent is the scene that holds this layer. A parent of another type, or none, would cast
    // to null and clear the slot.
    if (m_pHost)
        m_pHost->setTab(vqBookMallTabHost::kMine, dynamic_cast<CCScene*>(getParent()));
    refresh();
}

void vqBookMallMyScene::refresh() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int userId = user ? user->m_nUserID : 0;
    if (auto* logo = FindChildAs<CLCImage>(root, "Image_4777"))
        logo->SetUserLogo(userId, false);
    if (auto* name = FindChildAs<CLCText>(root, "Label_82"))
        name->SetNickName(userId, false, "%s");
    vqBookMallTabHost::BindTabBar(root->FindByName("Image_47"), vqBookMallTabHost::kMine, this,
                                  event_selector(vqBookMallMyScene::OnTabClicked));
}

void vqBookMallMyScene::open(int entry) {
    // The entry is a position in kOrderTabs, not the tab number itself: entry 2 opens order-list
    // tab 6.
    if (entry >= 0 && entry < static_cast<int>(std::size(kOrderTabs))) {
        vqAppEntryFactories::PushOrTell(vqBookMallOrderListScene::scene(kOrderTabs[entry], m_pHost),
                                        GetRscString("@bookmall_my_order"));
        return;
    }
    if (entry == kAddressTag) {
        vqAppEntryFactories::PushOrTell(
            vqBookMallSelectAddressScene::scene(vqBookMallSelectAddressScene::kManage, nullptr, nullptr, nullptr),
            GetRscString("@bookmall_my_address"));
        return;
    }
    const int index = entry - kEntryTag;
    if (index < 0 || index >= kEntryCount)
        return;
    // An unset factory and one that returns null both reach PushOrTell as null, so the user gets
    // the same answer for either.
    const EntryFactory& factory = Factories()[static_cast<size_t>(index)];
    vqAppEntryFactories::PushOrTell(factory ? factory(m_pHost) : nullptr, GetRscString("@bookmall_title"));
}

void vqBookMallMyScene::OnTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        open(node->getTag());
}

bool vqBookMallMyScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked && m_pHost)
        m_pHost->switchTo(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqBookMallMyScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
    // Going back from this page ends the whole tab set, so the other tabs' kept pages are let go
    // as well. With the pointer cleared afterwards, a late tab tap does nothing, because
    // OnTabClicked checks it.
    if (m_pHost)
        m_pHost->releaseAll();
    m_pHost = nullptr;
}

bool vqBookMallMyScene::OnBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}
