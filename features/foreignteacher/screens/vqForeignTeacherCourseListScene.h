#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCScene;
}
class CLCImage;
class CLCListView;

// The service's course catalogue, page by page, with each course's prices for the two kinds of teacher; a
// tap opens the course.
class vqForeignTeacherCourseListScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/gouke.json";
    // A price of this value means the course is not sold with that kind of teacher.
    static constexpr int kNotSold = -100;

    static vqForeignTeacherCourseListScene* create();
    static cocos2d::CCScene* scene();
    ~vqForeignTeacherCourseListScene() override;

    bool init() override;
    void onEnter() override;
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onCoursesLoaded(int status, void* userData);
    bool onCoverEvent(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    // Never signed in, so its courses are the catalogue's.
    cocos2d::CCRetained<CForeignTeacherStudentInfo> courseSource;

private:
    vqForeignTeacherCourseListScene() = default;
    void requestPage();
    void fillPrices(CLCBase* cell, const CForeignTeacherCourseInfo* course);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
};
