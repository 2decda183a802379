#pragma once

#include "browser/vqPageSpeechServices.h"
#include "engine/core/CCObject.h"
#include "features/speech/vqSpeechResults.h"

#include <memory>
#include <string>

class vqJson;

// A native screen's receiver of evaluation messages: (code, message).
typedef void (cocos2d::CCObject::*SEL_SpeechResult)(int code, vqJson* message);
#define speechresult_selector(_SELECTOR) (SEL_SpeechResult)(&_SELECTOR)

// Scores a pupil's reading through one vendor: initialises its recorder, starts and stops evaluations
// and turns every recorder message into the common message with the common result. UI thread only.
class vqSpeechProvider : public cocos2d::CCObject {
public:
    // Messages above this size are not read.
    static constexpr size_t kMaxMessageBytes = 1 << 20;

    ~vqSpeechProvider() override;

    // The provider of a kind (0..4), autoreleased; null for another kind.
    static vqSpeechProvider* create(int kind);

    int GetKind() const { return m_nKind; }
    bool IsInitialised() const { return m_bInitialised; }

    // Native callers; retains the target, releases the old one.
    virtual bool SetResultTarget(cocos2d::CCObject* target, SEL_SpeechResult callback);
    // Remembers the page and its callback and initialises the vendor.
    virtual bool AttachJsCall(std::weak_ptr<vqSpeechPage> page, const std::string& callbackId);
    // Keeps the request's "userdata", then starts the vendor.
    virtual bool Start(const std::string& requestJson);
    virtual bool Stop();
    // One recorder message (kind 2000), as its text.
    void OnEvaluationMessage(const char* text);
    // To the page or native target that the provider answers.
    bool DeliverResult(vqJson* message);

protected:
    explicit vqSpeechProvider(vqSpeechVendor vendor) : m_nKind(static_cast<int>(vendor)) {}

    virtual void Initialise() = 0;
    // The vendor start of a request that already went through the base step.
    virtual bool StartVendor(vqJson& request) = 0;
    virtual vqJson* ConvertResult(vqJson* answer, const std::string& language);

    void DeliverNotInitialised();
    // A deployment setting of section "speech"; empty when not set.
    static std::string Setting(const char* key);

private:
    // Turns "result" into the common result; false when it cannot be read.
    bool ConvertMessageResult(vqJson* message);
    // Copies the recording into the download cache; false when it cannot.
    static bool KeepRecording(vqJson* message);

    const int m_nKind;
    bool m_bInitialised = false;
    bool m_bPageAttached = false;
    std::weak_ptr<vqSpeechPage> m_page;
    std::string m_callbackId;
    cocos2d::CCObject* m_pTarget = nullptr;  // retained
    SEL_SpeechResult m_pCallback = nullptr;
    std::string m_keptUserData;
};

// The process-wide provider of the speech provider setting; a change of the setting replaces it. Null
// for a kind without a provider.
vqSpeechProvider* GetSpeechProvider();
// Lets the process-wide provider go (the end of the process, tests).
void ReleaseSpeechProvider();
