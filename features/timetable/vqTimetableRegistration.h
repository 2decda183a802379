#pragma once

#include "app/public/vqFeatureRegistration.h"

// The timetable feature while it is registered. What the older timetable design shares with it, the
// owner of the cache file, is offered in features/timetable/public/.
class vqTimetableRegistration : public vqFeatureRegistration {
public:
    vqTimetableRegistration() : vqFeatureRegistration("timetable") {}
};
