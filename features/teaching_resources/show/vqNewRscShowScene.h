#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCImage;
class CLCListView;
class CLCSelectKPBase;
class CLCSwitchs;
class CNewRscInfo;
class CNewRscShowTypeBase;

// One teaching resource read-only ("RscInfo"): an information block (title, textbook path, note), a kind
// filter when several kinds are shown, then each kind's rows, with the preview picture before the first
// video. Nothing to do but filter the kinds and go back.
class vqNewRscShowScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewRsc/xq.json";
    // Kinds in the order they are shown; each kind's rows sort under its base.
    static constexpr int kKindOrder[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024, 0x4000, 0x8000};
    static constexpr int kFirstKindBase = 0x1000;
    static constexpr int kInfoOrder = 1;
    static constexpr int kFilterOrder = 2;

    // Null without "RscInfo" or when the layout does not load.
    static vqNewRscShowScene* create();
    ~vqNewRscShowScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // For tests: what the screen shows now.
    CLCListView* GetList() const { return m_pList; }
    CLCSwitchs* GetKindFilter() const { return m_pFilter; }
    const std::vector<CNewRscShowTypeBase*>& GetKinds() const { return m_kinds; }
    // After the filter's items were changed: shows the kinds chosen, from the top.
    void ApplyFilterAndScroll();

private:
    vqNewRscShowScene() = default;
    bool TakeTemplates();
    void CoverHiddenPanels();
    void Build();
    void ClearKinds();
    void FillInformation();
    void AddKindFilter(int shownKinds);
    void AddKinds(int shownKinds);
    void ApplyFilter();
    void PlacePreviewPicture();
    bool OnFilterEvent(int id, void* p1, void* p2, void* userData);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pInfoBlock = nullptr;            // retained
    CLCBase* m_pKindHeader = nullptr;           // retained
    std::vector<CLCBase*> m_unusedPanels;       // retained, never shown
    CLCSelectKPBase* m_pKPLine = nullptr;       // retained
    CLCSwitchs* m_pFilter = nullptr;            // retained
    CLCImage* m_pPicture = nullptr;             // retained
    std::vector<CNewRscShowTypeBase*> m_kinds;  // retained
    CNewRscInfo* m_pRecord = nullptr;           // retained
    int m_nShowMask = 0;
    bool m_bSelectMode = false;
    bool m_bBuilt = false;
};
