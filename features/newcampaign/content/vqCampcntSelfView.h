#pragma once

#include "engine/core/CCLayer.h"

#include <vector>

class CampaignData;
class CLCListView;
class vqCampaignContentScene;

// The own-works tab of a campaign: entries for the viewer's own works, each child's, each class's, the
// school's and the managed area's; a tap opens the works-list screen filtered to it. UI thread only.
class vqCampcntSelfView : public cocos2d::CCLayer {
public:
    enum Kind { kArea = 0, kClass = 1, kSchool = 2, kChild = 3, kSelf = 5 };
    class ItemData : public cocos2d::CCObject {
    public:
        int kind = 0;
        int id = 0;
    };

    static vqCampcntSelfView* create(vqCampaignContentScene* scene);
    ~vqCampcntSelfView() override;
    bool init() override;
    void onEnter() override;
    bool OnEntryClicked(int event, void* p1, void* p2, void* userData);

    const std::vector<ItemData*>& entries() const { return m_entries; }
    CLCListView* list() const { return m_pList; }

private:
    explicit vqCampcntSelfView(vqCampaignContentScene* scene) : m_pScene(scene) {}
    void fill();
    // The caption (a text table key), else the id's nickname (a user, or a group) through the format.
    void addEntry(int kind, int id, const char* caption, bool group);

    vqCampaignContentScene* m_pScene;
    CampaignData* m_pCampaign = nullptr;
    CLCListView* m_pList = nullptr;
    std::vector<ItemData*> m_entries;  // retained
};
