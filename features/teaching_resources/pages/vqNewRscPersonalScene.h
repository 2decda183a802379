#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class CTouchLayerColor;

// The user's own page of the library: avatar and name, then my uploads, my favourites and my downloads,
// each opening the home in that list kind with the kinds the home was opened with ("RscLimitType").
class vqNewRscPersonalScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewRsc/personal.json";

    static vqNewRscPersonalScene* create();
    ~vqNewRscPersonalScene() override;
    bool init() override;

    void OnEntryTouched(cocos2d::CCNode* node, int phase);
    bool OnReturn(int id, void* p1, void* p2, void* userData);

    // For tests: the entries that take taps, in their order.
    const std::vector<CLCBase*>& GetEntries() const { return m_entries; }
    CLCListView* GetList() const { return m_pList; }

private:
    vqNewRscPersonalScene() = default;
    void ShowUser(CLCBase* userPanel);
    void BuildEntries();

    CLCListView* m_pList = nullptr;
    CLCBase* m_pBanner = nullptr;  // retained
    CLCBase* m_pPanel = nullptr;   // retained
    CTouchLayerColor* m_pTouches = nullptr;
    std::vector<CLCBase*> m_entries;
    int m_nLimitType = 0;
};
