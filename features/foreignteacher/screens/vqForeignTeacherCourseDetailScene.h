#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCListView;

// A course: cover, title, its introduction or its lessons, and one buy button per kind of teacher. Buying
// signs the student in, asks before buying a course he has, orders, and hands a priced order to the
// platform's payment scene.
class vqForeignTeacherCourseDetailScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/goukexiangqiu.json";
    // The cells: cover, title, tabs (ids), the introduction (a node), a lesson (the lesson).
    enum CellType { kCoverCell = 1, kTitleCell = 2, kTabCell = 3, kIntroCell = 4, kLessonCell = 5 };
    enum TeacherKind { kPhilippineTeacher = 1, kWesternTeacher = 2 };
    // The introduction is a school-news article's body.
    static constexpr int kIntroAppId = 1104;
    static constexpr int kIntroKind = 1;
    static constexpr int kIntroFlags = 4;

    static vqForeignTeacherCourseDetailScene* create();
    // The detail of the course the opener hands over with setCourse, else of the course of that id.
    static cocos2d::CCScene* scene(int64_t courseId);
    ~vqForeignTeacherCourseDetailScene() override;

    bool init() override;
    void onEnter() override;
    void onCourseLoaded(int status, void* userData);
    void showTabContent();
    void onIntroLoaded(int result, const std::string& message, const std::string& title, const std::string& image,
                       cocos2d::CCNode* node, int userData);
    void onLessonsLoaded(int status, void* userData);
    // A tap on a lesson row opens its material.
    bool onListEvent(int id, void* cell, void* p2, void* userData);
    bool onTabTouched(int id, void* tab, void* p2, void* userData);
    bool onCoverEvent(int id, void* image, void* p2, void* userData);
    bool OnCustomerServiceEvent(int id, void* p1, void* p2, void* userData);

    bool onBuyClicked(int id, void* p1, void* p2, void* userData);
    void onBuyerSignedIn(int status, void* teacherKind);
    void placeOrder(int status, void* teacherKind);
    void onSecondBuyConfirmed(int eventId, int button, void* box, void* sender);
    void onOrderPlaced(int status, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    int64_t zoCourseId = 0;
    bool introTab = true;

private:
    vqForeignTeacherCourseDetailScene() = default;
    bool takeTemplates();
    static CellType TypeOf(vqListViewCellNodeData* data);
    void fillBuyButtons();
    CLCBase* makeCoverCell();
    CLCBase* makeTabCell();
    CLCBase* makeLessonCell(vqListViewCellNodeData* data);
    void order(int teacherKind);

    CLCListView* m_pList = nullptr;
    CLCBase* m_templates[kLessonCell] = {};  // retained, by type - 1
    int m_nPendingKind = 0;
};

// Opens the detail of the course over the running screen, sharing the opener's student.
void OpenCourseDetail(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* course, int64_t courseId);
