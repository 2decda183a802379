#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <memory>
#include <string>

class vqAppJsCallObject;
class vqJson;

// A call of the page module "SpeechSynthesizer", run on the next frame. The student program acts on the
// application's voice, which outlives web views, and answers the page with success whatever the voice
// did, while the web view still exists. The parent program hands the call to the platform's offline
// synthesis and the page hears the platform's outcome later, or a failure at once.
class vqSpeechSynthesizerDelayCallObject : public vqAppJSDelayCallObject {
public:
    enum Kind : int { kInit = 0, kSettings = 1, kSpeak = 2, kClose = 3 };

    // Keeps a copy of the parameters; the worker runs the call and so outlives it.
    static vqSpeechSynthesizerDelayCallObject* create(Kind kind, vqJson* params, const std::string& callbackId,
                                                      vqAppJsCallObject* worker);
    ~vqSpeechSynthesizerDelayCallObject() override;
    bool Run() override;

private:
    bool RunOffline();
    bool RunWithVoice();
    // The platform's answer: a request id, or below 1 when the call failed.
    int CallPlatform();

    vqSpeechSynthesizerDelayCallObject(Kind kind, vqJson* params, std::string callbackId, vqAppJsCallObject* worker);

    Kind m_nKind;
    std::unique_ptr<vqJson> m_pParams;
    std::string m_strCallbackId;
    vqAppJsCallObject* m_pWorker;
};
