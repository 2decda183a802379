#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <utility>
#include <vector>

class CampaignData;
class CBottomListView;
class CCommonEditParamInfo;
namespace cocos2d {
class CCScene;
}

// The start of a new work of a campaign: a sheet of the content kinds the campaign takes, then the pick,
// recording or edit of the first content item; once that item has a content the new-work screen opens with
// it. The pending item is looked at when the campaign comes back into view, not every frame, so an item
// that never completes costs nothing until the next choice replaces it. UI thread only.
class vqCampaignSubmitStart : public cocos2d::CCObject {
public:
    // The new-work screen of another part of the app; null when it cannot be made.
    using NewWorkFactory = std::function<cocos2d::CCScene*(CampaignData* campaign, CCommonEditParamInfo* item)>;
    static void SetNewWorkFactory(NewWorkFactory factory);
    // The kinds of the "active_works_type" bits in sheet order, with their pictures.
    static std::vector<std::pair<int, const char*>> KindsOf(int worksType);
    // The content type of a kind's first item; 0 for no kind.
    static int ContentTypeOf(int kind);

    static vqCampaignSubmitStart* create(CampaignData* campaign);
    ~vqCampaignSubmitStart() override;

    bool ShowSheet();
    // A kind chosen: the pending item is prepared and its pick or edit starts; false when none could.
    bool Choose(int kind);
    // Opens the new-work screen when the pending item is done with a content; true when it did.
    bool CheckPending();
    CCommonEditParamInfo* pending() const { return m_pPending; }
    CBottomListView* sheet() const { return m_pSheet; }

    bool OnSheetEvent(int id, void* sender, void* p2, void* userData);

private:
    explicit vqCampaignSubmitStart(CampaignData* campaign);
    void CloseSheet();
    void DropPending();

    CampaignData* m_pCampaign;                    // retained
    CBottomListView* m_pSheet = nullptr;          // retained while open
    CCommonEditParamInfo* m_pPending = nullptr;  // retained
};
