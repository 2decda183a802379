#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}
class vqScheduleData;
class vqScheduleLessonInfo;

// The lesson editing and reference screens, which come with the timetable's editing part. Until that part
// sets them, a tap that needs one of them tells the user it is not in this version. UI thread only.
class vqScheduleEditScreens {
public:
    using LessonScene = std::function<cocos2d::CCScene*(vqScheduleData*, vqScheduleLessonInfo*)>;
    using ReferenceScene = std::function<cocos2d::CCScene*(vqScheduleData*)>;

    static void SetLessonScene(LessonScene scene);
    static void SetReferenceScene(ReferenceScene scene);
    // A new scene, not pushed; null while the screen is not there.
    static cocos2d::CCScene* CreateLessonScene(vqScheduleData* data, vqScheduleLessonInfo* lesson);
    static cocos2d::CCScene* CreateReferenceScene(vqScheduleData* data);
    // Pushes the scene, or tells the user that the timetable's editing is not in this version.
    static void Push(cocos2d::CCScene* scene);
};
