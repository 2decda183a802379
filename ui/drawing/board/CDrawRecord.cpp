/*
 * Turns drawing steps into length-prefixed binary records and back. Each writer builds its record
 * in a local buffer, which fills in the length byte last and appends the whole to the stream in
 * one call. Reading goes the other way: the header is taken first, then the kind decides which
 * payload fields follow, and the position reached must agree with the length byte. The order of
 * fields in a writer and in the payload reader has to stay the same, as nothing in a record names
 * its fields.
 */
#include "ui/drawing/board/CDrawRecord.h"

#include "runtime/CNetStream.h"

#include <cstring>

namespace {

// Builds one record and appends it whole, so a reader never sees half a record of ours.
class RecordBytes {
public:
    // The first byte is a placeholder for the length, which is known only when the payload is
    // complete; AppendTo fills it in.
    RecordBytes(int painterId, int kind, int time) {
        bytes_.push_back(0);
        Byte(painterId);
        Byte(kind);
        Word(static_cast<uint32_t>(time));
    }
    RecordBytes& Byte(int value) {
        bytes_.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    // Shifts the highest byte out first, whatever the machine's own byte order: 1000 (0x3E8) is
    // written as 00 00 03 E8.
    RecordBytes& Word(uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<unsigned char>(value >> shift));
        return *this;
    }
    // Copies the bits instead of converting the value: 1.0f has the bits 0x3F800000 and is written
    // as 3F 80 00 00.
    RecordBytes& Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return Word(bits);
    }
    RecordBytes& Text(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.push_back(0);
        return *this;
    }
    bool AppendTo(CNetStream& stream) {
        // A length byte counts at most 255 bytes after itself, so a longer record is refused with
        // nothing written. An image record has 23 bytes before its path and a closing zero after
        // it, which leaves 232 for the path.
        if (bytes_.size() > 256)
            return false;
        bytes_[0] = static_cast<unsigned char>(bytes_.size() - 1);
        return stream.Append(bytes_.data(), static_cast<unsigned>(bytes_.size()));
    }

private:
    std::vector<unsigned char> bytes_;
};

// Returns false as soon as the stream runs out, perhaps with some fields already set. It does not
// look at the record's length, so it may read into the next record; Read finds that out by
// comparing positions.
bool ReadPayload(CNetStream& stream, CDrawRecord* r) {
    unsigned char b[8];
    // Each call fills b from its start again, so values must be taken out before the next call,
    // and a count may not exceed the 8 bytes of b.
    auto bytes = [&](int count) {
        for (int i = 0; i < count; ++i)
            if (!stream.ReadByte(&b[i]))
                return false;
        return true;
    };
    int word;
    switch (r->kind) {
    case CDrawRecord::kDefinePainter:
        if (!bytes(2))
            return false;
        r->newId = b[0];  // a reserved zero byte follows the id
        if (!stream.ReadFloat(&r->width) || !stream.ReadFloat(&r->size) || !bytes(5))
            return false;
        r->colour = cocos2d::ccColor3B{b[0], b[1], b[2]};
        r->mode = b[3];
        r->variableWidth = b[4] != 0;
        return true;
    case CDrawRecord::kEnd:
    case CDrawRecord::kClearDrawing:
    case CDrawRecord::kClearObjects:
    case CDrawRecord::kClearBoth:
        return true;
    case CDrawRecord::kSelectPage:
    case CDrawRecord::kHold:
    case CDrawRecord::kSetMode:
    case CDrawRecord::kSetVariableWidth:
    case CDrawRecord::kSetOpacity:
        if (!bytes(1))
            return false;
        r->byteValue = b[0];
        return true;
    case CDrawRecord::kClearRect:
        for (float& coord : r->coords)
            if (!stream.ReadFloat(&coord))
                return false;
        return true;
    case CDrawRecord::kSetWidth:
        return stream.ReadFloat(&r->width);
    case CDrawRecord::kSetSize:
        return stream.ReadFloat(&r->size);
    case CDrawRecord::kSetColour:
        if (!bytes(3))
            return false;
        r->colour = cocos2d::ccColor3B{b[0], b[1], b[2]};
        return true;
    case CDrawRecord::kAddImage:
        // The first two words are the reserved ones; each read overwrites word, so only the third,
        // the width, is left in it.
        if (!stream.ReadInt32(&word) || !stream.ReadInt32(&word) || !stream.ReadInt32(&word))
            return false;
        r->pixelWidth = static_cast<uint32_t>(word);
        if (!stream.ReadInt32(&word))
            return false;
        r->pixelHeight = static_cast<uint32_t>(word);
        return stream.ReadString(&r->path);
    case CDrawRecord::kTouchBegan:
    case CDrawRecord::kTouchMoved:
    case CDrawRecord::kTouchEnded:
        return stream.ReadFloat(&r->coords[0]) && stream.ReadFloat(&r->coords[1]);
    default:
        return false;
    }
}

