#include "app/launch/vqPollexExamAppLaunchDelegate.h"

#include "app/public/vqShellServices.h"

using namespace cocos2d;

bool vqPollexExamAppLaunchDelegate::OnLaunchCompleted() {
    if (m_strLaunchParam.empty())
        return false;
    GetShellServices().RunURI(m_strLaunchParam.c_str());
    return true;
}
