#pragma once

#include "platform/win/devices/CCloudVoiceRequest.h"
#include "platform/win/devices/CVoiceRecordTest.h"

#include <memory>
#include <mutex>
#include <string>

// Scores reading with the WebSocket scoring service (company 4): the captured PCM streams to the service
// through a CCloudVoiceRequest while it is recorded; the service's answer is the final message.
class CCloudVoiceRecord : public CVoiceRecordTest {
public:
    static constexpr int kChinesePort = 18081;
    static constexpr int kEnglishPort = 8081;

    CCloudVoiceRecord() = default;
    ~CCloudVoiceRecord() override;

    // "url" (scheme and host of the service), "appkey", and "allowPlain" for a "ws://" URL; false without
    // URL or key, or for a plain URL that is not allowed.
    bool Init(vqJson& params) override;
    bool StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) override;
    bool StopEvaluation(bool cancel) override;
    bool OnBuffer(const uint8_t* block, int length) override;

    // The service's address for a language word ("cn", "en"): the configured port, else the language's.
    static std::string ServiceUrl(const std::string& configured, const std::string& languageWord);

protected:
    void OnDeviceLost() override;

private:
    void DropRequest();

    std::string m_url;
    std::string m_appKey;
    bool m_allowPlain = false;
    int m_answerTimeoutMillis = 5000;
    std::mutex m_requestLock;  // the capture thread reads the request
    std::shared_ptr<CCloudVoiceRequest> m_request;
};
