#pragma once

#include "engine/core/ccMacros.h"
#include "engine/core/CCLayerColor.h"
#include "features/bureaumanage/older/vqOlderSchoolData.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class CClassInfo;
class CGridView;
class CSchoolInfo;

// A grade's header in the class list.
class CClassMngGroupCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CClassMngGroupCell);
    bool Setup(int grade, const cocos2d::CCSize& size);
};

// One class: name, head teacher and members. Holds its record, which a new download of the school data
// would otherwise free under the open list.
class CClassMngCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CClassMngCell);
    ~CClassMngCell() override;
    bool Setup(CClassInfo* info, const cocos2d::CCSize& size);
    CClassInfo* GetClass() const { return m_pClass; }
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    CClassInfo* m_pClass = nullptr;  // retained
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
};

// The older class management list: the school's classes under their grades and a summary line, all from
// the school data; it sends no request of its own.
class CClassMng : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/ClassMng.json";

    CREATE_FUNC(CClassMng);
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;
    void LoadSchoolData();
    void OnSchoolDataLoaded(int result, int userData);
    void BuildGrid();
    void UpdateInfoLabel();
    bool OnGridEvent(int eventId, void* node, void* p2, void* userData);

    CGridView* GetGrid() const { return m_pGrid; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);
    void BuildGridFrom(CSchoolInfo* school);

    CGridView* m_pGrid = nullptr;  // a child
    cocos2d::CCSize m_cellSize;
    vqOlderSchoolData m_schoolData;
};
