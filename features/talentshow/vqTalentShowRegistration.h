#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The talent show while it is registered: the entry of app 1033, its home scene.
class vqTalentShowRegistration : public vqFeatureRegistration {
public:
    vqTalentShowRegistration();

private:
    vqAppEntryRegistration m_entry;
};
