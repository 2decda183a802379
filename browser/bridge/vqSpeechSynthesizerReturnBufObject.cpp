#include "browser/bridge/vqSpeechSynthesizerReturnBufObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/vqReturnRecord.h"

vqSpeechSynthesizerReturnBufObject* vqSpeechSynthesizerReturnBufObject::create(
    int requestId, const std::string& callbackId) {
    auto* waiter = new vqSpeechSynthesizerReturnBufObject(requestId, callbackId);
    waiter->autorelease();
    return waiter;
}

bool vqSpeechSynthesizerReturnBufObject::MatchReturnBuf(vqAppJsCallObject* worker,
                                                        const vqReturnRecord& buf) {
    if (buf.id != m_nRequestId || buf.type != m_nKind)
        return false;
    // A page that went hears nothing; ReturnResult drops it.
    auto* outcome = new vqJson();
    // Anything but an object (no text, not JSON, a bare array or value) stands for an empty one.
    const vqJsonNode* first = nullptr;
    if (!buf.hasData || !outcome->parse(buf.text()) || ((first = outcome->getNodeAt(0)) && !first->key))
        outcome->clear(true);
    vqJson answer;
    answer.setInt("code", 0);
    answer.setString("msg", "success");
    answer.setObject("result", outcome, true);
    worker->ReturnResult(m_strCallbackId, &answer);
    return true;
}
