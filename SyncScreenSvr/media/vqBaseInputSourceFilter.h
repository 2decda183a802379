#pragma once

#include "SyncScreenSvr/media/vqBaseSourceFilter.h"

class vqInputBaseDeviceObject;

// The source of a library device URL "vqinput://<device>?<options>": opens the registered device on the
// filter's thread and reads its packets. A live device runs the graph on its own wall clock.
class vqBaseInputSourceFilter : public vqBaseSourceFilter {
public:
    vqBaseInputSourceFilter();
    vqReferenceClock* createClock() override;

protected:
    ~vqBaseInputSourceFilter() override;
    int onOpenSource() override;
    int onReadFrame() override { return readAndDeliver(); }
    const char* packetPinName() const override { return "vqBaseInputPacketOutputPin"; }
    int readPacket(AVPacket* packet) override;
    int waitAfterPacket() const override { return 1; }
    int onEndOfInput() override;
    // Opens the filter's address into context: the library device it names.
    virtual bool openInput(const std::string& url, AVFormatContext* context);
    // The input's name in the media information document.
    virtual const char* inputName() const { return "vqinput"; }

    vqInputBaseDeviceObject* device_ = nullptr;  // one reference
};
