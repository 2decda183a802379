/*
 * Default answers while no home-page subsystem is registered: each logs what is unavailable, and
 * the two with a result return false so that callers can tell nothing was run or shown.
 */
#include "app/vqShellServices.h"

#include "engine/core/CCCommon.h"

using namespace cocos2d;

// The URI is not logged: it may carry login credentials.
bool vqShellServices::RunURI(const char*) {
    CCLog("cannot run an internal URI: app dispatch is not available");
    return false;
}

void vqShellServices::LaunchTeachTool() {
    CCLog("the teaching tool is not available");
}

void vqShellServices::OpenBoardHome() {
    CCLog("the board's home page is not available");
}

bool vqShellServices::ShowHomePage() {
    CCLog("the home page is not available");
    return false;
}
