#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/bureaumanage/older/vqLessonPagesRegistration.h"

// The bureau management while it is registered: the bureau manager home of app 1138 and the older
// management views' home of app 1031 with the older timetable's lesson pages.
class vqBureauManagementRegistration : public vqFeatureRegistration {
public:
    vqBureauManagementRegistration();

private:
    vqAppEntryRegistration m_home;
    vqAppEntryRegistration m_olderHome;
    vqLessonPagesRegistration m_lessonPages;
};
