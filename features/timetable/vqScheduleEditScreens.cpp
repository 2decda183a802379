/*
 * Keeps the two scene factories that the editing part supplies and calls them on demand. The
 * create methods return null while a factory is empty, and Push takes that null as its cue to tell
 * the user.
 */
#include "features/timetable/vqScheduleEditScreens.h"

#include "app/public/vqAppEntry.h"
#include "runtime/vqTextTables.h"

#include <utility>

namespace {

// A function-local static is built at its first use, so a setter works even while other files'
// statics are still being initialised.
vqScheduleEditScreens::LessonScene& LessonFactory() {
    static vqScheduleEditScreens::LessonScene factory;
    return factory;
}

vqScheduleEditScreens::ReferenceScene& ReferenceFactory() {
    static vqScheduleEditScreens::ReferenceScene factory;
    return factory;
}

}  // namespace

void vqScheduleEditScreens::SetLessonScene(LessonScene scene) {
    LessonFactory() = std::move(scene);
}

void vqScheduleEditScreens::SetReferenceScene(ReferenceScene scene) {
    ReferenceFactory() = std::move(scene);
}

cocos2d::CCScene* vqScheduleEditScreens::CreateLessonScene(vqScheduleData* data,
                                                           vqScheduleLessonInfo* lesson) {
    // Calling an empty std::function throws, so the factory is tested before it is called.
    return LessonFactory() && data && lesson ? LessonFactory()(data, lesson) : nullptr;
}

cocos2d::CCScene* vqScheduleEditScreens::CreateReferenceScene(vqScheduleData* data) {
    return ReferenceFactory() && data ? ReferenceFactory()(data) : nullptr;
}

void vqScheduleEditScreens::Push(cocos2d::CCScene* scene) {
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@schedule_title", ""));
}
