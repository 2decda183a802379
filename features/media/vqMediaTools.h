#pragma once

#include "platform/win/vqGtkFileDialog.h"
#include "platform/win/vqMediaToolsServices.h"

// What the media playback subsystem gives the platform layer and the shell so far: its stream player,
// the tool-window base, the screen copy, the homework camera window and the lines of the network check's
// report, the background video transfer and the transcodes run while their caller waits. The video monitoring
// screen opens through its app entry; the platform's call keeps its default.
class vqMediaTools : public vqMediaToolsServices {
public:
    std::unique_ptr<ff::FFVideo> CreateVideo() override;
    std::unique_ptr<CCopyFromScreen> CreateCopyFromScreen() override;
    std::unique_ptr<CTakeHomework> CreateTakeHomework() override;
    std::unique_ptr<CToolWindow> CreateToolWindow() override;
    void WriteConnectivityLine(std::string text) override;
    bool StartVideoTransfer(const std::string& sourcePath, const std::vector<std::string>& arguments,
                            int requestId) override;
    int RunTranscodeCommand(const std::vector<std::string>& arguments,
                            const std::function<int(int kind, float value)>& callback) override;
    void StopTranscodeCommand() override;
    void ApplyMediaSettings() override;

private:
    vqGtkFileDialog m_dialog;
};
