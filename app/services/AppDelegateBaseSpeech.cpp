// The application object's voice: made and started on first use, and going on with its queue after each
// utterance that finished.

#include "app/AppDelegateBase.h"
#include "app/public/vqSpeechServices.h"

vqSpeechVoice* AppDelegateBase::GetSpeechVoice() {
    if (m_pSpeechVoice)
        return m_pSpeechVoice;
    m_pSpeechVoice = GetSpeechServices().CreateVoice();
    if (!m_pSpeechVoice)
        return nullptr;
    m_pSpeechVoice->retain();
    m_pSpeechVoice->SetFinishedHandler([this](bool failed) { OnSpeechFinished(failed); });
    m_pSpeechVoice->RequestVoiceList(m_pSpeechVoice->LoadVoiceList());
    return m_pSpeechVoice;
}

void AppDelegateBase::OnSpeechFinished(bool failed) {
    if (failed || !m_pSpeechVoice || m_pSpeechVoice->GetQueueCount() <= 0)
        return;
    m_pSpeechVoice->ClearCurrentItem();
    m_pSpeechVoice->SpeakFirstQueued();
}

void AppDelegateBase::ReleaseSpeechVoice() {
    if (!m_pSpeechVoice)
        return;
    vqSpeechVoice* voice = m_pSpeechVoice;
    m_pSpeechVoice = nullptr;
    voice->SetFinishedHandler(nullptr);
    voice->release();
}
