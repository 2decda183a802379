#pragma once

#include "platform/win/vqGtkFileDialog.h"
#include "platform/win/vqMediaToolsServices.h"

// What the media playback subsystem gives the platform layer and the shell so far: its stream player,
// the screen copy and the homework camera window. The tool-window base, the network diagnosis and the video
// monitoring screen keep the interface's defaults.
class vqMediaTools : public vqMediaToolsServices {
public:
    std::unique_ptr<ff::FFVideo> CreateVideo() override;
    std::unique_ptr<CCopyFromScreen> CreateCopyFromScreen() override;
    std::unique_ptr<CTakeHomework> CreateTakeHomework() override;

private:
    vqGtkFileDialog m_dialog;
};
