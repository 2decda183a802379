#include "features/speech/vqPageSpeech.h"

#include "app/public/vqAppSpeech.h"
#include "app/public/vqSpeechServices.h"
#include "features/speech/vqSpeechProvider.h"
#include "platform/win/speech/vqSpeechSegments.h"

namespace {

vqSpeechVoice* existingVoice() {
    return vqApp::FindSpeechVoice();
}

}  // namespace

bool vqPageSpeech::HasEvaluationProvider() {
    return GetSpeechProvider() != nullptr;
}

bool vqPageSpeech::IsEvaluationProviderInitialised() {
    vqSpeechProvider* provider = GetSpeechProvider();
    return provider && provider->IsInitialised();
}

bool vqPageSpeech::AttachEvaluation(std::weak_ptr<vqSpeechPage> page, const std::string& callbackId) {
    vqSpeechProvider* provider = GetSpeechProvider();
    return provider && provider->AttachJsCall(std::move(page), callbackId);
}

bool vqPageSpeech::StartEvaluation(const std::string& requestJson) {
    vqSpeechProvider* provider = GetSpeechProvider();
    return provider && provider->Start(requestJson);
}

bool vqPageSpeech::DeliverEvaluationResult(vqJson* message) {
    vqSpeechProvider* provider = GetSpeechProvider();
    return provider && provider->DeliverResult(message);
}

bool vqPageSpeech::StopEvaluation() {
    vqSpeechProvider* provider = GetSpeechProvider();
    return provider && provider->Stop();
}

void vqPageSpeech::OnEvaluationMessage(const char* text) {
    if (vqSpeechProvider* provider = GetSpeechProvider())
        provider->OnEvaluationMessage(text);
}

bool vqPageSpeech::PrepareVoice() {
    return vqApp::GetSpeechVoice() != nullptr;
}

bool vqPageSpeech::Speak(const std::string& text) {
    vqSpeechVoice* voice = existingVoice();
    return voice && text.size() <= kMaxSpeechText && voice->Speak(text);
}

void vqPageSpeech::StopVoice() {
    if (vqSpeechVoice* voice = existingVoice())
        voice->Stop();
}
