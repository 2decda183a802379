#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqAppJsCallObject;
struct vqReturnRecord;

// A page's wait for one platform result: the return buffer of its kind and request id, answered to the
// page under its callback id. The call object keeps it until a buffer matches or the page goes.
class vqAppJSReturnBufObject : public cocos2d::CCObject {
public:
    static constexpr int kSpeechResult = 4400;

    vqAppJSReturnBufObject(int requestId, std::string callbackId)
        : m_nRequestId(requestId), m_strCallbackId(std::move(callbackId)) {}

    // True when the buffer was this waiter's: it answered the page (or dropped the answer of a page that
    // went) and is done.
    virtual bool MatchReturnBuf(vqAppJsCallObject* worker, const vqReturnRecord& buf) = 0;

protected:
    int m_nKind = kSpeechResult;
    int m_nRequestId;
    std::string m_strCallbackId;
};
