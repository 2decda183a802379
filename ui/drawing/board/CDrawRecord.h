#pragma once

#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CNetStream;

// One record of a drawing stream: a length byte L counting the bytes after it, the painter id (0 keeps the
// current painter), the kind, a signed 32-bit time in milliseconds and the kind's payload. Every multi-byte
// field is big-endian; a float travels as its bit pattern. Coordinates are in the recorder's space.
struct CDrawRecord {
    enum Kind {
        kDefinePainter = 1,
        kEnd = 4,
        kSelectPage = 10,
        kClearDrawing = 11,
        kClearObjects = 12,
        kClearBoth = 13,
        kClearRect = 14,
        kHold = 20,
        kSetWidth = 21,
        kSetColour = 22,
        kSetMode = 23,
        kSetVariableWidth = 24,
        kSetSize = 25,
        // The pen's opacity (1 byte): later strokes show through to what lies under them.
        kSetOpacity = 26,
        kAddImage = 30,
        kTouchBegan = 31,
        kTouchMoved = 32,
        kTouchEnded = 33,
    };
    enum class Status {
        Wait,       // not all of the record is there yet; the read position stays at its start
        Complete,   // a known record, read whole; the read position is after it
        Skipped,    // a kind this reader does not know, passed over whole
        Malformed,  // a known kind whose payload does not fill the record as its length says
    };

    // Reads the record at the stream's read position. On Wait and Malformed the position is back at the
    // record's start, so a caller that refuses a record simply stops there.
    static Status Read(CNetStream& stream, CDrawRecord* out);

    // Writers: each appends one whole record.
    static bool AppendDefinePainter(CNetStream& stream, int newId, float width, float size,
                                    const cocos2d::ccColor3B& colour, int mode, bool variableWidth);
    static bool AppendPlain(CNetStream& stream, int painterId, int kind, int time);
    static bool AppendByte(CNetStream& stream, int painterId, int kind, int time, int value);
    static bool AppendFloat(CNetStream& stream, int painterId, int kind, int time, float value);
    static bool AppendColour(CNetStream& stream, int painterId, int time, const cocos2d::ccColor3B& colour);
    static bool AppendPoint(CNetStream& stream, int painterId, int kind, int time, float x, float y);
    static bool AppendClearRect(CNetStream& stream, int painterId, int time, float x1, float y1, float x2, float y2);
    static bool AppendImage(CNetStream& stream, int painterId, int time, uint32_t width, uint32_t height,
                            const std::string& path);

    int start = 0;
    int length = 0;
    int painterId = 0;
    int kind = 0;
    int time = 0;
    // Payload, as the kind has it.
    int newId = 0;
    int byteValue = 0;  // page index, hold flag, mode, variable-width flag or opacity
    float width = 0;
    float size = 0;
    cocos2d::ccColor3B colour;
    int mode = 0;
    bool variableWidth = false;
    float coords[4] = {};
    uint32_t pixelWidth = 0;
    uint32_t pixelHeight = 0;
    std::string path;
};
