/*
 * Ties the timetable app to a factory that picks a screen by the entry's name, and lends the
 * lesson and reference scenes to vqScheduleEditScreens for as long as the registration lives.
 */
#include "features/timetable/vqTimetableRegistration.h"

#include "app/public/vqOlderTimetableServices.h"
#include "features/timetable/edit/vqLessonOperatorScene.h"
#include "features/timetable/reference/vqScheduleReferenceScene.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "features/timetable/vqScheduleEditScreens.h"

vqTimetableRegistration::vqTimetableRegistration()
    : vqFeatureRegistration("timetable"),
      m_timetable(vqScheduleScene::kAppId, [](const vqAppEntry& entry) -> cocos2d::CCScene* {
          if (entry.entry == kEntry)
              return vqScheduleScene::scene();
          // The older design's screen belongs to the class tools; without it its placeholder shows.
          cocos2d::CCScene* older =
              entry.entry == kOlderEntry ? GetOlderTimetableServices().CreateScheduleScene() : nullptr;
          if (older)
              return older;
          // Reached for an unknown entry name and for an older entry whose service returned null.
          // A null from the newer scene is returned as it is, without a placeholder.
          return vqAppEntryFactories::CreatePlaceholder(entry);
      }) {
    vqScheduleEditScreens::SetLessonScene(&vqLessonOperatorScene::scene);
    vqScheduleEditScreens::SetReferenceScene(&vqScheduleReferenceScene::scene);
}

vqTimetableRegistration::~vqTimetableRegistration() {
    // Assigning nullptr empties the factory, so later create calls return null instead of building
    // scenes of an unregistered feature.
    vqScheduleEditScreens::SetLessonScene(nullptr);
    vqScheduleEditScreens::SetReferenceScene(nullptr);
}
