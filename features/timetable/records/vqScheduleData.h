#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class vqLessonGaps;
class vqScheduleLessonInfo;
class vqScheduleMgrSubjectsInfo;

// A timetable that may serve as the source of a reference.
struct vqScheduleCandidate {
    int id = 0;
    std::string name;
};

// The document of the shown timetable: its cells, whose it is, and the request object every change of it
// goes through. Made by the weekly grid and handed to the editing screens. UI thread only.
class vqScheduleData : public cocos2d::CCObject {
public:
    // What the lesson editing screen is opened for.
    static constexpr int kChangeLesson = 0;
    static constexpr int kAddLesson = 1;
    static constexpr int kAddTeacherLesson = 3;
    static constexpr int kChangeTeacherLesson = 4;

    static vqScheduleData* create();
    vqScheduleData();
    vqScheduleData(const vqScheduleData&) = delete;
    vqScheduleData& operator=(const vqScheduleData&) = delete;
    ~vqScheduleData() override;
    // The reference screen for this timetable (not pushed); null while that screen is not there.
    cocos2d::CCScene* CreateReferenceScene();

    int operation = kChangeLesson;
    vqLessonGaps* gaps = nullptr;
    CLCBase* timePanel = nullptr;         // owned by the grid's layout
    cocos2d::CCArray* lessons = nullptr;  // of vqScheduleLessonInfo, every shown cell
    vqScheduleMgrSubjectsInfo* requests = nullptr;
    int kind = 0;
    int classId = 0;
    int targetUserId = 0;
    int refUserId = 0;
    std::vector<vqScheduleCandidate> refCandidates;
    bool reloadOnReturn = false;
};
