#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

// The fixed reply handlers of two builders: the network diagnosis object's probe handler and the
// speech-recognition bridge's reply handler. Their subsystems register them; without one the request
// still runs and nobody is answered.
class vqFixedReplyHandlers {
public:
    virtual ~vqFixedReplyHandlers() = default;
    virtual SEL_HttpResponse GetProbeHandler() { return nullptr; }
    virtual SEL_HttpResponse GetSpeechRecognitionHandler() { return nullptr; }
};

inline vqFixedReplyHandlers& GetFixedReplyHandlers() {
    return vqServiceSlot<vqFixedReplyHandlers>::get();
}
