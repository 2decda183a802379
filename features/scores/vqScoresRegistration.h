#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/scores/vqChineseCalendarEve.h"
#include "runtime/vqServiceSlot.h"

// The exam scores while they are registered: the score query of app 1074, the usage reports of app 1058, the
// demo showcase of app 1132 and the Spring Festival eve of the years past the calendar's table.
class vqScoresRegistration : public vqFeatureRegistration {
public:
    vqScoresRegistration();

private:
    vqRegisteredProvider<vqChineseCalendarEve, vqSpringEveServices> m_springEve;
    vqAppEntryRegistration m_scoreQuery;
    // The usage reports of app 1058 and the demo showcase of app 1132.
    vqAppEntryRegistration m_reports;
    vqAppEntryRegistration m_showcase;
};
