#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/home/vqHomePages.h"
#include "runtime/vqServiceSlot.h"

// The home tabs' pages while they are registered: the shell shows them as the tabs' root scenes.
class vqHomeRegistration : public vqFeatureRegistration {
public:
    vqHomeRegistration() : vqFeatureRegistration("home") {}

private:
    vqRegisteredProvider<vqHomePages, vqHomeServices> m_pages;
};
