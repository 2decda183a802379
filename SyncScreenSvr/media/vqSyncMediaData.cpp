#include "SyncScreenSvr/media/vqSyncMediaData.h"

#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <new>

namespace {

// Sequential little-endian writer and reader over a buffer whose size the caller checked.
class FieldWriter {
public:
    explicit FieldWriter(uint8_t* out) : out_(out) {}
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void u32(uint32_t value) {
        vqWire::putLittleEndian32(out_, value);
        out_ += 4;
    }
    void i64(int64_t value) { u64(static_cast<uint64_t>(value)); }
    void u64(uint64_t value) {
        vqWire::putLittleEndian64(out_, value);
        out_ += 8;
    }

private:
    uint8_t* out_;
};

class FieldReader {
public:
    explicit FieldReader(const uint8_t* in) : in_(in) {}
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint32_t u32() {
        uint32_t value = vqWire::littleEndian32(in_);
        in_ += 4;
        return value;
    }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    uint64_t u64() {
        uint64_t value = vqWire::littleEndian64(in_);
        in_ += 8;
        return value;
    }

private:
    const uint8_t* in_;
};

vqSyncMediaBaseData* makeOfKind(int32_t kind) {
    switch (kind) {
        case vqSyncMediaData::kBroadcasterHello:
        case vqSyncMediaData::kReceiverHello:
            return new (std::nothrow) vqSyncMediaBaseData;
        case vqSyncMediaData::kFormat:
            return new (std::nothrow) vqSyncMediaFormatData;
        case vqSyncMediaData::kPacket:
            return new (std::nothrow) vqSyncMediaPacketData;
        default:
            return nullptr;
    }
}

}  // namespace

vqSyncMediaData* vqSyncMediaData::create(int32_t kind, const uint8_t* bytes, int32_t length) {
    if (kind < 1 && bytes && length >= 4) {
        kind = static_cast<int32_t>(vqWire::littleEndian32(bytes));
    }
    vqSyncMediaBaseData* record = makeOfKind(kind);
    if (!record) {
        return nullptr;
    }
    // Bytes that name another kind than the one asked for are not a record of that kind.
    bool made = bytes ? record->load(bytes, length) && record->getKind() == kind : record->init(kind);
    if (!made) {
        record->release();
        return nullptr;
    }
    return record;
}

const uint8_t* vqSyncMediaData::getData() {
    if (!bytes_) {
        serialize();
    }
    return bytes_.get();
}

int32_t vqSyncMediaData::getSize() {
    if (!bytes_) {
        serialize();
    }
    return size_;
}

bool vqSyncMediaData::keepBytes(const uint8_t* bytes, int32_t length) {
    bytes_.reset();
    size_ = 0;
    if (length < 0 || (length > 0 && !bytes)) {
        return false;
    }
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[static_cast<size_t>(length) + 1]);
    if (!copy) {
        return false;
    }
    if (length > 0) {
        std::memcpy(copy.get(), bytes, static_cast<size_t>(length));
    }
    bytes_ = std::move(copy);
    size_ = length;
    return true;
}

bool vqSyncMediaBaseData::load(const uint8_t* bytes, int32_t length) {
    return keepBytes(bytes, length) && parseFields(bytes_.get(), size_) >= 0;
}

bool vqSyncMediaBaseData::init(int32_t kind) {
    setKind(kind);
    return true;
}

