/*
 * Fetches the speech voice through the application's speech object; both functions return null
 * without an application, so callers must check.
 */
#include "app/public/vqAppSpeech.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

vqSpeechVoice* GetSpeechVoice() {
    return AskApp([](AppDelegateBase& app) { return app.GetSpeech().GetSpeechVoice(); }, nullptr);
}

vqSpeechVoice* FindSpeechVoice() {
    return AskApp([](AppDelegateBase& app) { return app.GetSpeech().FindSpeechVoice(); }, nullptr);
}

}  // namespace vqApp
