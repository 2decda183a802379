/*
 * Declares a screen that leads on to two others. The constructor is private, so outside code gets
 * an instance from create(), or one already wrapped in a scene from scene().
 */
#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

namespace cocos2d {
class CCScene;
}

// The "my" tab: the way to the student's courses and assessments.
class vqForeignTeacherMySettingScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/wode.json";

    static vqForeignTeacherMySettingScene* create();
    static cocos2d::CCScene* scene();

    bool init() override;
    bool onMyCoursesClicked(int id, void* p1, void* p2, void* userData);
    bool onMyAssessmentsClicked(int id, void* p1, void* p2, void* userData);

private:
    vqForeignTeacherMySettingScene() = default;
};
