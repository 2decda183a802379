/*
 * Hands out CScheduleScene's scene to users of the older timetable service.
 */
#include "features/classtools/schedule/vqOlderTimetableProvider.h"

#include "features/classtools/schedule/CScheduleScene.h"

cocos2d::CCScene* vqOlderTimetableProvider::CreateScheduleScene() {
    return CScheduleScene::scene();
}
