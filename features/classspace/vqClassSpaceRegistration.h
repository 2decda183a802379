#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/classspace/vqClassSpaceFeature.h"
#include "runtime/vqServiceSlot.h"

// The class space while it is registered: other features open a class's file space through
// vqClassSpaceServices.
class vqClassSpaceRegistration : public vqFeatureRegistration {
public:
    vqClassSpaceRegistration();

private:
    vqRegisteredProvider<vqClassSpaceFeature, vqClassSpaceServices> m_services;
};
