#pragma once

#include "features/login/vqRegistrationServices.h"

// The registration road of a pupil and a parent, as the login screen opens it.
class vqRegistrationFeature : public vqRegistrationServices {
public:
    cocos2d::CCScene* CreateSelectIdentityScene() override;
};
