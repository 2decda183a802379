#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/rewards/pickers/vqUserPickerProvider.h"
#include "features/rewards/vqRewardsScreens.h"
#include "runtime/vqServiceSlot.h"

// The rewards while they are registered: app 1060 (the red flowers), app 1083 (the task centre), app 1057
// (the daily sign-in), the red-flower list and the sign-in that the home card and class moments open, and
// the user picker other features open.
class vqRewardsRegistration : public vqFeatureRegistration {
public:
    vqRewardsRegistration();

private:
    vqRegisteredProvider<vqRewardsScreens, vqRewardsServices> m_screens;
    vqRegisteredProvider<vqUserPickerProvider, vqExamScoresServices> m_pickers;
    vqAppEntryRegistration m_flowers;
    // The task centre of app 1083.
    vqAppEntryRegistration m_tasks;
    // The daily sign-in of app 1057.
    vqAppEntryRegistration m_signIn;
};
