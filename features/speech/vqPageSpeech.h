#pragma once

#include "browser/vqPageSpeechServices.h"

// The speech services pages use: the process-wide evaluation provider of the setting and the
// application's voice.
class vqPageSpeech : public vqPageSpeechServices {
public:
    bool HasEvaluationProvider() override;
    bool IsEvaluationProviderInitialised() override;
    bool AttachEvaluation(std::weak_ptr<vqSpeechPage> page, const std::string& callbackId) override;
    bool StartEvaluation(const std::string& requestJson) override;
    bool DeliverEvaluationResult(vqJson* message) override;
    // The provider counts as initialised once a report of it said it started ("status" 100, "code" 0).
    bool HasEvaluationStarted() override { return IsEvaluationProviderInitialised(); }
    bool StopEvaluation() override;
    void OnEvaluationMessage(const char* text) override;
    bool PrepareVoice() override;
    bool Speak(const std::string& text) override;
    void StopVoice() override;
};
