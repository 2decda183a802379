#pragma once

#include "app/public/vqSpeechServices.h"
#include "features/speech/vqServerSpeechVoice.h"

// The speech services the program registers: the voice that reads texts aloud with the speech server's
// clips.
class vqSpeechFeature : public vqSpeechServices {
public:
    vqSpeechVoice* CreateVoice() override { return vqServerSpeechVoice::create(); }
};
