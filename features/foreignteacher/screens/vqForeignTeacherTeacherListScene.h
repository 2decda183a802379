#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCScene;
}
class CLCListView;

// The teachers tab: the catalogue's teachers as a grid of as many items a row as fit, 60 a page; a tap on
// an item opens the teacher.
class vqForeignTeacherTeacherListScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/jiaoshi_leibiao.json";

    static vqForeignTeacherTeacherListScene* create();
    static cocos2d::CCScene* scene();
    ~vqForeignTeacherTeacherListScene() override;
    // Items a row: the row's width over (the gap before an item + its width), at least 1.
    static unsigned ColumnsPerRow(float rowWidth, float gap, float itemWidth);

    bool init() override;
    void onEnter() override;
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onTeachersLoaded(int status, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    unsigned columnsPerRow = 1;
    // The tab's own holder of the catalogue's teachers: the shared course is another screen's.
    cocos2d::CCRetained<CForeignTeacherCourseInfo> teacherSource;

private:
    vqForeignTeacherTeacherListScene() = default;
    void requestPage();
    CLCBase* makeItem(CForeignTeacherTeacherInfo* teacher, unsigned column);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;   // retained
    CLCBase* m_pItemTemplate = nullptr;  // retained
};
