#pragma once

#include "SyncScreenSvr/input/vqCaptureArea.h"
#include "SyncScreenSvr/input/vqCapturePacer.h"
#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqX11Capture.h"

#include <memory>

struct vqScreenCaptureOptions;

// What the two screen devices share: the option table, the area the options choose on the target, one
// BMP picture a frame interval as a video stream (time base 1/1,000,000, average frame rate holding the
// frame duration, codec BMP), the pointer drawn in where asked.
class vqScreenCaptureDevice : public vqInputBaseDeviceObject {
public:
    int getPrivDataSize() const override;
    const AVClass* getOptionClass() const override;
    bool enumDevices(vqInputDeviceDescList* list) override;
    // The capture area in screen pixels, fixed by the header.
    const vqCaptureRect& captureRect() const { return captureRect_; }

protected:
    ~vqScreenCaptureDevice() override;
    int onReadHeader() override;
    int onReadPacket(AVPacket* packet) override;
    // The target in screen pixels; false fails the header.
    virtual bool chooseTarget(vqX11Capture& screen, vqCaptureRect* target) = 0;
    virtual bool drawsPointer() const = 0;
    // The text of enumDevices' monitor entries, in double quotes.
    static const char* monitorUsage();
    vqScreenCaptureOptions* options() const;

private:
    std::unique_ptr<vqX11Capture> screen_;
    vqCaptureRect captureRect_;  // in screen pixels
    vqCapturePacer pacer_;
    struct AVBufferPool* pictures_ = nullptr;
};
