#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCListView;

// One bought course: its texts, the rings of the whole, booked and used lessons, the used share, and two
// tabs: the course's introduction and its lessons, each lesson opening its material pictures.
class vqForeignTeacherMyCourseDetailScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/wodekecheng_xiangqing.json";
    static constexpr int kIntroAppId = 1104;
    static constexpr int kIntroKind = 1;
    static constexpr int kIntroFlags = 4;
    // Cell tags.
    static constexpr int kIntroCell = 1;
    static constexpr int kLessonCell = 2;

    // A cell of the list: the introduction's node (tag 1) or a lesson at its position (tag 2).
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* intro(cocos2d::CCNode* node);
        static Cell* lesson(CForeignTeacherLessonInfo* lesson, int index);
        int tag = 0;
        int index = 0;

    private:
        explicit Cell(cocos2d::CCObject* object) : vqListViewCellNodeData(object) {}
    };

    static vqForeignTeacherMyCourseDetailScene* create();
    // Pushes the course's detail with the opener's student and teacher.
    static void Open(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* course);
    ~vqForeignTeacherMyCourseDetailScene() override;

    bool init() override;
    void onEnter() override;
    void onIntroLoaded(int result, const std::string&, const std::string&, const std::string&, cocos2d::CCNode* node,
                       int);
    void onLessonsLoaded(int status, void* userData);
    bool onTabTouched(int id, void* box, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    bool introTab = true;
    // The rings' percentages of the last refresh: whole, booked, used.
    std::vector<float> ringPercents;

private:
    vqForeignTeacherMyCourseDetailScene() = default;
    void refresh();
    void showTexts();
    void makeRings();
    static int TagOf(vqListViewCellNodeData* data);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pIntroTemplate = nullptr;   // retained
    CLCBase* m_pLessonTemplate = nullptr;  // retained
    std::vector<cocos2d::CCNode*> m_rings;
};
