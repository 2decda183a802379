/*
 * Carries out one speech call of a page and answers it through the worker under the callback id
 * kept from create. Run picks the route by edition. The platform route goes through CallPlatform
 * and, when it gets a request id, leaves a waiter on the worker in place of an answer. The other
 * route acts on the page speech services and answers before Run returns.
 */
#include "browser/bridge/vqSpeechSynthesizerDelayCallObject.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqSpeechSynthesizerReturnBufObject.h"
#include "browser/vqPageSpeechServices.h"
#include "runtime/CPlatformInterface.h"

vqSpeechSynthesizerDelayCallObject* vqSpeechSynthesizerDelayCallObject::create(Kind kind, vqJson* params,
                                                                               const std::string& callbackId,
                                                                               vqAppJsCallObject* worker) {
    auto* call = new vqSpeechSynthesizerDelayCallObject(kind, params, callbackId, worker);
    call->autorelease();
    return call;
}

// Null params become an empty object, so the later code uses m_pParams without testing it.
vqSpeechSynthesizerDelayCallObject::vqSpeechSynthesizerDelayCallObject(Kind kind, vqJson* params,
                                                                       std::string callbackId,
                                                                       vqAppJsCallObject* worker)
    : m_nKind(kind),
      m_pParams(params ? params->clone() : new vqJson()),
      m_strCallbackId(std::move(callbackId)),
      m_pWorker(worker) {}

vqSpeechSynthesizerDelayCallObject::~vqSpeechSynthesizerDelayCallObject() = default;

bool vqSpeechSynthesizerDelayCallObject::Run() {
    return vqEdition::IsParent() ? RunOffline() : RunWithVoice();
}

// Sends the parameters as JSON text to the one platform function that fits the kind. A kind
// outside the four gives -1, which RunOffline treats as a failed call.
int vqSpeechSynthesizerDelayCallObject::CallPlatform() {
    std::string json;
    m_pParams->toString(&json);
    // An empty parameter object still reads as JSON to the platform.
    if (json.empty())
        json = "{}";
    CPlatformInterface& platform = GetPlatformInterface();
    switch (m_nKind) {
        case kInit:
            return platform.speechSynthesizerInit(json);
        case kSettings:
            return platform.speechSynthesizerSetSetting(json);
        case kSpeak:
            return platform.speechSynthesizerSpeek(json);
        case kClose:
            return platform.speechSynthesizerClose(json);
    }
    return -1;
}

bool vqSpeechSynthesizerDelayCallObject::RunOffline() {
    const int requestId = CallPlatform();
    // Request ids start at 1. An answer of 7 leaves a waiter for id 7 and the page is told nothing
    // yet; 0 or -1 goes on to the failure below.
    if (requestId >= 1) {
        // The page hears the outcome once the platform posts it under this id.
        m_pWorker->AddReturnBufWaiter(vqSpeechSynthesizerReturnBufObject::create(requestId, m_strCallbackId));
        return true;
    }
    vqJson failure;
    failure.setInt("code", -1);
    failure.setString("msg", "invoke failed!");
    return m_pWorker->ReturnResult(m_strCallbackId, &failure);
}

// Settings change nothing on this route, and a speak call without an "info" object says nothing,
// yet both still answer code 0.
bool vqSpeechSynthesizerDelayCallObject::RunWithVoice() {
    vqPageSpeechServices& speech = GetPageSpeechServices();
    switch (m_nKind) {
        case kInit:
            speech.PrepareVoice();
            break;
        case kSpeak:
            if (vqJson* info = m_pParams->getObject("info", false))
                speech.Speak(info->getString("text", ""));
            break;
        case kClose:
            speech.StopVoice();
            break;
        case kSettings:
            break;
    }
    vqJson success;
    success.setInt("code", 0);
    success.setString("msg", "success");
    return m_pWorker->ReturnResult(m_strCallbackId, &success);
}
