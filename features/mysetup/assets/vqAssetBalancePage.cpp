#include "features/mysetup/assets/vqAssetBalancePage.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kBalance = "Label_35";
constexpr const char* kRules = "gui_ze";
constexpr const char* kEntry = "Button_40_0";

void pushScene(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

}  // namespace

vqAssetBalancePage::~vqAssetBalancePage() {
    CGlobalEvent::RemoveListenersOf(this);
}

bool vqAssetBalancePage::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(m_face.layout) || !bindDetailList())
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* rules = FindChildAs<CLCButton>(root, kRules);
    auto* entry = FindChildAs<CLCButton>(root, kEntry);
    if (!back || !rules || !entry || !root->FindByName(kBalance))
        return false;
    back->event.SetHandler(this, event_selector(vqAssetBalancePage::onBackClicked), nullptr);
    rules->event.SetHandler(this, event_selector(vqAssetBalancePage::onRulesClicked), nullptr);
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

// A hidden rules button comes back first; the next back leaves.
bool vqAssetBalancePage::onBackClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CCNode* rules = CLCBase::AsControl(FindControl(kRules));
    if (rules && !rules->isVisible()) {
        rules->setVisible(true);
        return true;
    }
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqAssetBalancePage::keyBackClicked() {
    onBackClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
}

bool vqAssetBalancePage::onRulesClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    pushScene(vqUserRuleScene::SceneOfKind(m_face.ruleKind));
    return true;
}

bool vqAssetBalancePage::onEntryClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CCScene* scene = entryScene();
    if (!scene) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(m_face.entryCaption, ""));
        return true;
    }
    pushScene(scene);
    return true;
}
