/*
 * Creates the voice on first request, speaks its queue item by item through the finished handler,
 * and undoes both the retain and the handler on release.
 */
#include "app/services/vqAppSpeechVoice.h"

#include "app/public/vqSpeechServices.h"

vqSpeechVoice* vqAppSpeechVoice::GetSpeechVoice() {
    if (m_pSpeechVoice)
        return m_pSpeechVoice;
    m_pSpeechVoice = GetSpeechServices().CreateVoice();
    // A failed creation is not remembered, so the next call tries again.
    if (!m_pSpeechVoice)
        return nullptr;
    m_pSpeechVoice->retain();
    m_pSpeechVoice->SetFinishedHandler([this](bool failed) { OnSpeechFinished(failed); });
    m_pSpeechVoice->RequestVoiceList(m_pSpeechVoice->LoadVoiceList());
    return m_pSpeechVoice;
}

void vqAppSpeechVoice::OnSpeechFinished(bool failed) {
    if (failed || !m_pSpeechVoice || m_pSpeechVoice->GetQueueCount() <= 0)
        return;
    m_pSpeechVoice->ClearCurrentItem();
    m_pSpeechVoice->SpeakFirstQueued();
}

void vqAppSpeechVoice::Release() {
    if (!m_pSpeechVoice)
        return;
    // The member is cleared before the voice is let go, so a late finish finds null and speaks
    // nothing.
    vqSpeechVoice* voice = m_pSpeechVoice;
    m_pSpeechVoice = nullptr;
    voice->SetFinishedHandler(nullptr);
    voice->release();
}
