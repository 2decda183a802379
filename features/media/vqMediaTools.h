#pragma once

#include "platform/win/vqGtkFileDialog.h"
#include "platform/win/vqMediaToolsServices.h"

// What the media playback subsystem gives the platform layer and the shell so far: its stream player,
// the tool-window base, the screen copy and the homework camera window. The network diagnosis and the
// video monitoring screen keep the interface's defaults.
class vqMediaTools : public vqMediaToolsServices {
public:
    std::unique_ptr<ff::FFVideo> CreateVideo() override;
    std::unique_ptr<CCopyFromScreen> CreateCopyFromScreen() override;
    std::unique_ptr<CTakeHomework> CreateTakeHomework() override;
    std::unique_ptr<CToolWindow> CreateToolWindow() override;

private:
    vqGtkFileDialog m_dialog;
};
