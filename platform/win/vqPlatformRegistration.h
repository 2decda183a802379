#pragma once

#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqNoticeWindow.h"
#include "platform/win/vqVideoPlayerProvider.h"
#include "runtime/vqServiceSlot.h"

// The platform's providers while they are registered: the platform interface, the notice window and the
// video players.
class vqPlatformRegistration {
private:
    vqRegisteredProvider<CPlatformInterfaceWin, CPlatformInterface> m_platform;
    vqRegisteredProvider<vqNoticeWindow, vqNoticeWindowServices> m_noticeWindow;
    vqRegisteredProvider<vqVideoPlayerProvider, vqVideoPlayerServices> m_videoPlayers;
};
