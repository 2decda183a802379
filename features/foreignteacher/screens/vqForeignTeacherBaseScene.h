#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/records/CForeignTeacherTeacherInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCImage;

// The base of every foreign-teacher screen: the course, the signed-in student's record and the teacher
// that travel from screen to screen, the five-tab bar of the top-level screens and the handlers several
// screens share.
class vqForeignTeacherBaseScene : public CEasyScene {
public:
    static constexpr int kAppId = 1131;
    // The tab bar's check boxes, in tab order, ended by a null entry.
    static const char* const kTabNames[];
    static constexpr int kHomeTab = 0;
    static constexpr int kCoursesTab = 1;
    static constexpr int kTimeTableTab = 2;
    static constexpr int kTeachersTab = 3;
    static constexpr int kMySettingTab = 4;

    void setCourse(CForeignTeacherCourseInfo* newCourse) { course.reset(newCourse); }
    void setTeacher(CForeignTeacherTeacherInfo* newTeacher) { teacher.reset(newTeacher); }
    // The new screen sees this screen's student record, course and teacher.
    void shareContext(vqForeignTeacherBaseScene* other);

    // Binds the named check boxes of the panel as tabs, the one at currentIndex checked.
    void initTabBar(CLCBase* panel, const char* const* names, int currentIndex);
    bool onTabBarTouched(int id, void* tab, void* p2, void* userData);

    // A tap on a course's cell (the cell's user object is the course) opens the course's detail.
    void onCourseTouched(cocos2d::CCNode* cell, int touchEvent);
    // A tap on an assessment's cell (the cell's user object is the assessment) opens its detail.
    void onAssessmentTouched(cocos2d::CCNode* cell, int touchEvent);
    // OK of the purchase message: the student's courses in this screen's place.
    void onBuySuccessConfirmed(int eventId, int button, void* box, void* sender);
    // The student's courses in this screen's place; false when that screen could not be made.
    bool showMyCourses();

    // Button handlers: 2001 pops the running scene; 2001 hides the node given as the user data.
    bool OnPopSceneEvent(int id, void* p1, void* p2, void* userData);
    bool OnHideUserDataEvent(int id, void* p1, void* p2, void* userData);

    // A picture control's event: its picture has arrived.
    static constexpr int kPictureArrived = 4002;
    // A downloaded picture fitted into its control's box, keeping its aspect ratio, centred.
    bool OnFitPictureEvent(int id, void* image, void* p2, void* userData);

    // The screen of a new scene, when it is a foreign-teacher screen.
    static vqForeignTeacherBaseScene* ScreenOf(cocos2d::CCScene* scene);

    cocos2d::CCRetained<CForeignTeacherCourseInfo> course;
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student;
    cocos2d::CCRetained<CForeignTeacherTeacherInfo> teacher;

protected:
    vqForeignTeacherBaseScene() = default;
    // The screen just made, initialised and autoreleased; null (the screen gone) when it does not initialise.
    template <class Screen>
    static Screen* Initialised(Screen* screen) {
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    // The root control of the loaded layout.
    CLCBase* root() const;
    // Binds the named button (under parent) to a handler of this screen.
    void bindClick(CLCBase* parent, const char* name, SEL_EventHandler handler, void* userData = nullptr);
};

// The chosen tab's caption ("Label_54") takes the colour of the one chosen before, which takes the other's.
void SwapForeignTeacherTabCaptions(CLCBase* before, CLCBase* chosen);
// The touched box of a row of tab boxes becomes the only checked one, its caption trading colours with the
// one checked before; false, changing nothing, when it was checked already.
bool CheckForeignTeacherTab(const std::vector<CLCCheckButton*>& boxes, CLCCheckButton* touched);

// The teacher's picture, circular, in the image; a tap on it opens the teacher. A null teacher leaves the
// default circle and no tap.
void ShowForeignTeacherPicture(CForeignTeacherTeacherInfo* teacher, CLCImage* image);
