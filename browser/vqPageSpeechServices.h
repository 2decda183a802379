#pragma once

#include "runtime/vqServiceSlot.h"

#include <memory>
#include <string>

class vqJson;

// The page side of an evaluation: the bridge's per-page worker that answers the page's callback. The
// provider holds it weakly: a page that is gone hears nothing.
class vqSpeechPage {
public:
    virtual ~vqSpeechPage() = default;
    virtual bool ReturnResult(const std::string& callbackId, vqJson* result) = 0;
};

// The speech services that pages use through the bridge: the evaluation provider the application's
// setting chooses and the application's voice that reads texts aloud. Until the speech services
// register, there is neither. UI thread.
class vqPageSpeechServices {
public:
    static constexpr const char* kServiceName = "vqPageSpeechServices";
    virtual ~vqPageSpeechServices() = default;

    virtual bool HasEvaluationProvider() { return false; }
    virtual bool IsEvaluationProviderInitialised() { return false; }
    // The provider answers that page's callback itself from now on; false when it refuses.
    virtual bool AttachEvaluation(std::weak_ptr<vqSpeechPage> /*page*/, const std::string& /*callbackId*/) {
        return false;
    }
    virtual bool StartEvaluation(const std::string& /*requestJson*/) { return false; }
    // Hands a message to whoever the provider answers.
    virtual bool DeliverEvaluationResult(vqJson* /*message*/) { return false; }
    // True once the provider reported a successful start.
    virtual bool HasEvaluationStarted() { return false; }
    virtual bool StopEvaluation() { return false; }
    // A recorder message of the evaluation (return buffer of kind 2000).
    virtual void OnEvaluationMessage(const char* /*text*/) {}

    // Makes the application's voice when there is none yet; false when there is no voice.
    virtual bool PrepareVoice() { return false; }
    // Stops what the voice says and reads the text, its parts split at "|", in turn; false when the
    // voice does not read it (no voice, a text of 8192 bytes or more).
    virtual bool Speak(const std::string& /*text*/) { return false; }
    virtual void StopVoice() {}
};

inline vqPageSpeechServices& GetPageSpeechServices() {
    return vqServiceSlot<vqPageSpeechServices>::get();
}
