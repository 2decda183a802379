/*
 * Holds two replaceable callbacks in one process-wide registry and forwards requests to them. An
 * unset callback gives a message and false.
 */
#include "features/newcampaign/kit/vqCampaignScreens.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqTextTables.h"

vqCampaignScreens& vqCampaignScreens::Get() {
    static vqCampaignScreens screens;
    return screens;
}

bool vqCampaignScreens::OpenEditor(CampaignData* campaign) {
    if (!Get().editor) {
        // The null record that asks for a new campaign also selects the publish wording here.
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(campaign ? "@cam_n_m_edit" : "@cam_n_m_publish"));
        return false;
    }
    cocos2d::CCScene* scene = Get().editor(campaign);
    if (scene)
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    // A callback that returns no scene gives false too, with no message from here.
    return scene != nullptr;
}

bool vqCampaignScreens::StartExport(CampaignData* campaign) {
    if (!Get().exportStatistics) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@cam_n_m_download"));
        return false;
    }
    return Get().exportStatistics(campaign);
}
