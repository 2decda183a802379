#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

namespace cocos2d {
class CCScene;
}

// The booking of a bought course's lessons starts here: by time or by teacher.
class vqForeignTeacherBookScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/yueke.json";

    static vqForeignTeacherBookScene* create();
    static cocos2d::CCScene* scene();

    bool init() override;
    bool onByTimeClicked(int id, void* p1, void* p2, void* userData);
    bool onByTeacherClicked(int id, void* p1, void* p2, void* userData);

private:
    vqForeignTeacherBookScene() = default;
};

// Pushes the booking choice for the course with the opener's student and teacher.
void OpenForeignTeacherBooking(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* course);
