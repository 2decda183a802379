#include "app/public/vqAppSpeech.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

vqSpeechVoice* GetSpeechVoice() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetSpeechVoice() : nullptr;
}

vqSpeechVoice* FindSpeechVoice() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->FindSpeechVoice() : nullptr;
}

}  // namespace vqApp
