#pragma once

#include "features/speech/vqSpeechEvaluator.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// Scores reading with the cloud oral-evaluation API: a signed "InitOralProcess" GET opens the session,
// then every chunk goes as a signed "TransmitOralProcess" POST with its sequence number; the final message
// comes once every chunk up to the last was answered. Requests go on a client of its own without the
// platform's session. The endpoint, the other hosts a page may name, the secret id and key are deployment
// settings (section "speech": "oral_endpoint", "oral_endpoints", "cloud_secret_id", "cloud_secret_key").
class vqSoeEvaluator : public vqSpeechEvaluator {
public:
    static constexpr const char* kDefaultVersion = "2018-07-24";

    static vqSoeEvaluator* create();
    ~vqSoeEvaluator() override;

    int Start(const std::string& requestText) override;
    int SendChunk(const uint8_t* data, size_t length, bool last) override;
    void OnError(const std::string& message) override;

    void OnInitAnswer(int status, vqHttpResponse* response, void* userData);
    void OnTransmitAnswer(int status, vqHttpResponse* response, void* userData);
    void Dispatch(float dt);

    // The URL a request may name: an https URL of a configured host, else the configured endpoint.
    static std::string ChosenEndpoint(const std::string& asked);

private:
    struct Chunk {
        std::string base64;
        bool last = false;
    };
    vqSoeEvaluator() = default;
    bool Send(const std::string& method, vqJson* params, void* userData,
              void (vqSoeEvaluator::*answer)(int, vqHttpResponse*, void*));
    // The answer's "Response" object; null after reporting the failure.
    vqJson* CheckAnswer(int status, vqHttpResponse* response, vqJson* reply);
    void End();

    std::string m_version = kDefaultVersion;
    std::string m_url;
    std::string m_request;
    std::string m_sessionId;
    unsigned m_generation = 0;
    int m_sequence = 0;
    int m_lastSequence = 0;  // 0 until the last chunk is sent
    int m_answered = 0;
    bool m_running = false;
    std::unique_ptr<vqJson> m_result;
    std::mutex m_queueLock;
    std::deque<Chunk> m_queue;
    CVQHttpClient* m_pClient = nullptr;  // retained
};