bool vqSyncMediaBaseData::serialize() {
    int32_t size = getWireSize();
    std::unique_ptr<uint8_t[]> built(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    if (!built) {
        return false;
    }
    // Written before the old bytes go: a loaded packet's payload still lies in them.
    writeFields(built.get(), size);
    bytes_ = std::move(built);
    size_ = size;
    onBytesReplaced();
    return true;
}

int32_t vqSyncMediaBaseData::parseFields(const uint8_t* bytes, int32_t length) {
    if (length < 4) {
        return -1;
    }
    setKind(static_cast<int32_t>(vqWire::littleEndian32(bytes)));
    return 4;
}

int32_t vqSyncMediaBaseData::writeFields(uint8_t* buffer, int32_t capacity) const {
    if (capacity < 4) {
        return -1;
    }
    vqWire::putLittleEndian32(buffer, static_cast<uint32_t>(kind_));
    return 4;
}

void vqSyncMediaStreamEntry::write(uint8_t* out) const {
    FieldWriter w(out);
    w.i32(timeBaseNum);
    w.i32(timeBaseDen);
    w.i64(startTime);
    w.i64(duration);
    w.i32(frameRateNum);
    w.i32(frameRateDen);
    w.i32(codecType);
    w.i32(codecId);
    w.u32(codecTag);
    w.i32(format);
    w.i64(bitRate);
    w.i32(bitsPerCodedSample);
    w.i32(bitsPerRawSample);
    w.i32(width);
    w.i32(height);
    w.i32(sampleAspectNum);
    w.i32(sampleAspectDen);
    w.u64(channelLayout);
    w.i32(channels);
    w.i32(sampleRate);
    w.i32(blockAlign);
    w.i32(frameSize);
}

void vqSyncMediaStreamEntry::read(const uint8_t* in) {
    FieldReader r(in);
    timeBaseNum = r.i32();
    timeBaseDen = r.i32();
    startTime = r.i64();
    duration = r.i64();
    frameRateNum = r.i32();
    frameRateDen = r.i32();
    codecType = r.i32();
    codecId = r.i32();
    codecTag = r.u32();
    format = r.i32();
    bitRate = r.i64();
    bitsPerCodedSample = r.i32();
    bitsPerRawSample = r.i32();
    width = r.i32();
    height = r.i32();
    sampleAspectNum = r.i32();
    sampleAspectDen = r.i32();
    channelLayout = r.u64();
    channels = r.i32();
    sampleRate = r.i32();
    blockAlign = r.i32();
    frameSize = r.i32();
}

int32_t vqSyncMediaFormatData::getWireSize() const {
    return 8 + vqSyncMediaStreamEntry::kWireSize * getStreamCount();
}

int32_t vqSyncMediaFormatData::parseFields(const uint8_t* bytes, int32_t length) {
    if (vqSyncMediaBaseData::parseFields(bytes, length) < 0 || length < 8) {
        return -1;
    }
    // Read unsigned, so a count with the top bit set is refused as too large rather than taken as negative.
    uint32_t count = vqWire::littleEndian32(bytes + 4);
    if (count > kMaxStreams) {
        return -1;
    }
    int32_t n = static_cast<int32_t>(count);
    int32_t consumed = 8 + vqSyncMediaStreamEntry::kWireSize * n;
    if (length < consumed) {
        return -1;
    }
    setStreamCount(n);
    for (int32_t i = 0; i < n; ++i) {
        entries_[static_cast<size_t>(i)].read(bytes + 8 + vqSyncMediaStreamEntry::kWireSize * i);
    }
    return consumed;
}

int32_t vqSyncMediaFormatData::writeFields(uint8_t* buffer, int32_t capacity) const {
    if (capacity < getWireSize()) {
        return -1;
    }
    vqSyncMediaBaseData::writeFields(buffer, capacity);
    vqWire::putLittleEndian32(buffer + 4, static_cast<uint32_t>(getStreamCount()));
    for (int32_t i = 0; i < getStreamCount(); ++i) {
        entry(i).write(buffer + 8 + vqSyncMediaStreamEntry::kWireSize * i);
    }
    return getWireSize();
}

bool vqSyncMediaFormatData::setStreamCount(int32_t n) {
    if (n < 0 || n > kMaxStreams) {
        return false;
    }
    entries_.assign(static_cast<size_t>(n), vqSyncMediaStreamEntry{});
    return true;
}

int32_t vqSyncMediaFormatData::firstVideoStream() const {
    for (int32_t i = 0; i < getStreamCount(); ++i) {
        if (entry(i).codecType == vqSyncMediaWire::kMediaVideo) {
            return i;
        }
    }
    return -1;
}

bool vqSyncMediaFormatData::fillFromStreams(const AVFormatContext* context) {
    if (!context || context->nb_streams > static_cast<unsigned>(kMaxStreams)) {
        return false;
    }
    setKind(kFormat);
    setStreamCount(static_cast<int32_t>(context->nb_streams));
    for (int32_t i = 0; i < getStreamCount(); ++i) {
        const AVStream* stream = context->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        vqSyncMediaStreamEntry& e = entry(i);
        e.timeBaseNum = stream->time_base.num;
        e.timeBaseDen = stream->time_base.den;
        e.startTime = stream->start_time;
        e.duration = stream->duration;
        e.frameRateNum = stream->avg_frame_rate.num;
        e.frameRateDen = stream->avg_frame_rate.den;
        e.codecType = vqSyncMediaWire::mediaTypeToWire(codec->codec_type);
        e.codecId = vqSyncMediaWire::codecIdToWire(codec->codec_id);
        e.codecTag = codec->codec_tag;
        e.format = codec->codec_type == AVMEDIA_TYPE_AUDIO ? vqSyncMediaWire::sampleFormatToWire(codec->format)
                                                           : vqSyncMediaWire::pixelFormatToWire(codec->format);
        e.bitRate = codec->bit_rate;
        e.bitsPerCodedSample = codec->bits_per_coded_sample;
        e.bitsPerRawSample = codec->bits_per_raw_sample;
        e.width = codec->width;
        e.height = codec->height;
        e.sampleAspectNum = codec->sample_aspect_ratio.num;
        e.sampleAspectDen = codec->sample_aspect_ratio.den;
        e.channelLayout = vqSyncMediaWire::channelLayoutToWire(codec->ch_layout);
        e.channels = codec->ch_layout.nb_channels;
        e.sampleRate = codec->sample_rate;
        e.blockAlign = codec->block_align;
        e.frameSize = codec->frame_size;
    }
    return true;
}

int32_t vqSyncMediaPacketData::parseFields(const uint8_t* bytes, int32_t length) {
    if (vqSyncMediaBaseData::parseFields(bytes, length) < 0 || length < kHeaderSize) {
        return -1;
    }
    FieldReader r(bytes + 4);
    int64_t readDts = r.i64();
    int64_t readPts = r.i64();
    int64_t readPos = r.i64();
    int64_t readDuration = r.i64();
    int32_t readStream = r.i32();
    int32_t readFlags = r.i32();
    int32_t size = r.i32();
    // A negative size would point the payload before the record.
    if (size < 0 || size > length - kHeaderSize) {
        return -1;
    }
    dts = readDts;
    pts = readPts;
    pos = readPos;
    duration = readDuration;
    streamIndex = readStream;
    flags = readFlags;
    ownedPayload_.clear();
    payloadSize_ = size;
    payload_ = size > 0 ? bytes + kHeaderSize : nullptr;
    return kHeaderSize + size;
}

int32_t vqSyncMediaPacketData::writeFields(uint8_t* buffer, int32_t capacity) const {
    if (capacity < getWireSize()) {
        return -1;
    }
    vqSyncMediaBaseData::writeFields(buffer, capacity);
    FieldWriter w(buffer + 4);
    w.i64(dts);
    w.i64(pts);
    w.i64(pos);
    w.i64(duration);
    w.i32(streamIndex);
    w.i32(flags);
    w.i32(payloadSize_);
    if (payloadSize_ > 0) {
        std::memcpy(buffer + kHeaderSize, payload_, static_cast<size_t>(payloadSize_));
    }
    return getWireSize();
}

void vqSyncMediaPacketData::setPayload(const uint8_t* data, int32_t size) {
    if (size <= 0 || !data) {
        ownedPayload_.clear();
        payloadSize_ = 0;
        payload_ = nullptr;
        return;
    }
    ownedPayload_.assign(data, data + size);
    payloadSize_ = size;
    payload_ = ownedPayload_.data();
}

void vqSyncMediaPacketData::onBytesReplaced() {
    if (ownedPayload_.empty() && payloadSize_ > 0) {
        payload_ = bytes() + kHeaderSize;
    }
}

void vqSyncMediaPacketData::fillFromPacket(const AVPacket* packet) {
    setKind(kPacket);
    dts = packet->dts;
    pts = packet->pts;
    pos = packet->pos;
    duration = packet->duration;
    streamIndex = packet->stream_index;
    flags = packet->flags;
    setPayload(packet->data, packet->size);
}
