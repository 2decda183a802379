#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The timetable feature while it is registered: app 1002 in its newer design. What the older timetable
// design shares with it, the owner of the cache file, is offered in features/timetable/public/.
class vqTimetableRegistration : public vqFeatureRegistration {
public:
    static constexpr const char* kEntry = "vqScheduleScene::scene";
    // Below version 100 the app entry names the older design's screen.
    static constexpr const char* kOlderEntry = "CScheduleScene::scene";

    vqTimetableRegistration();
    ~vqTimetableRegistration() override;

private:
    vqAppEntryRegistration m_timetable;
};
