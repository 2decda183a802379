#pragma once

#include "SyncScreenSvr/input/vqScreenCaptureDevice.h"

// "dxgi_capture": one monitor, chosen by "monitor" (required), without the pointer.
class vqDXGICaptureDevice : public vqScreenCaptureDevice {
public:
    bool open(const char* params, AVDictionary** options) override;
    int monitorIndex() const { return monitorIndex_; }

protected:
    ~vqDXGICaptureDevice() override = default;
    bool chooseTarget(vqX11Capture& screen, vqCaptureRect* target) override;
    bool drawsPointer() const override { return false; }

private:
    int monitorIndex_ = -1;
};
