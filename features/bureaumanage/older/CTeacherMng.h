#pragma once

#include "engine/core/ccMacros.h"
#include "engine/core/CCLayerColor.h"
#include "features/bureaumanage/older/vqOlderSchoolData.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class CGridView;
class CRichEdit;
class CTeacherInfo;

// One teacher of the list: name, then the classes led and the courses taught. Holds its record, which a
// new download of the school data would otherwise free under the open list.
class CTeacherMngCell : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CTeacherMngCell);
    ~CTeacherMngCell() override;
    bool Setup(CTeacherInfo* teacher, const cocos2d::CCSize& size);

    CTeacherInfo* GetTeacher() const { return m_pTeacher; }
    const std::string& GetSortKey() const { return m_strSortKey; }
    cocos2d::CCLabelTTF* GetNameLabel() const { return m_pName; }
    cocos2d::CCLabelTTF* GetDetailLabel() const { return m_pDetail; }
    // The cell's place in the last search's result.
    int searchRank = 0;

private:
    CTeacherInfo* m_pTeacher = nullptr;  // retained
    std::string m_strSortKey;
    cocos2d::CCLabelTTF* m_pName = nullptr;
    cocos2d::CCLabelTTF* m_pDetail = nullptr;
};

// The older teacher management list: every teacher of the school data by name, filtered by a course and
// by the words of a search field.
class CTeacherMng : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/TeacherMng.json";
    // No course filter.
    static constexpr int kAllCourses = -1;

    CREATE_FUNC(CTeacherMng);
    static cocos2d::CCScene* scene();
    ~CTeacherMng() override;

    bool init() override;
    void onEnter() override;
    bool BuildGrid();
    void OnSchoolDataLoaded(int result, int userData);
    bool OnGridEvent(int eventId, void* node, void* p2, void* userData);
    void OnCourseClicked(cocos2d::CCObject* sender, int type);
    bool OnCourseSelected(int eventId, void* item, void* p2, void* userData);
    void UpdateCourseLabel();
    bool OnSearchEvent(int eventId, void* p1, void* p2, void* userData);
    void ApplyFilter();
    static int CompareByName(cocos2d::CCNode* a, cocos2d::CCNode* b);
    static int CompareBySearchRank(cocos2d::CCNode* a, cocos2d::CCNode* b);

    CGridView* GetGrid() const { return m_pGrid; }
    CRichEdit* GetSearchField() const { return m_pSearch; }
    void SetCourseFilter(int courseId) { m_nCourse = courseId; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);
    void BuildGridFrom(CSchoolInfo* school);
    void SortBy(int (*compare)(cocos2d::CCNode*, cocos2d::CCNode*));
    bool PassesCourse(const CTeacherMngCell* cell) const;

    CGridView* m_pGrid = nullptr;       // a child
    CRichEdit* m_pSearch = nullptr;     // in the layout
    cocos2d::CCArray* m_pIndex = nullptr;  // retained
    cocos2d::CCSize m_cellSize;
    int m_nCourse = kAllCourses;
    // The course ids the picker offered, in its order after "all".
    std::vector<int> m_pickedCourses;
    vqOlderSchoolData m_schoolData;
};
