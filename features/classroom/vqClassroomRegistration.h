#pragma once

#include "app/public/vqClassLogServices.h"
#include "app/public/vqClassroomServices.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classroom/logs/vqClassLogProvider.h"
#include "features/classroom/vqClassroomLink.h"
#include "runtime/vqServiceSlot.h"

// The classroom side while it is registered: the relay link to the teacher's phones and the classroom
// logs.
class vqClassroomRegistration : public vqFeatureRegistration {
public:
    vqClassroomRegistration();

private:
    vqRegisteredProvider<vqClassroomLink, vqClassroomServices> m_link;
    vqRegisteredProvider<vqClassLogProvider, vqClassLogServices> m_logs;
};
