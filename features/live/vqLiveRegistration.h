#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/live/legacy/vqLegacyLiveList.h"
#include "runtime/vqServiceSlot.h"

// The live lessons while they are registered: the entries of app 1068 in either design, and the first
// design's list that other features embed.
class vqLiveRegistration : public vqFeatureRegistration {
public:
    vqLiveRegistration();

private:
    vqAppEntryRegistration m_entry;
    vqLegacyLiveList m_embeddedList;
    vqServiceRegistration<vqLegacyLiveListServices> m_embeddedListRegistered{m_embeddedList};
};
