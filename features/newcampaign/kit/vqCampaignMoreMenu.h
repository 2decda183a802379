#pragma once

#include "engine/core/CCObject.h"

class CampaignData;
class vqHttpResponse;
namespace cocos2d {
class CCNode;
}

// The more menu of a campaign's card or detail: edit, delete (asked first, then the campaign service) and
// download. A deleted campaign leaves every open list; with popOnDelete the screen under the success box
// closes with it. Lives while its menu, box or request does. UI thread only.
class vqCampaignMoreMenu : public cocos2d::CCObject {
public:
    enum Item { kEdit, kDelete, kDownload };

    // False when no menu could be shown.
    static bool Open(CampaignData* campaign, cocos2d::CCNode* button, bool popOnDelete);
    // The delete without its question; false (the user told) when no request went out.
    static bool Delete(CampaignData* campaign, bool popOnDelete);
    ~vqCampaignMoreMenu() override;

    void OnChosen(int index, void* userValue);
    void OnDeleteConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnCancelAck(int status, vqHttpResponse* response, void* userData);

private:
    vqCampaignMoreMenu(CampaignData* campaign, bool popOnDelete);
    bool RequestCancel();

    CampaignData* m_pCampaign;  // retained
    bool m_bPopOnDelete;
};
