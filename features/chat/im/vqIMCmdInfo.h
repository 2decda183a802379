#pragma once

#include "engine/core/CCObject.h"

#include <cstddef>
#include <vector>

class vqJson;

// One framed command of the IM protocol: a big-endian u32 length of what follows, the command name and a
// zero byte, the JSON text of its arguments (possibly empty) and a zero byte. Built for sending, or cut
// out of the bytes received.
class vqIMCmdInfo : public cocos2d::CCObject {
public:
    // Lays out a new frame of the command with the serialised arguments (none: an empty text); the frame's
    // length, -1 without a command.
    int build(const char* command, vqJson* json);
    // Looks at the start of received bytes: the frame's length after copying one whole frame in, 0 when
    // more bytes are needed, -1 when they cannot be a frame.
    int parse(const char* data, size_t available);
    void clear();

    // Never null: "" while empty.
    const char* command() const { return m_command ? m_command : ""; }
    const char* json() const { return m_json ? m_json : ""; }
    // Command names are compared without regard to case.
    bool is(const char* name) const;
    const char* frame() const { return m_frame.data(); }
    int length() const { return static_cast<int>(m_frame.size()); }

    // The largest length a frame may declare; a longer one is not a frame of this protocol.
    static constexpr size_t kMaxBody = 0x200000;

private:
    void pointIntoFrame(size_t commandLength);

    std::vector<char> m_frame;
    const char* m_command = nullptr;
    const char* m_json = nullptr;
};
