#pragma once

class vqSpeechVoice;

// The program's text-to-speech voice: made and started on first use, going on with its queue after each
// utterance that finished, and let go of with its owner. UI thread.
class vqAppSpeechVoice {
public:
    vqAppSpeechVoice() = default;
    ~vqAppSpeechVoice() { Release(); }
    vqAppSpeechVoice(const vqAppSpeechVoice&) = delete;
    vqAppSpeechVoice& operator=(const vqAppSpeechVoice&) = delete;

    // Null when the client has no voice.
    vqSpeechVoice* GetSpeechVoice();
    // Null while nobody asked for the voice.
    vqSpeechVoice* FindSpeechVoice() const { return m_pSpeechVoice; }
    void OnSpeechFinished(bool failed);
    void Release();

private:
    vqSpeechVoice* m_pSpeechVoice = nullptr;  // retained
};
