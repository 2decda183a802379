#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include "engine/core/ccTypes.h"

class CAreaInfo;
class CLCBase;
class CListView;

// A county chosen by walking province, city and county, with a breadcrumb per level. The caller hands the
// address of its own area field; a chosen county is written there and the picker closes, backing out leaves
// the field as it was.
class vqMySetupSelectAreaScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/dq.json";

    static vqMySetupSelectAreaScene* create();
    ~vqMySetupSelectAreaScene() override;
    bool init() override;
    void onEnter() override;

    // Binds the picker to the slot and starts from its area, or from the nation when it is empty; false
    // (after saying so) when there is no area list to start from.
    bool setAreaSlot(CAreaInfo** slot);

    void onCrumbTouch(cocos2d::CCNode* crumb, int phase);
    void onAreaTouch(cocos2d::CCNode* row, int phase);

    int Level() const { return m_nLevel; }

private:
    enum class CrumbStyle { Placeholder, Current, Normal };

    vqMySetupSelectAreaScene() = default;
    void showCurrentPath();
    void showLevel();
    CAreaInfo* parentOfLevel(int level) const;
    CAreaInfo* chosen(int level) const;
    // The crumb of the level, made after the one before when missing.
    CLCBase* crumb(int level);
    void setCrumb(int level, CrumbStyle style, const char* text);
    void setCrumbPlaceholder(int level);
    void removeCrumb(int level);
    void fillList(CAreaInfo* parent);
    void markRow(CLCBase* row, bool chosen);
    void chooseProvince(CAreaInfo* area);
    void chooseCity(CAreaInfo* area);
    void chooseCounty(CLCBase* row, CAreaInfo* area);

    CAreaInfo** m_pSlot = nullptr;
    CAreaInfo* m_pCurrent = nullptr;
    int m_nProvince = 0;
    int m_nCity = 0;
    int m_nCounty = 0;
    int m_nLevel = 1;
    CListView* m_pList = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pCrumb = nullptr;
    // Where the crumbs go: the template's own panel.
    CLCBase* m_pCrumbs = nullptr;
    CLCBase* m_crumbs[3] = {};
    cocos2d::ccColor3B m_highlight = {0, 0, 0};
};
