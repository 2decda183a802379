#pragma once

#include <functional>

class CampaignData;
namespace cocos2d {
class CCScene;
}

// The campaign screens other parts of the app build: the editor (null record: a new campaign) and the
// export of a campaign's statistics. Each is registered by its part; without one the user is told the
// screen is not in this version. UI thread only.
struct vqCampaignScreens {
    std::function<cocos2d::CCScene*(CampaignData* campaign)> editor;
    std::function<bool(CampaignData* campaign)> exportStatistics;

    static vqCampaignScreens& Get();
    // Pushes the editor; false (the user told) without one.
    static bool OpenEditor(CampaignData* campaign);
    static bool StartExport(CampaignData* campaign);
};
