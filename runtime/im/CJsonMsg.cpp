#include "runtime/im/CJsonMsg.h"

#include "base/vqJson.h"
#include "runtime/vqIds.h"

#include <cstring>

CJsonMsg::CJsonMsg(Kind kind) {
    if (kind == Kind::Ping)
        m_strName = "Ping";
}

CJsonMsg::~CJsonMsg() {
    ClearCallback();
}

CJsonMsg* CJsonMsg::create() {
    auto* message = new CJsonMsg();
    message->autorelease();
    return message;
}

bool CJsonMsg::Set(const char* name, const char* cbId, const vqJson* body, const char* ackName) {
    m_strName = name ? name : "";
    m_pBody.reset();
    m_strAckName.clear();
    m_strCbId.clear();
    m_wire.clear();
    ClearCallback();
    if (!body)
        return true;
    m_pBody.reset(body->clone());
    if (!m_pBody)
        return false;
    if (ackName && *ackName) {
        m_strAckName = ackName;
        m_strCbId = cbId && *cbId ? cbId : MakeRandomId();
        m_pBody->setStdString("cb_id", m_strCbId);
    }
    return true;
}

void CJsonMsg::SetCallback(cocos2d::CCObject* target, JsonMsgCallback callback, int userValue) {
    if (target)
        target->retain();
    ClearCallback();
    m_pTarget = target;
    m_pCallback = callback;
    m_nUserValue = userValue;
}

void CJsonMsg::TakeCallback(CJsonMsg* other) {
    ClearCallback();
    m_pTarget = other->m_pTarget;
    m_pCallback = other->m_pCallback;
    m_nUserValue = other->m_nUserValue;
    other->m_pTarget = nullptr;
    other->m_pCallback = nullptr;
}

void CJsonMsg::Answer(CJsonMsg* ack) {
    JsonMsgCallback callback = m_pCallback;
    m_pCallback = nullptr;
    if (callback && (!m_pTarget || !m_pTarget->isSingleReference()))
        callback(m_pTarget, ack, m_nUserValue);
}

void CJsonMsg::ClearCallback() {
    if (m_pTarget)
        m_pTarget->release();
    m_pTarget = nullptr;
    m_pCallback = nullptr;
}

const std::string& CJsonMsg::ToWire() {
    if (!m_wire.empty())
        return m_wire;
    std::string body;
    if (m_pBody && !m_pBody->toString(&body))
        body = "{}";
    const size_t length = m_strName.size() + 1 + (m_pBody ? body.size() + 1 : 0);
    m_wire.reserve(kLengthSize + length);
    for (int shift = 24; shift >= 0; shift -= 8)
        m_wire.push_back(static_cast<char>((length >> shift) & 0xFF));
    m_wire.append(m_strName).push_back('\0');
    if (m_pBody)
        m_wire.append(body).push_back('\0');
    return m_wire;
}

uint32_t CJsonMsg::ReadLength(const unsigned char* header) {
    return (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) | (uint32_t{header[2]} << 8) |
           uint32_t{header[3]};
}

bool CJsonMsg::FromWire(const char* bytes, size_t length) {
    if (!bytes || length <= kLengthSize)
        return false;
    if (ReadLength(reinterpret_cast<const unsigned char*>(bytes)) != length - kLengthSize)
        return false;
    const char* name = bytes + kLengthSize;
    const char* end = bytes + length;
    const char* nameEnd = static_cast<const char*>(std::memchr(name, '\0', static_cast<size_t>(end - name)));
    if (!nameEnd || nameEnd == name)
        return false;
    std::unique_ptr<vqJson> body;
    const char* text = nameEnd + 1;
    if (text < end) {
        const char* textEnd =
            static_cast<const char*>(std::memchr(text, '\0', static_cast<size_t>(end - text)));
        if (textEnd != end - 1)
            return false;
        body = std::make_unique<vqJson>();
        if (!body->parse(text))
            return false;
    }
    Set(nullptr, nullptr, nullptr, nullptr);
    m_strName.assign(name, nameEnd);
    m_pBody = std::move(body);
    m_strCbId = m_pBody ? m_pBody->getString("cb_id", "") : "";
    return true;
}
