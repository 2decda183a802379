#pragma once

#include "app/vqLoginSceneServices.h"

// The login feature as the application object asks for it; the program's main.cpp registers it.
class vqLoginFeature : public vqLoginSceneServices {
public:
    // Until the login screens exist: the placeholder, asking the login server of the settings. Null
    // without an application object or when no client of the login server can be started.
    cocos2d::CCScene* CreateLoginScene(vqJson* autoLogin, bool flag, bool flag2) override;
};
