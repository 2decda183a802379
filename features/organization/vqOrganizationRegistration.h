#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "app/public/vqOrganizationServices.h"
#include "runtime/vqServiceSlot.h"

// What the organisation feature offers while it is registered: the organisation home, which the contact
// list and the school-manager home open, and the role authorisation of the school-manager home.
class vqOrganizationFeature : public vqOrganizationServices {
public:
    cocos2d::CCScene* CreateOrganizationHomeScene(int departId) override;
    cocos2d::CCScene* CreateRoleAuthorisationScene() override;
};

class vqOrganizationRegistration : public vqFeatureRegistration {
public:
    vqOrganizationRegistration() : vqFeatureRegistration("organization") {}

private:
    vqRegisteredProvider<vqOrganizationFeature, vqOrganizationServices> m_feature;
};
