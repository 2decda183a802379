#include "features/timetable/vqTimetableRegistration.h"

#include "features/timetable/edit/vqLessonOperatorScene.h"
#include "features/timetable/reference/vqScheduleReferenceScene.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "features/timetable/vqScheduleEditScreens.h"

vqTimetableRegistration::vqTimetableRegistration()
    : vqFeatureRegistration("timetable"),
      m_timetable(vqScheduleScene::kAppId, [](const vqAppEntry& entry) -> cocos2d::CCScene* {
          // The older design's screen belongs to the class tools; until it is there its placeholder shows.
          return entry.entry == kEntry ? vqScheduleScene::scene()
                                       : vqAppEntryFactories::CreatePlaceholder(entry);
      }) {
    vqScheduleEditScreens::SetLessonScene(&vqLessonOperatorScene::scene);
    vqScheduleEditScreens::SetReferenceScene(&vqScheduleReferenceScene::scene);
}

vqTimetableRegistration::~vqTimetableRegistration() {
    vqScheduleEditScreens::SetLessonScene(nullptr);
    vqScheduleEditScreens::SetReferenceScene(nullptr);
}
