#include "features/classboard/vqClassBoardRegistration.h"

#include "features/classboard/vqClassShowAppLaunchDelegate.h"
#include "features/classboard/vqClassShowWaitingScene.h"

vqClassBoardRegistration::vqClassBoardRegistration()
    : vqFeatureRegistration("classboard"),
      m_launchType(vqClassShowAppLaunchDelegate::kLaunchType,
                   vqLaunchType::Of<vqClassShowAppLaunchDelegate, vqClassShowWaitingScene>()) {}
