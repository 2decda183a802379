#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classtools/CFeedBackScene.h"
#include "features/classtools/schedule/vqOlderTimetableProvider.h"
#include "features/classtools/vqRedFlowerProvider.h"
#include "features/classtools/vqSelectZoneProvider.h"
#include "runtime/vqServiceSlot.h"

// The class tools while they are registered: the receiver-range selector, the red flowers, the feedback
// form and the older timetable's screen.
class vqClassToolsRegistration : public vqFeatureRegistration {
public:
    vqClassToolsRegistration() : vqFeatureRegistration("classtools") {}

private:
    vqRegisteredProvider<vqSelectZoneProvider, vqClassToolServices> m_zoneSelector;
    vqRegisteredProvider<vqRedFlowerProvider, vqRedFlowerServices> m_redFlowers;
    vqRegisteredProvider<vqOlderTimetableProvider, vqOlderTimetableServices> m_olderTimetable;
    vqAppEntryRegistration m_feedback{CFeedBackScene::kAppId,
                                      [](const vqAppEntry&) { return CFeedBackScene::scene(); }};
};
