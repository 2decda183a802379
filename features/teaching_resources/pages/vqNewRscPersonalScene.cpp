/*
 * Builds a scrolling page from a layout: init lifts the banner and the panel out of the loaded
 * tree, fills in the user's picture and name, hooks the entry panels up to taps, and then puts
 * both pieces into the list view. An entry panel carries its list kind as user data, so one tap
 * handler serves them all and passes the kind to OpenRscList, together with the limit read in
 * init. BuildEntries works on the panel and the touch layer, so both must exist before it runs.
 */
#include "features/teaching_resources/pages/vqNewRscPersonalScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/pages/vqRscListOpener.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// A panel of the layout, the list kind a tap on it opens, and whether it stays on the page.
struct Entry {
    const char* name;
    int listKind;
    bool shown;
};
// The four entries marked false are removed by BuildEntries; kinds 2, 4 and 3 stay, and that order
// is also the order of m_entries.
constexpr Entry kEntries[] = {{"Panel_89", 1, false},           {"Panel_89_0", 1, false},
                              {"Panel_89_0_1", 5, false},       {"Panel_89_0_1_2", 6, false},
                              {"Panel_89_0_1_2_3", 2, true},    {"Panel_89_0_1_2_3_4", 4, true},
                              {"Panel_89_0_1_2_3_4_0", 3, true}};
constexpr const char* kDroppedSeparators[] = {"Panel_48", "Panel_48_0", "Panel_48_0_1", "Panel_48_0_1_2"};
constexpr int kNameLimit = 16;

}  // namespace

vqNewRscPersonalScene* vqNewRscPersonalScene::create() {
    auto* screen = new vqNewRscPersonalScene();
    if (!screen->init()) {
        // A new object starts with one reference, so this release deletes the half-built page.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewRscPersonalScene::~vqNewRscPersonalScene() {
    // Gives back the references held on the two pieces taken out of the layout; the macro skips
    // null, as after an init that failed early.
    CC_SAFE_RELEASE(m_pBanner);
    CC_SAFE_RELEASE(m_pPanel);
}

bool vqNewRscPersonalScene::init() {
    // The number travels in the pointer value itself, so it is cast back and not dereferenced. The
    // member keeps it for later taps, when the global may be gone.
    m_nLimitType = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscLimitType")));
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_47");
    // Both pieces leave the loaded tree because they become nodes of the list view below, and a
    // node can have only one parent. The banner may be missing; without the list or the panel the
    // page fails.
    m_pBanner = CLCBase::TakeOut(root->FindByName("Image_7"));
    m_pPanel = CLCBase::TakeOut(root->FindByName("Panel_151"));
    if (!m_pList || !m_pList->listView || !m_pPanel)
        return false;
    if (auto* back = FindChildAs<CLCButton>(root, "Return"))
        back->event.SetHandler(this, event_selector(vqNewRscPersonalScene::OnReturn), nullptr);
    m_pTouches = CTouchLayerColor::create();
    m_pTouches->EnableTouchWithPriority(0);
    addChild(m_pTouches);
    ShowUser(m_pPanel->FindByName("Panel_17"));
    BuildEntries();
    // A window turned to portrait leaves the banner out.
    if (m_pBanner && vqApp::IsLandscape())
        m_pList->listView->AddNode(m_pBanner);
    // Added after the banner, so it follows the banner in the list when there is one.
    m_pList->listView->AddNode(m_pPanel);
    m_pList->listView->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
    return true;
}

// Until the class moments' avatar helper is shared, the picture frame is hidden here as it does.
void vqNewRscPersonalScene::ShowUser(CLCBase* userPanel) {
    // Without a logged-in user or the user panel the layout's own contents stay as they are, and
    // init carries on.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!userPanel || !user)
        return;
    for (const char* frame : {"Image_98", "Image_99"}) {
        if (CLCBase* picture = userPanel->FindByName(frame))
            picture->setVisible(false);
    }
    if (auto* avatar = FindChildAs<CLCImage>(userPanel, "_userImage"))
        avatar->SetUserLogo(user->m_nUserID, false);
    if (auto* name = FindChildAs<CLCText>(userPanel, "_UserNickName")) {
        name->SetText(GetNameServices().GetDisplayName(user->m_nUserID, false, true, nullptr).c_str());
        name->SetEllipsisLimit(kNameLimit, "..");
    }
}

// The panel keeps its own height: the entries left out share the places of those shown.
void vqNewRscPersonalScene::BuildEntries() {
    for (const Entry& entry : kEntries) {
        CLCBase* panel = m_pPanel->FindByName(entry.name);
        if (!panel)
            continue;
        if (CLCBase* label = panel->FindByName("Label_29"))
            label->setVisible(false);
        // The kind is stored as the pointer value, not as an address; OnEntryTouched casts it
        // back.
        panel->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(entry.listKind)));
        if (!entry.shown) {
            // An entry left out is removed before it is registered, so neither the touch layer nor
            // m_entries points at a panel that is no longer on the page.
            panel->removeFromParent();
            continue;
        }
        m_pTouches->AddTouchNode(panel, this, touchnode_selector(vqNewRscPersonalScene::OnEntryTouched),
                                 false);
        m_entries.push_back(panel);
    }
    for (const char* name : kDroppedSeparators) {
        if (CLCBase* separator = m_pPanel->FindByName(name))
            separator->removeFromParent();
    }
}

void vqNewRscPersonalScene::OnEntryTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    // With a limit of 0, a tap on "Panel_89_0_1_2_3_4" reads 4 from the user data and calls
    // OpenRscList(0, 4).
    OpenRscList(m_nLimitType, static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())));
}

bool vqNewRscPersonalScene::OnReturn(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}
