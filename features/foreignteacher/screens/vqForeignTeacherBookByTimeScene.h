#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherTeacherChoiceScene.h"

namespace cocos2d {
class CCScene;
}

// The teachers free at the slot chosen in the grid; the chosen one is booked at it after the student's yes.
class vqForeignTeacherBookByTimeScene : public vqForeignTeacherTeacherChoiceScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/anshijianyueke.json";

    static vqForeignTeacherBookByTimeScene* create();
    static cocos2d::CCScene* scene();
    // Pushes the teachers free at the slot with the opener's context.
    static void Open(vqForeignTeacherBaseScene* opener, CForeignTeacherTimeInfo* slot);

    bool init() override;
    void onEnter() override;
    void onTeachersLoaded(int status, void* userData);
    void onBooked(int status, void* slot);

    cocos2d::CCRetained<CForeignTeacherTimeInfo> slot;

private:
    vqForeignTeacherBookByTimeScene() = default;
    void loadTeachers();
    void onShowNext() override { loadTeachers(); }
    void goOn(CForeignTeacherTeacherInfo* chosen) override;
};
