/*
 * Connects the campaign screens with one another by filling factory slots when the registration is
 * built and emptying them when it is destroyed. Code that needs a works list, a new-work screen,
 * an editor, an export or a tab view goes through its slot, which leads to the functions and
 * lambdas here. App entries arrive through sceneForEntry, handed to m_entry at construction. The
 * slots live outside the object, so destroying a registration clears them for everybody who uses
 * them.
 */
#include "features/newcampaign/vqNewCampaignRegistration.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/content/vqCampaignSubmitStart.h"
#include "features/newcampaign/content/vqCampcntSelfView.h"
#include "features/newcampaign/content/vqCampcntWorksView.h"
#include "features/newcampaign/editor/vqCampaignNewActivityScene.h"
#include "features/newcampaign/export/vqCampaignExport.h"
#include "features/newcampaign/home/vqCampaignApp.h"
#include "features/newcampaign/home/vqCampaignLink.h"
#include "features/newcampaign/kit/vqCampaignScreens.h"
#include "features/newcampaign/newwork/vqCampaignNewWorkScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/statistics/vqCampcntStatView.h"
#include "features/newcampaign/templates/vqCampageTemplet.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"

namespace {

// A link to a user's works or to one work.
cocos2d::CCScene* WorksForLink(const vqCampaignLink& link) {
    const bool userWorks = link.target == vqCampaignLink::kUserWorks;
    // Campaign 0 goes with a user's works, which are then narrowed by the user alone. A link to
    // work 345 of campaign 12 opens campaign 12 and filters on 345; a target other than kUserWorks
    // takes that path.
    cocos2d::CCScene* scene =
        vqCapWorkListScene::scene(CampaignData::kAppId, userWorks ? 0 : link.campaignId);
    vqCapWorkListScene* screen = vqCapWorkListScene::screenOf(scene);
    // Without the screen no filter can be set, so the caller gets null instead of an unfiltered
    // list.
    if (!screen)
        return nullptr;
    if (userWorks)
        screen->setUserFilter(link.userId);
    else
        screen->setWorkFilter(link.worksId);
    return scene;
}

// The new-work screen tells the campaign screen under it, which it holds until then.
cocos2d::CCScene* NewWork(CampaignData* campaign, CCommonEditParamInfo* item) {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // User data is a void pointer, which dynamic_cast does not accept, hence the step through
    // CCObject. What a scene stores there must therefore be a CCObject or null.
    auto* content =
        running
            ? dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(running->getUserData()))
            : nullptr;
    cocos2d::CCRetained<vqCampaignContentScene> caller(content);
    return vqCampaignNewWorkScene::scene(campaign, item, [caller] {
        if (caller)
            caller->OnWorkSubmitted();
    });
}

}  // namespace

vqNewCampaignRegistration::vqNewCampaignRegistration()
    : vqFeatureRegistration("newcampaign"), m_entry(CampaignData::kAppId, sceneForEntry) {
    using Scene = vqCampaignContentScene;
    vqCampaignApp::SetWorksFactory(WorksForLink);
    vqCampaignSubmitStart::SetNewWorkFactory(NewWork);
    vqCampaignApp::SetTabFactory([](vqCampaignApp*, int) { return vqCampageTemplet::create(); });
    vqCampaignScreens::Get().editor = vqCampaignNewActivityScene::scene;
    vqCampaignScreens::Get().exportStatistics = [](CampaignData* campaign) {
        return vqCampaignExport::create(campaign)->Start(vqCampaignExport::kStatisticsExport);
    };
    Scene::SetTabViewFactory(Scene::kWorks, [](Scene* scene) { return vqCampcntWorksView::create(scene); });
    Scene::SetTabViewFactory(Scene::kRecommended,
                             [](Scene* scene) { return vqCampcntRecomentView::create(scene); });
    Scene::SetTabViewFactory(Scene::kOwnWorks, [](Scene* scene) { return vqCampcntSelfView::create(scene); });
    Scene::SetTabViewFactory(Scene::kStatistics, [](Scene* scene) { return vqCampcntStatView::create(scene); });
}

vqNewCampaignRegistration::~vqNewCampaignRegistration() {
    using Scene = vqCampaignContentScene;
    vqCampaignApp::SetWorksFactory(nullptr);
    vqCampaignSubmitStart::SetNewWorkFactory(nullptr);
    vqCampaignApp::SetTabFactory(nullptr);
    vqCampaignScreens::Get().editor = nullptr;
    vqCampaignScreens::Get().exportStatistics = nullptr;
    // A tab view factory added to the constructor needs its tab in this list too, or it stays set
    // after the feature is gone.
    for (int tab : {Scene::kWorks, Scene::kRecommended, Scene::kOwnWorks, Scene::kStatistics})
        Scene::SetTabViewFactory(tab, nullptr);
}

cocos2d::CCScene* vqNewCampaignRegistration::sceneForEntry(const vqAppEntry& entry) {
    // The name must match exactly; other entries fall through to the placeholder.
    if (entry.entry == "vqCampaignApp::scene")
        return vqCampaignApp::scene(entry.params);
    return vqAppEntryFactories::CreatePlaceholder(entry);
}
