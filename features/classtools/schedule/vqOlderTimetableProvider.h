#pragma once

#include "app/public/vqOlderTimetableServices.h"

// The class tools' older timetable screen, offered to the timetable feature's app entry.
class vqOlderTimetableProvider : public vqOlderTimetableServices {
public:
    cocos2d::CCScene* CreateScheduleScene() override;
};
