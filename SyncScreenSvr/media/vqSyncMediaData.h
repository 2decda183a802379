#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVPacket;

// A media record: what travels as the whole payload of one frame of type 1 on a media connection. Every
// integer is little-endian on the wire, read and written field by field. Declared as a struct because the
// host's C header names it so.
struct vqSyncMediaData : public vqRefObject {
public:
    enum Kind : int32_t {
        kBroadcasterHello = 1,
        kReceiverHello = 2,
        kFormat = 3,
        kPacket = 100,
    };
    // The frame type media records travel in.
    static constexpr int kFrameType = 1;

    // Makes a record of a kind, empty or from received bytes. A kind below 1 is read from the first four
    // bytes. Null for unknown kinds and for bytes that do not parse.
    static vqSyncMediaData* create(int32_t kind, const uint8_t* bytes, int32_t length);

    virtual bool load(const uint8_t* bytes, int32_t length) = 0;
    // The serialised bytes, built on first use; later changes to the fields do not change them.
    virtual const uint8_t* getData();
    virtual int32_t getSize();
    virtual int32_t getKind() const { return kind_; }
    virtual void setKind(int32_t kind) { kind_ = kind; }
    virtual bool init(int32_t kind) = 0;
    virtual bool serialize() = 0;

protected:
    ~vqSyncMediaData() override = default;
    // Takes a copy of bytes as the serialised form; false when it cannot be allocated.
    bool keepBytes(const uint8_t* bytes, int32_t length);
    const uint8_t* bytes() const { return bytes_.get(); }

    int32_t kind_ = 0;
    std::unique_ptr<uint8_t[]> bytes_;
    int32_t size_ = 0;
};

// The hello record (kinds 1 and 2) and the base of the other kinds: the field operations that load and
// serialise build on.
class vqSyncMediaBaseData : public vqSyncMediaData {
public:
    bool load(const uint8_t* bytes, int32_t length) override;
    bool init(int32_t kind) override;
    bool serialize() override;

    virtual int32_t getWireSize() const { return 4; }
    // Bytes consumed, or -1 when the bytes are too short or wrong.
    virtual int32_t parseFields(const uint8_t* bytes, int32_t length);
    // Bytes written, or -1 when the buffer is too small.
    virtual int32_t writeFields(uint8_t* buffer, int32_t capacity) const;

protected:
    ~vqSyncMediaBaseData() override = default;
    // Called after serialize replaced the bytes, for records that point into them.
    virtual void onBytesReplaced() {}
};

// One stream's description inside a format record: 104 bytes on the wire. Codec ids, media types and
// formats are the wire numbers (see vqSyncMediaWire.h).
struct vqSyncMediaStreamEntry {
    static constexpr int32_t kWireSize = 104;

    int32_t timeBaseNum = 0;
    int32_t timeBaseDen = 0;
    int64_t startTime = 0;
    int64_t duration = 0;
    int32_t frameRateNum = 0;
    int32_t frameRateDen = 0;
    int32_t codecType = 0;
    int32_t codecId = 0;
    uint32_t codecTag = 0;
    int32_t format = 0;
    int64_t bitRate = 0;
    int32_t bitsPerCodedSample = 0;
    int32_t bitsPerRawSample = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t sampleAspectNum = 0;
    int32_t sampleAspectDen = 0;
    uint64_t channelLayout = 0;
    int32_t channels = 0;
    int32_t sampleRate = 0;
    int32_t blockAlign = 0;
    int32_t frameSize = 0;

    void write(uint8_t* out) const;
    void read(const uint8_t* in);
};

// Kind 3: the descriptions of the encoded streams, at most eight.
class vqSyncMediaFormatData : public vqSyncMediaBaseData {
public:
    static constexpr int32_t kMaxStreams = 8;

    int32_t getWireSize() const override;
    int32_t parseFields(const uint8_t* bytes, int32_t length) override;
    int32_t writeFields(uint8_t* buffer, int32_t capacity) const override;

    // Replaces the entries by n zero-filled ones; false (nothing changed) outside 0 to 8.
    bool setStreamCount(int32_t n);
    int32_t getStreamCount() const { return static_cast<int32_t>(entries_.size()); }
    vqSyncMediaStreamEntry& entry(int32_t index) { return entries_[static_cast<size_t>(index)]; }
    const vqSyncMediaStreamEntry& entry(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
    // Index of the first video entry; -1 when there is none.
    int32_t firstVideoStream() const;

    // One entry per stream of an output context, in stream order; false for more than eight streams.
    bool fillFromStreams(const AVFormatContext* context);

protected:
    ~vqSyncMediaFormatData() override = default;

private:
    std::vector<vqSyncMediaStreamEntry> entries_;
};

// Kind 100: one encoded packet.
class vqSyncMediaPacketData : public vqSyncMediaBaseData {
public:
    static constexpr int32_t kHeaderSize = 48;
    static constexpr int32_t kKeyFlag = 1;

    int32_t getWireSize() const override { return kHeaderSize + payloadSize_; }
    int32_t parseFields(const uint8_t* bytes, int32_t length) override;
    int32_t writeFields(uint8_t* buffer, int32_t capacity) const override;

    // Keeps a copy of size bytes (none for size <= 0).
    void setPayload(const uint8_t* data, int32_t size);
    const uint8_t* getPayload() const { return payload_; }
    int32_t getPayloadSize() const { return payloadSize_; }
    bool isKeyFrame() const { return (flags & kKeyFlag) != 0; }

    // The packet's times, stream, flags and a copy of its data.
    void fillFromPacket(const AVPacket* packet);

    int64_t dts = 0;
    int64_t pts = 0;
    int64_t pos = 0;
    int64_t duration = 0;
    int32_t streamIndex = -1;
    int32_t flags = 0;

protected:
    ~vqSyncMediaPacketData() override = default;
    void onBytesReplaced() override;

private:
    int32_t payloadSize_ = 0;
    // Either ownedPayload_'s bytes (a sender's copy) or a view into the record's own serialised bytes.
    const uint8_t* payload_ = nullptr;
    std::vector<uint8_t> ownedPayload_;
};
