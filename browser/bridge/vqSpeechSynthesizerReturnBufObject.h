#pragma once

#include "browser/bridge/vqAppJSReturnBufObject.h"

// The outcome of one offline speech request, answered to the page as {"code": 0, "msg": "success",
// "result": {"code", "msg"}} with the platform's own outcome inside.
class vqSpeechSynthesizerReturnBufObject : public vqAppJSReturnBufObject {
public:
    static vqSpeechSynthesizerReturnBufObject* create(int requestId, const std::string& callbackId);
    bool MatchReturnBuf(vqAppJsCallObject* worker, const vqReturnRecord& buf) override;

private:
    using vqAppJSReturnBufObject::vqAppJSReturnBufObject;
};
