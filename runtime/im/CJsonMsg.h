#pragma once

#include "engine/core/CCObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class vqJson;
class CJsonMsg;

// Called on the UI thread with the sender's target, the acknowledgement (null when the message was never
// sent) and the sender's value.
typedef void (*JsonMsgCallback)(cocos2d::CCObject* target, CJsonMsg* ack, int userValue);

// One message of the instant-messaging connection: a command name and an optional JSON body. On the wire
// (all integers big-endian): a u32 length of what follows, the name and a zero byte, then the body's JSON
// text and a zero byte when there is a body.
class CJsonMsg : public cocos2d::CCObject {
public:
    // A received frame's length may not exceed this; a longer one is refused before anything is allocated.
    static constexpr uint32_t kMaxFrameLength = 0x200000;
    static constexpr size_t kLengthSize = 4;

    enum class Kind { Empty, Ping };
    explicit CJsonMsg(Kind kind = Kind::Empty);
    ~CJsonMsg() override;

    static CJsonMsg* create();

    // Clears the message and sets its name and a copy of the body. With an ack name the message waits for
    // that acknowledgement, under the given callback id or a new one, written into the body as "cb_id".
    // False only when the body could not be copied.
    bool Set(const char* name, const char* cbId, const vqJson* body, const char* ackName);
    // The target is retained until the message goes or the callback changes.
    void SetCallback(cocos2d::CCObject* target, JsonMsgCallback callback, int userValue);
    // Moves the sender's target, callback and value from the other message to this one.
    void TakeCallback(CJsonMsg* other);
    // Calls the callback unless its target is held by nothing but this message; at most once.
    void Answer(CJsonMsg* ack);

    // The frame, built once.
    const std::string& ToWire();
    // Reads one whole frame (length field included). Refuses, changing nothing, a frame whose length field
    // does not match, whose name is empty or lacks its zero byte, or whose body is not one zero-ended JSON
    // text filling the rest of the frame.
    bool FromWire(const char* bytes, size_t length);

    const std::string& GetName() const { return m_strName; }
    vqJson* GetBody() const { return m_pBody.get(); }
    const std::string& GetAckName() const { return m_strAckName; }
    const std::string& GetCbId() const { return m_strCbId; }
    cocos2d::CCObject* GetTarget() const { return m_pTarget; }
    bool HasCallback() const { return m_pCallback != nullptr; }
    int GetUserValue() const { return m_nUserValue; }

    // The u32 length at the start of a frame.
    static uint32_t ReadLength(const unsigned char* header);

private:
    void ClearCallback();

    std::string m_strName;
    std::unique_ptr<vqJson> m_pBody;
    std::string m_strAckName;
    std::string m_strCbId;
    cocos2d::CCObject* m_pTarget = nullptr;
    JsonMsgCallback m_pCallback = nullptr;
    int m_nUserValue = 0;
    std::string m_wire;
};
