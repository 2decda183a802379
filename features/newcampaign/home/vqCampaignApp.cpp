/*
 * Opens the right campaign scene for a link and runs the home screen with its tab bar and add
 * button. scene reads the link and either hands over to another scene or builds the home. In the
 * home, init prepares the bars and the action log, the first onEnter shows the campaigns tab, and
 * taps on the bar go through OnMenuBarEvent to ShowTab. Tab layers are made on first use and kept
 * in m_tabs, so changing tabs only swaps which one is attached. The works screens and the
 * templates tab come from factories that have to be set beforehand.
 */
#include "features/newcampaign/home/vqCampaignApp.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/home/vqCampageClassilist.h"
#include "features/newcampaign/home/vqCampaignLink.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignRoot.h"
#include "features/newcampaign/kit/vqCampaignScreens.h"
#include "features/newcampaign/list/vqCampageCamlist.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/log/vqUserActionUpload.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace {

// Indexed by Tab, so the texts must stay in the order of that enum.
constexpr const char* kTabTexts[vqCampaignApp::kTabCount] = {"@rsc_type_campaign", "@cam_n_m_title_templet",
                                                            "@labeltxt_artshow_type_all", "@blog_ch_self"};
constexpr float kAddButtonSeconds = 0.16f;
constexpr int kAddButtonOrder = 201;
constexpr int kAddButtonPriority = -201;

// A static inside a function is built at the first call, so a factory can be set even while other
// files' statics are being initialised. The same goes for TabLayers.
vqCampaignApp::WorksFactory& WorksScreens() {
    static vqCampaignApp::WorksFactory factory;
    return factory;
}

vqCampaignApp::TabFactory& TabLayers() {
    static vqCampaignApp::TabFactory factory;
    return factory;
}

void TellMissing(const char* label) {
    vqAppEntryFactories::TellNotInThisVersion(GetRscString(label));
}

CCScene* WorksScene(const vqCampaignLink& link) {
    if (!WorksScreens()) {
        TellMissing("@cam_n_m_works");
        return nullptr;
    }
    return WorksScreens()(link);
}

}  // namespace

void vqCampaignApp::SetWorksFactory(WorksFactory factory) {
    WorksScreens() = std::move(factory);
}

void vqCampaignApp::SetTabFactory(TabFactory factory) {
    TabLayers() = std::move(factory);
}

CCScene* vqCampaignApp::scene(const CURI* params) {
    const vqCampaignLink link = vqCampaignLink::Read(params);
    switch (link.target) {
        case vqCampaignLink::kUserWorks:
        case vqCampaignLink::kWork:
            return WorksScene(link);
        case vqCampaignLink::kCampaign:
            return vqCampaignContentScene::sceneWithId(link.campaignId);
        case vqCampaignLink::kZoneList:
            return vqCamlistScene::sceneForZone(link.areaId, link.schoolId);
        case vqCampaignLink::kPublisherList:
            return vqCamlistScene::sceneForUser(link.userId, nullptr);
        case vqCampaignLink::kHome:
            break;
    }
    // Only kHome gets here; the other targets have returned their scene, or null, above.
    vqCampaignApp* home = create();
    return home ? SceneHolding(home) : nullptr;
}

vqCampaignApp* vqCampaignApp::create() {
    auto* home = new vqCampaignApp();
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

bool vqCampaignApp::init() {
    // Comes before anything that can fail: create deletes a home whose init failed, and the
    // destructor releases the templates in every case, so the count has to be raised first.
    vqCampaignMgr::getInstance()->retainTemplates();
    if (!CEasyScene::init() || !BuildCampaignRoot(this))
        return false;
    if (CLCBase* sort = CampaignRootPart(this, "Panel_35"))
        sort->removeFromParent();
    InitBars();
    // Has to exist before the first tab is made in onEnter, because CreateCampaignListTab passes
    // it on. The reference from new is the one the destructor releases.
    m_pLog = new vqUserActionUpload();
    m_pLog->Start(0, 0, "");
    return true;
}

bool vqCampaignApp::CreateMenuBar(bool publisher) {
    m_pTabBar = vqCampaignMgr::getInstance()->createMenuBar();
    if (!m_pTabBar)
        return false;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The item's id is the Tab value and not its position. For a user who may not publish, the
        // bar shows three items with the ids 0, 2 and 3, and the later tabs keep their meaning.
        if (tab != kTemplates || publisher)
            m_pTabBar->AddItem(GetRscString(kTabTexts[tab]), tab, nullptr);
    }
    m_pTabBar->Layout();
    m_pTabBar->SetHandler(this, event_selector(vqCampaignApp::OnMenuBarEvent), nullptr);
    AddCampaignTabBar(this, m_pTabBar);
    return true;
}

