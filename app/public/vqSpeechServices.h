#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>

// The text-to-speech voice of the speech services: a queue of items spoken one after the other.
class vqSpeechVoice : public cocos2d::CCObject {
public:
    // Stops what the voice says and prepares the text's items; the finished handler then hears whether
    // they are ready. False for a text the voice does not read.
    virtual bool Speak(const std::string& text) = 0;
    virtual void Stop() = 0;
    // The version of the cached voice list; 0 without one.
    virtual int LoadVoiceList() = 0;
    // Asks the speech service for the preload voice list of that version.
    virtual void RequestVoiceList(int version) = 0;
    // Where the voice reports the end of an utterance (`failed` when it did not finish).
    virtual void SetFinishedHandler(std::function<void(bool failed)> handler) = 0;
    virtual int GetQueueCount() = 0;
    virtual void ClearCurrentItem() = 0;
    // Speaks the first queued item.
    virtual void SpeakFirstQueued() = 0;
};

// Makes the voice. Until the speech services register, the client has none.
class vqSpeechServices {
public:
    static constexpr const char* kServiceName = "vqSpeechServices";
    virtual ~vqSpeechServices() = default;

    // A new autoreleased voice; null when there is none.
    virtual vqSpeechVoice* CreateVoice() { return nullptr; }
};

inline vqSpeechServices& GetSpeechServices() {
    return vqServiceSlot<vqSpeechServices>::get();
}
