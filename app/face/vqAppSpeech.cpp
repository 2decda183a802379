#include "app/public/vqAppSpeech.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

vqSpeechVoice* GetSpeechVoice() {
    return AskApp([](AppDelegateBase& app) { return app.GetSpeechVoice(); }, nullptr);
}

vqSpeechVoice* FindSpeechVoice() {
    return AskApp([](AppDelegateBase& app) { return app.FindSpeechVoice(); }, nullptr);
}

}  // namespace vqApp
