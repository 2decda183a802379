#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The foreign-teacher lessons while they are registered: app 1131 opens their entry.
class vqForeignTeacherRegistration : public vqFeatureRegistration {
public:
    vqForeignTeacherRegistration();

private:
    vqAppEntryRegistration m_entry;
};
