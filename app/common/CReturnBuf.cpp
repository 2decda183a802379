#include "app/public/CReturnBuf.h"

#include <cstdlib>
#include <cstring>

CReturnBuf* CReturnBuf::create() {
    auto* buf = new CReturnBuf();
    buf->init();
    buf->autorelease();
    return buf;
}

CReturnBuf* CReturnBuf::createOwned(int type, int id, int code, int value, int length, const void* data) {
    auto* buf = new CReturnBuf();
    buf->init();
    buf->Set(type, id, code, value, length, data);
    return buf;
}

CReturnBuf::~CReturnBuf() {
    std::free(m_pData);
}

bool CReturnBuf::Set(int type, int id, int code, int value, int length, const void* data) {
    std::free(m_pData);
    m_pData = nullptr;
    m_nLength = 0;
    m_nType = type;
    m_nId = id;
    m_nCode = code;
    m_nValue = value;
    // A negative length or missing data is no data.
    if (length > 0 && data) {
        m_pData = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (m_pData) {
            std::memcpy(m_pData, data, static_cast<size_t>(length));
            m_pData[length] = '\0';
            m_nLength = length;
        }
    }
    return true;
}

CWaitForReturnBufInfo* CWaitForReturnBufInfo::create(int type, int id, cocos2d::CCObject* target,
                                                     SEL_ReturnBuf callback, int extra) {
    auto* info = new CWaitForReturnBufInfo();
    info->m_nType = type;
    info->m_nId = id;
    info->m_pTarget = target;
    if (target)
        target->retain();
    info->m_pCallback = callback;
    info->m_nExtra = extra;
    info->autorelease();
    return info;
}

CWaitForReturnBufInfo::~CWaitForReturnBufInfo() {
    if (m_pTarget)
        m_pTarget->release();
}
