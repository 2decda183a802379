#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCScene;
}
class CLCListView;

// The student's bought courses, page by page: lessons, length, expiry, lessons not yet booked, bars of the
// used and booked shares and the booking button; without a course the way to the catalogue.
class vqForeignTeacherMyCourseScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/wodekecheng.json";

    static vqForeignTeacherMyCourseScene* create();
    static cocos2d::CCScene* scene();
    ~vqForeignTeacherMyCourseScene() override;

    bool init() override;
    void onEnter() override;
    void onLoggedIn(int status, void* userData);
    void onCoursesLoaded(int status, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onBookClicked(int id, void* p1, void* p2, void* course);
    bool onBuyCourseClicked(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

private:
    vqForeignTeacherMyCourseScene() = default;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
};
