#pragma once

#include "app/public/vqClassLogServices.h"
#include "app/public/vqClassroomServices.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classroom/keypad/vqKeypadTools.h"
#include "features/classroom/logs/vqClassLogProvider.h"
#include "features/classroom/vqClassroomLink.h"
#include "runtime/vqServiceSlot.h"

// The classroom side while it is registered: the relay link to the teacher's phones, the classroom
// logs and the keypad commands of the phones.
class vqClassroomRegistration : public vqFeatureRegistration {
public:
    vqClassroomRegistration();

private:
    vqRegisteredProvider<vqClassroomLink, vqClassroomServices> m_link;
    vqRegisteredProvider<vqClassLogProvider, vqClassLogServices> m_logs;
    vqRegisteredProvider<vqKeypadTools, vqClassroomToolServices> m_tools;
};
