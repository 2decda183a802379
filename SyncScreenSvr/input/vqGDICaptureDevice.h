#pragma once

#include "SyncScreenSvr/input/vqScreenCaptureDevice.h"

#include <string>

// "gdi_capture": a window by "title", else a monitor by "monitor" (one that does not exist means the
// desktop), else with "desktop" the whole screen; the pointer drawn in unless draw_cursor is 0.
class vqGDICaptureDevice : public vqScreenCaptureDevice {
public:
    bool open(const char* params, AVDictionary** options) override;
    bool enumDevices(vqInputDeviceDescList* list) override;
    int monitorIndex() const { return monitorIndex_; }

protected:
    ~vqGDICaptureDevice() override = default;
    bool chooseTarget(vqX11Capture& screen, vqCaptureRect* target) override;
    bool drawsPointer() const override { return true; }

private:
    int monitorIndex_ = -1;
    bool byTitle_ = false;
    std::string title_;
};
