#include "features/newcampaign/vqNewCampaignRegistration.h"

#include "features/newcampaign/home/vqCampaignApp.h"
#include "features/newcampaign/records/CampaignData.h"

vqNewCampaignRegistration::vqNewCampaignRegistration()
    : vqFeatureRegistration("newcampaign"), m_entry(CampaignData::kAppId, sceneForEntry) {}

cocos2d::CCScene* vqNewCampaignRegistration::sceneForEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqCampaignApp::scene")
        return vqCampaignApp::scene(entry.params);
    return vqAppEntryFactories::CreatePlaceholder(entry);
}