void vqCampaignApp::InitBars() {
    const bool publisher = CanPublishCampaign();
    if (!CreateMenuBar(publisher))
        return;
    // The tabs reach up to the lower edge of the bar, whose anchor is its bottom left corner. When
    // Panel_13 exists its top edge is used instead: at y 10 with height 800 that gives 810.
    m_fTabAreaHeight = m_pTabBar->getPositionY();
    if (CLCBase* area = CampaignRootPart(this, "Panel_13"))
        m_fTabAreaHeight = area->getPositionY() + area->getContentSize().height;
    CLCBase* add = CampaignRootPart(this, "Button_29");
    // The prototype serves only as a sign that the home layout has an add button; the button shown
    // is the one in this scene's own layout.
    if (!add || !vqCampaignMgr::getInstance()->prototype(vqCampaignMgr::kAddButton))
        return;
    if (!publisher) {
        add->removeFromParent();
        return;
    }
    add->setZOrder(kAddButtonOrder);
    // Lower numbers get touches first in cocos2d, so -201 puts the button ahead of the tab bar,
    // which uses -1.
    add->EnableTouchWithPriority(kAddButtonPriority);
    add->EnsureTouchPriority(kAddButtonPriority);
    add->event.SetHandler(this, event_selector(vqCampaignApp::OnAddClicked), nullptr);
    // Scaled in from its centre, it stays where the layout puts it.
    add->SetAnchorPointKeepPosition(CCPoint(0.5f, 0.5f));
    // ToggleAddButton sets the scale to 0 and grows back to this value, so it is read before the
    // first animation.
    m_fAddScale = add->getScale();
    m_pAddButton = add;
}

vqCampaignApp::~vqCampaignApp() {
    for (CCLayer*& tab : m_tabs) {
        // Matches the retain in GetTabLayer; tabs never opened are null.
        if (tab)
            tab->release();
        tab = nullptr;
    }
    if (m_pLog) {
        m_pLog->Stop();
        m_pLog->release();
    }
    vqCampaignMgr::getInstance()->releaseTemplates();
}

void vqCampaignApp::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from a pushed scene ends here, so the user finds the tab as it was left and the
    // add button does not scale in again.
    if (!first)
        return;
    if (m_nCurrentTab < 0)
        ShowTab(kCampaigns);
    if (m_pAddButton)
        ToggleAddButton();
}

void vqCampaignApp::ToggleAddButton() {
    m_pAddButton->setVisible(true);
    m_pAddButton->setScale(0);
    m_pAddButton->runAction(CCScaleTo::create(kAddButtonSeconds, m_fAddScale));
}

bool vqCampaignApp::OnAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqCampaignScreens::OpenEditor(nullptr);
    return true;
}

bool vqCampaignApp::OnMenuBarEvent(int id, void* item, void*, void*) {
    if (id != CHorMenuBar::kTapEvent)
        return false;
    const int tab = ChooseCampaignTab(m_pTabBar, item, "vqCampaignApp");
    // A tap on the current tab counts as handled but changes nothing.
    if (tab != m_nCurrentTab && tab >= 0 && tab < kTabCount)
        ShowTab(tab);
    return true;
}

void vqCampaignApp::ShowTab(int tab) {
    // The new layer is fetched before the old one is taken off, so when it cannot be made the
    // current tab stays on screen.
    CCLayer* layer = GetTabLayer(tab);
    if (!layer)
        return;
    RemoveCurrentTab();
    // Set after RemoveCurrentTab, which needs the old index and resets it to -1.
    m_nCurrentTab = tab;
    AddCampaignTabLayer(this, layer);
}

CCLayer* vqCampaignApp::GetTabLayer(int tab) {
    if (tab < 0 || tab >= kTabCount)
        return nullptr;
    if (m_tabs[tab])
        return m_tabs[tab];
    // A failed creation is not stored, so the next tap on that tab tries again.
    CCLayer* layer = CreateTab(tab);
    if (!layer)
        return nullptr;
    layer->setPosition(CCPointZero);
    // The size must be set before the layer enters the scene, because vqCampageClassilist lays out
    // its list from it in onEnter.
    layer->setContentSize(CCSize(rootControl->getContentSize().width, m_fTabAreaHeight));
    // Keeps the layer alive while another tab is shown and it has no parent.
    layer->retain();
    m_tabs[tab] = layer;
    return layer;
}

CCLayer* vqCampaignApp::CreateTab(int tab) {
    switch (tab) {
        case kCampaigns:
            return CreateCampaignListTab();
        case kTemplates:
            return CreateTemplatesTab();
        default:
            // GetTabLayer has checked the range, so only the two class tabs arrive here.
            return CreateClassListTab(tab == kOwnClasses);
    }
}

CCLayer* vqCampaignApp::CreateCampaignListTab() {
    vqCampageCamlist* list = vqCampageCamlist::create();
    if (list) {
        list->SetListKind(0, 0);
        list->setReloadOnEvent(true);
        list->setActionLog(m_pLog);
    }
    return list;
}

CCLayer* vqCampaignApp::CreateClassListTab(bool own) {
    vqCampageClassilist* classes = vqCampageClassilist::create();
    if (classes)
        classes->ownMode = own;
    return classes;
}

CCLayer* vqCampaignApp::CreateTemplatesTab() {
    if (!TabLayers()) {
        TellMissing(kTabTexts[kTemplates]);
        return nullptr;
    }
    return TabLayers()(this, kTemplates);
}

void vqCampaignApp::RemoveCurrentTab() {
    if (m_nCurrentTab >= 0 && m_nCurrentTab < kTabCount && m_tabs[m_nCurrentTab])
        m_tabs[m_nCurrentTab]->removeFromParent();
    m_nCurrentTab = -1;
}
