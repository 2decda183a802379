#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

#include <cstdint>

// One booked class: course, date, lesson, teacher and state. The student's next class counts down to
// the moment its classroom opens; a coming class can be cancelled, a held one's classroom opened again.
class vqForeignTeacherClassDetailScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/kechengxiangqing_01.json";
    static constexpr int kCancelled = 5;

    static vqForeignTeacherClassDetailScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void showClass();
    void updateCountdown(float delta);
    bool onMoreClicked(int id, void* p1, void* p2, void* userData);
    bool onCancelClicked(int id, void* p1, void* p2, void* userData);
    bool onCancelConfirmed(int id, void* p1, void* p2, void* userData);
    void onClassDeleted(int status, void* userData);
    void onCancelAnswered(int eventId, int button, void* box, void* sender);
    void onNotesLoaded(int status, void* userData);
    bool onNotesClicked(int id, void* p1, void* p2, void* userData);

    cocos2d::CCRetained<CForeignTeacherClassInfo> classInfo;
    int64_t secondsToStart = 0;

private:
    vqForeignTeacherClassDetailScene() = default;
    CLCBase* panel(const char* name) const;
    void showStatus();
    void showActions();
    void showNotesButton(bool shown);
    void bindMaterial();
    bool isNextClass() const;
    bool isOver() const;
};

// Pushes the class's detail over the opener, sharing its student.
void OpenClassDetail(vqForeignTeacherBaseScene* opener, CForeignTeacherClassInfo* classInfo);
