#include "features/mysetup/assets/vqMySetupExperienceScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kDetailTab = "CheckBox_46";
constexpr const char* kRankTab = "CheckBox_47";
constexpr const char* kRankPanel = "Panel_paihang";
constexpr int kPupil = 1;
constexpr int kParent = 2;

int userRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

}  // namespace

vqMySetupExperienceScene::vqMySetupExperienceScene() : vqAssetDetailPage(vqAssetDetailMember::kExperience) {}

vqMySetupExperienceScene* vqMySetupExperienceScene::create() {
    auto* page = new vqMySetupExperienceScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupExperienceScene::scene() {
    vqMySetupExperienceScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupExperienceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindDetailList(kRuleKind))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* detailTab = FindChildAs<CLCCheckButton>(root, kDetailTab);
    auto* rankTab = FindChildAs<CLCCheckButton>(root, kRankTab);
    CLCBase* rankPanel = root->FindByName(kRankPanel);
    if (!detailTab || !rankTab || !rankPanel || !FindChildAs<CLCProgress>(root, "ProgressBar_4"))
        return false;
    detailTab->manualCheck = true;
    detailTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onDetailTabClicked), nullptr);
    rankTab->manualCheck = true;
    const int role = userRole();
    if (role == kPupil || role == kParent) {
        rankTab->setVisible(false);
        rankTab->setTouchEnabled(false);
    } else {
        rankTab->event.SetHandler(this, event_selector(vqMySetupExperienceScene::onRankTabClicked), nullptr);
    }
    rankPanel->setVisible(false);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    showLevel(user ? user->m_nRank : 0);
    return true;
}

void vqMySetupExperienceScene::onEnter() {
    if (IsFirstEnter()) {
        SetChildText(static_cast<CLCBase*>(rootControl), "Label_6", GetRscString("@mysetup_exper_detail", ""));
        const int role = userRole();
        if (role == kPupil || role == kParent) {
            CCNode* tab = CLCBase::AsControl(FindControl(kDetailTab));
            const float width = static_cast<CLCBase*>(rootControl)->getContentSize().width;
            tab->setPositionX((width - tab->getContentSize().width) * 0.5f);
        }
        showTab(true);
    }
    CEasyScene::onEnter();
}

void vqMySetupExperienceScene::showLevel(int rank) {
    auto* root = static_cast<CLCBase*>(rootControl);
    std::string level;
    FormatRscString(&level, "@mysetup_rank", LevelOf(rank));
    SetChildText(root, "Label_26_0", level);
    FindChildAs<CLCProgress>(root, "ProgressBar_4")->SetPercent(ProgressOf(rank));
}

// The history asks its first page each time its tab opens again.
void vqMySetupExperienceScene::showTab(bool detail) {
    auto* root = static_cast<CLCBase*>(rootControl);
    FindChildAs<CLCCheckButton>(root, kDetailTab)->SetChecked(detail);
    FindChildAs<CLCCheckButton>(root, kRankTab)->SetChecked(!detail);
    if (detail == m_bDetailTabActive)
        return;
    m_bDetailTabActive = detail;
    if (CLCBase* list = root->FindByName(member().list))
        list->setVisible(detail);
    root->FindByName(kRankPanel)->setVisible(!detail);
    if (!detail)
        return;
    detailList()->RemoveAllCells();
    detailList()->EnableShowNext(true);
    requestDetailPage(true);
}

bool vqMySetupExperienceScene::onDetailTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(true);
    return true;
}

// The rankings are not in this version: the tab says so and the history stays.
bool vqMySetupExperienceScene::onRankTabClicked(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    showTab(true);
    vqAppEntryFactories::TellNotInThisVersion(GetRscString("@mysetup_exper_rank", ""));
    return true;
}
