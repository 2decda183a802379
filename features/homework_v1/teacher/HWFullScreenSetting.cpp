/*
 * Keeps one flag in the user's settings: IsOn reads it and answers false when the settings or the
 * "hw" object are missing, while Store has that object created before writing and saving.
 */
#include "features/homework_v1/teacher/HWFullScreenSetting.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"

bool HWFullScreenSetting::IsOn() {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* hw = settings ? settings->getObject("hw", false) : nullptr;
    return hw != nullptr && hw->getInt("fullscreen", 0) != 0;
}

bool HWFullScreenSetting::Store(bool on) {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* hw = settings ? settings->getObject("hw", true) : nullptr;
    if (hw == nullptr)
        return false;
    hw->setInt("fullscreen", on ? 1 : 0);
    return vqApp::SaveUserSettings();
}
