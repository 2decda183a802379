#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/talentshow/vqTalentShowProvider.h"
#include "runtime/vqServiceSlot.h"

// The talent show while it is registered: the entry of app 1033, its home scene, and its publishing editor
// for class moments.
class vqTalentShowRegistration : public vqFeatureRegistration {
public:
    vqTalentShowRegistration();

private:
    vqAppEntryRegistration m_entry;
    vqRegisteredProvider<vqTalentShowProvider, vqTalentShowServices> m_services;
};
