#include "app/start/vqBrowserStart.h"

#include "runtime/CPlatformInterface.h"

void vqBrowserStart::Step(CPlatformInterface& platform, unsigned framesRun) {
    // Frame 1 draws the launch screen; from frame 2 on it has been presented.
    if (m_bDone || framesRun < 2 || !platform.PreloadBrowserApp())
        return;
    platform.NotifyBrowserApp();
    m_bDone = true;
}
