#include "browser/bridge/vqSpeechSynthesizerDelayCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqPageSpeechServices.h"

vqSpeechSynthesizerDelayCallObject* vqSpeechSynthesizerDelayCallObject::create(Kind kind, vqJson* params,
                                                                               const std::string& callbackId,
                                                                               vqAppJsCallObject* worker) {
    auto* call = new vqSpeechSynthesizerDelayCallObject(kind, params, callbackId, worker);
    call->autorelease();
    return call;
}

vqSpeechSynthesizerDelayCallObject::vqSpeechSynthesizerDelayCallObject(Kind kind, vqJson* params,
                                                                       std::string callbackId,
                                                                       vqAppJsCallObject* worker)
    : m_nKind(kind),
      m_pParams(params ? params->clone() : new vqJson()),
      m_strCallbackId(std::move(callbackId)),
      m_pWorker(worker) {}

vqSpeechSynthesizerDelayCallObject::~vqSpeechSynthesizerDelayCallObject() = default;

bool vqSpeechSynthesizerDelayCallObject::Run() {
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