// Has to list the same kinds as ReadPayload: a kind left out here is skipped unread, while one
// left out only there comes back as malformed.
bool IsKnownKind(int kind) {
    switch (kind) {
    case CDrawRecord::kDefinePainter:
    case CDrawRecord::kEnd:
    case CDrawRecord::kSelectPage:
    case CDrawRecord::kClearDrawing:
    case CDrawRecord::kClearObjects:
    case CDrawRecord::kClearBoth:
    case CDrawRecord::kClearRect:
    case CDrawRecord::kHold:
    case CDrawRecord::kSetWidth:
    case CDrawRecord::kSetColour:
    case CDrawRecord::kSetMode:
    case CDrawRecord::kSetVariableWidth:
    case CDrawRecord::kSetSize:
    case CDrawRecord::kSetOpacity:
    case CDrawRecord::kAddImage:
    case CDrawRecord::kTouchBegan:
    case CDrawRecord::kTouchMoved:
    case CDrawRecord::kTouchEnded:
        return true;
    default:
        return false;
    }
}

}  // namespace

CDrawRecord::Status CDrawRecord::Read(CNetStream& stream, CDrawRecord* out) {
    *out = CDrawRecord();
    out->start = stream.GetReadPos();
    // Four bytes present mean that the length, painter and kind reads below find data even when
    // the length byte is 0. Nothing has been read yet, so the position needs no reset.
    if (stream.GetLength() - out->start < 4)
        return Status::Wait;
    unsigned char byte;
    stream.ReadByte(&byte);
    out->length = byte;
    // The length does not count its own byte, hence the 1: a touch record at position 100 has
    // length 14 (painter, kind, 4 of time, 8 of coordinates) and ends at 115.
    const int end = out->start + out->length + 1;
    if (end > stream.GetLength()) {
        stream.SetReadPos(out->start);
        return Status::Wait;
    }
    unsigned char painter = 0, kind = 0;
    stream.ReadByte(&painter);
    stream.ReadByte(&kind);
    out->painterId = painter;
    out->kind = kind;
    stream.ReadInt32(&out->time);  // only when four bytes are left; a short record is refused below
    if (!IsKnownKind(out->kind)) {
        // Records this reader does not know are passed over whole, however short their length says they are.
        stream.SetReadPos(end);
        return Status::Skipped;
    }
    // The payload must end exactly where the length says. An opacity record, for example, has
    // length 7; with 8 its one payload byte would leave the position a byte short of the end.
    if (!ReadPayload(stream, out) || stream.GetReadPos() != end) {
        stream.SetReadPos(out->start);
        return Status::Malformed;
    }
    return Status::Complete;
}

bool CDrawRecord::AppendDefinePainter(CNetStream& stream, int newId, float width, float size,
                                      const cocos2d::ccColor3B& colour, int mode, bool variableWidth) {
    // The record goes out under painter 0, so defining a painter does not select it; the new id is
    // part of the payload.
    return RecordBytes(0, kDefinePainter, 0)
        .Byte(newId)
        .Byte(0)
        .Float(width)
        .Float(size)
        .Byte(colour.r)
        .Byte(colour.g)
        .Byte(colour.b)
        .Byte(mode)
        .Byte(variableWidth ? 1 : 0)
        .AppendTo(stream);
}

bool CDrawRecord::AppendPlain(CNetStream& stream, int painterId, int kind, int time) {
    return RecordBytes(painterId, kind, time).AppendTo(stream);
}

bool CDrawRecord::AppendByte(CNetStream& stream, int painterId, int kind, int time, int value) {
    return RecordBytes(painterId, kind, time).Byte(value).AppendTo(stream);
}

bool CDrawRecord::AppendFloat(CNetStream& stream, int painterId, int kind, int time, float value) {
    return RecordBytes(painterId, kind, time).Float(value).AppendTo(stream);
}

bool CDrawRecord::AppendColour(CNetStream& stream, int painterId, int time, const cocos2d::ccColor3B& colour) {
    return RecordBytes(painterId, kSetColour, time).Byte(colour.r).Byte(colour.g).Byte(colour.b).AppendTo(stream);
}

bool CDrawRecord::AppendPoint(CNetStream& stream, int painterId, int kind, int time, float x, float y) {
    return RecordBytes(painterId, kind, time).Float(x).Float(y).AppendTo(stream);
}

bool CDrawRecord::AppendClearRect(CNetStream& stream, int painterId, int time, float x1, float y1, float x2,
                                  float y2) {
    return RecordBytes(painterId, kClearRect, time).Float(x1).Float(y1).Float(x2).Float(y2).AppendTo(stream);
}

bool CDrawRecord::AppendImage(CNetStream& stream, int painterId, int time, uint32_t width, uint32_t height,
                              const std::string& path) {
    // The two fields that open the payload are reserved: written as zeros, passed over by readers.
    return RecordBytes(painterId, kAddImage, time).Word(0).Word(0).Word(width).Word(height).Text(path).AppendTo(stream);
}
