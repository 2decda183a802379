/*
 * Shows one asset's balance with its history list, first from the session's stored figure and
 * again whenever the assets-loaded event comes. init needs the balance label and the entry button
 * in the layout, even when the button is then removed. onEnter sets the texts, asks for the
 * history and refreshes the balances. m_face is held by reference, so the face given to the
 * constructor must outlive the page.
 */
#include "features/mysetup/assets/vqAssetBalancePage.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kBalance = "Label_35";
constexpr const char* kEntry = "Button_40_0";

}  // namespace

vqAssetBalancePage::~vqAssetBalancePage() {
    // Keeps later asset events from reaching a deleted page.
    CGlobalEvent::RemoveListenersOf(this);
}

bool vqAssetBalancePage::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(m_face.layout) || !bindDetailList(m_face.ruleKind))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* entry = FindChildAs<CLCButton>(root, kEntry);
    if (!entry || !root->FindByName(kBalance))
        return false;
    // The virtual call belongs here and not in the constructor, where a subclass's override would
    // not be reached yet.
    if (offersEntry()) {
        if (m_face.entryCaption)
            entry->SetText(GetRscString(m_face.entryCaption, ""));
        entry->event.SetHandler(this, event_selector(vqAssetBalancePage::onEntryClicked), nullptr);
    } else {
        entry->removeFromParent();
    }
    showBalance();
    CGlobalEvent::AddListener(vqEvents::kAssetsLoaded, 0, this,
                              globalevent_selector(vqAssetBalancePage::OnAssetsLoaded), nullptr);
    return true;
}

void vqAssetBalancePage::onEnter() {
    const bool first = IsFirstEnter();
    if (first) {
        auto* root = static_cast<CLCBase*>(rootControl);
        if (m_face.title)
            SetChildText(root, "Label_6", GetRscString(m_face.title, ""));
        if (m_face.caption)
            SetChildText(root, "Label_34", GetRscString(m_face.caption, ""));
        requestDetailPage(true);
    }
    // The history is asked for once, but the balances again on each return if the face wants it,
    // as the page just left may have added to the asset.
    if (first || m_face.refreshEveryEntry)
        GetSessionDataServices().RefreshUserAssets();
    CEasyScene::onEnter();
}

void vqAssetBalancePage::showBalance() {
    SetChildText(static_cast<CLCBase*>(rootControl), kBalance,
                 vq_format_thousands(GetSessionDataServices().GetCurrencyAmount(member().currency)));
}

void vqAssetBalancePage::OnAssetsLoaded(int, void*, void*, void*) {
    showBalance();
}

bool vqAssetBalancePage::onEntryClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CCScene* scene = entryScene();
    if (!scene) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(m_face.entryCaption, ""));
        return true;
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
