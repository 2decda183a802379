#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <string>

struct AVClass;
struct AVDictionary;
struct AVFormatContext;
struct AVPacket;
class vqBaseFilter;
class vqInputDeviceDescList;

// Every option block begins with these two fields: FFmpeg's option code finds the class through the
// first, the device finds the context it makes streams in through the second.
struct vqInputOptionBlock {
    const AVClass* avClass;
    AVFormatContext* context;
};

// A capture source of the library (the screen, the speaker). Its source filter drives it through three
// entries: the header makes the device's stream in the filter's format context, each packet read fills
// one packet (or none yet), the close ends the reading. Options arrive as a URL's option text; those of
// the device's option table land in its option block, the selection keys stay in the dictionary.
class vqInputBaseDeviceObject : public vqRefObject {
public:
    vqInputBaseDeviceObject() = default;

    // Lists the capture targets the device kind offers.
    virtual bool enumDevices(vqInputDeviceDescList* list);
    // Keeps params and, with options, answers them parsed (the caller frees the dictionary).
    virtual bool open(const char* params, AVDictionary** options);
    // The filter whose state and clock pace the device; not retained.
    bool setOwner(vqBaseFilter* owner);
    // Fills the option block from the table's defaults and the matching entries of options (which leave
    // the dictionary), then makes the stream. 0, or a negative value when an option is refused or the
    // device cannot start.
    int readHeader(AVFormatContext* context, AVDictionary** options);
    // 0 also when no packet was produced (the packet is left empty); a negative AVERROR on failure.
    int readPacket(AVPacket* packet) { return onReadPacket(packet); }
    int readClose() { return onReadClose(); }
    // The option block, null before the header.
    void* getPrivData() const { return privData_; }
    virtual int getPrivDataSize() const { return 0; }
    // The class of the option block, with the device's option table.
    virtual const AVClass* getOptionClass() const { return nullptr; }
    const std::string& params() const { return params_; }

    // Turns "key=value&key=value" into a dictionary (null when no pair is usable): spaces around keys
    // and values are dropped, integer texts become integers, a later key replaces an earlier one.
    static AVDictionary* parseOptions(const char* text);

protected:
    ~vqInputBaseDeviceObject() override;
    virtual int onReadHeader() { return 0; }
    virtual int onReadPacket(AVPacket*) { return 0; }
    virtual int onReadClose() { return 0; }
    vqBaseFilter* owner() const { return owner_; }
    AVFormatContext* context() const;
    // Whether the owner asks for no samples now (no owner: idle).
    bool ownerIdle() const;
    // The owner's clock in microseconds; 0 without one.
    int64_t ownerTime() const;

private:
    std::string params_;
    vqBaseFilter* owner_ = nullptr;
    void* privData_ = nullptr;  // av_malloc'd, freed with its options
};
