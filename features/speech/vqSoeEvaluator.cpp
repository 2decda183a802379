#include "features/speech/vqSoeEvaluator.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqBase64.h"
#include "base/vqCloudApiSigner.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqIds.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

namespace {

std::string speechSetting(const char* key) {
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* speech = settings ? settings->getObject("speech", false) : nullptr;
    return speech ? speech->getString(key, "") : "";
}

// "scheme://host[:port]/..." -> host.
std::string hostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return std::string();
    const std::string rest = url.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of(":/?#"));
}

int portOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const std::string rest = scheme == std::string::npos ? std::string() : url.substr(scheme + 3);
    const size_t colon = rest.find(':');
    const size_t slash = rest.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash))
        return std::atoi(rest.c_str() + colon + 1);
    return url.rfind("https", 0) == 0 ? 443 : 80;
}

std::string base64Of(const uint8_t* data, size_t length) {
    int size = static_cast<int>(length);
    char* text = vq_base64_encode(data, &size);
    std::string encoded = text ? std::string(text, static_cast<size_t>(size)) : std::string();
    std::free(text);
    return encoded;
}

void* tagOf(unsigned generation, bool last) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(generation) << 1 | (last ? 1 : 0));
}

}  // namespace

vqSoeEvaluator* vqSoeEvaluator::create() {
    auto* evaluator = new vqSoeEvaluator();
    evaluator->autorelease();
    return evaluator;
}

vqSoeEvaluator::~vqSoeEvaluator() {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqSoeEvaluator::Dispatch),
                                                                              this);
    if (m_pClient) {
        m_pClient->CancelRequestsOf(this);
        vqApp::ReleaseHttpClient(m_pClient);
    }
}

std::string vqSoeEvaluator::ChosenEndpoint(const std::string& asked) {
    const std::string configured = speechSetting("oral_endpoint");
    if (asked.empty() || asked.rfind("https://", 0) != 0)
        return configured;
    const std::string host = hostOf(asked);
    std::stringstream listed(speechSetting("oral_endpoints") + "," + hostOf(configured));
    for (std::string entry; std::getline(listed, entry, ',');)
        if (!host.empty() && entry == host)
            return asked;
    return configured;
}

int vqSoeEvaluator::Start(const std::string& requestText) {
    vqJson request;
    if (!request.parse(requestText.c_str()) || request.findNode(nullptr, false)) {
        OnError("malformat json string");
        return -1;
    }
    const std::string version = request.getString("version", "");
    const std::string url = request.getString("url", "");
    const std::string endpoint = ChosenEndpoint(url);
    m_version = !version.empty() && endpoint == url ? version : kDefaultVersion;
    m_url = endpoint;
    m_nCompany = request.getInt("company", m_nCompany);
    m_language = request.getString("language", m_language.c_str());
    const std::string text = request.getString("text", "");
    if (text.empty()) {
        OnError("text field is missing");
        return -4;
    }
    const std::string type = request.getString("type", "read_sentence");
    ++m_generation;
    m_result = std::make_unique<vqJson>();
    m_result->appendArrayNode("Words", nullptr);
    m_request = requestText;
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_queue.clear();
    }
    m_sessionId = MakeRandomMd5Id();
    m_sequence = 0;
    m_lastSequence = 0;
    m_answered = 0;
    m_running = true;
    vqJson params;
    params.setString("Action", "InitOralProcess");
    params.setStdString("Version", m_version);
    params.setStdString("SessionId", m_sessionId);
    params.setInt("EvalMode", type == "read_sentence" ? 1 : 0);
    params.setInt("WorkMode", 0);
    params.setStdString("RefText", text);
    params.setString("ScoreCoeff", "1.2");
    return Send("GET", &params, tagOf(m_generation, false), &vqSoeEvaluator::OnInitAnswer) ? 0 : -1;
}

bool vqSoeEvaluator::Send(const std::string& method, vqJson* params, void* userData,
                          void (vqSoeEvaluator::*answer)(int, vqHttpResponse*, void*)) {
    const std::string secretId = speechSetting("cloud_secret_id");
    const std::string secretKey = speechSetting("cloud_secret_key");
    if (m_url.empty() || secretId.empty() || secretKey.empty()) {
        OnError("create socket failed");
        return false;
    }
    if (!m_pClient) {
        m_pClient = vqApp::CreateHttpClient(
            vqHostPort{m_url.substr(0, m_url.find("://") + 3) + hostOf(m_url), portOf(m_url)}, 2);
        if (m_pClient) {
            m_pClient->retain();
            m_pClient->SetSessionCookie("");
        }
    }
    vqCloudApiSigner::Params signedParams;
    for (int i = 0; vqJsonNode* node = params->getNodeAt(i); ++i)
        signedParams[node->key] = node->kind == vqJsonNode::kString ? std::string(node->text ? node->text : "")
                                                                : node->toString();
    vqCloudApiSigner::Sign(method, hostOf(m_url), secretId, secretKey, static_cast<int64_t>(std::time(nullptr)),
                           &signedParams);
    const std::string encoded = vqCloudApiSigner::Encode(signedParams);
    std::string base = m_url;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    vqHttpRequest* request =
        m_pClient ? m_pClient->NewRequest((method == "GET" ? base + "/?" + encoded : base + "/").c_str()) : nullptr;
    if (!request) {
        OnError("create socket failed");
        return false;
    }
    if (method == "POST") {
        request->method = vqHttpRequest::POST;
        request->setHeader("Content-Type", "application/x-www-form-urlencoded");
        request->setRawBody(encoded.data(), static_cast<int>(encoded.size()));
    }
    request->hideData = true;
    request->sessionCookie = false;
    if (!m_pClient->Enqueue(request, this, static_cast<SEL_HttpResponse>(answer), userData, 0, false)) {
        OnError("send request failed");
        return false;
    }
    return true;
}

vqJson* vqSoeEvaluator::CheckAnswer(int status, vqHttpResponse* response, vqJson* reply) {
    if (status != 200 || !response) {
        OnError("initialize oral process failed");
        return nullptr;
    }
    vqJson* answer = reply->parse(response->body.c_str()) ? reply->getObject("Response", false) : nullptr;
    if (!answer) {
        OnError("malformat response string");
        return nullptr;
    }
    if (vqJson* error = answer->getObject("Error", false)) {
        OnError(std::string(error->getString("Code", "")) + ": " + error->getString("Message", ""));
        return nullptr;
    }
    return answer;
}

void vqSoeEvaluator::OnInitAnswer(int status, vqHttpResponse* response, void* userData) {
    if (!m_running || tagOf(m_generation, false) != userData)
        return;
    vqJson reply;
    if (!CheckAnswer(status, response, &reply))
        return;
    if (vqSpeechEvaluator::Start(m_request) != 0)
        return;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(vqSoeEvaluator::Dispatch),
                                                                            this, 0.01f, false);
}

int vqSoeEvaluator::SendChunk(const uint8_t* data, size_t length, bool last) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    m_queue.push_back(Chunk{base64Of(data, length), last});
    return 0;
}

void vqSoeEvaluator::Dispatch(float) {
    while (m_running) {
        Chunk chunk;
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            if (m_queue.empty())
                return;
            chunk = std::move(m_queue.front());
            m_queue.pop_front();
        }
        ++m_sequence;
        if (chunk.last)
            m_lastSequence = m_sequence;
        vqJson params;
        params.setString("Action", "TransmitOralProcess");
        params.setStdString("Version", m_version);
        params.setStdString("SessionId", m_sessionId);
        params.setInt("SeqId", m_sequence);
        params.setInt("IsEnd", chunk.last ? 1 : 0);
        params.setInt("VoiceFileType", 1);
        params.setInt("VoiceEncodeType", 1);
        params.setStdString("UserVoiceData", chunk.base64);
        if (!Send("POST", &params, tagOf(m_generation, chunk.last), &vqSoeEvaluator::OnTransmitAnswer))
            return;
    }
}

void vqSoeEvaluator::OnTransmitAnswer(int status, vqHttpResponse* response, void* userData) {
    if (!m_running || (reinterpret_cast<uintptr_t>(userData) >> 1) != m_generation)
        return;
    vqJson reply;
    vqJson* answer = CheckAnswer(status, response, &reply);
    if (!answer)
        return;
    if (std::vector<vqJsonNode*>* words = answer->findNode("Words", false) &&
                                                  answer->findNode("Words", false)->kind == vqJsonNode::kArray
                                              ? answer->getArray("Words")
                                              : nullptr) {
        for (vqJsonNode* word : *words)
            if (word && word->kind == vqJsonNode::kObject)
                m_result->appendObjectToArray("Words", word->getObject()->clone(), true);
    }
    if (reinterpret_cast<uintptr_t>(userData) & 1) {
        for (const char* key : {"PronAccuracy", "PronFluency", "PronCompletion"})
            if (vqJsonNode* node = answer->findNode(key, false))
                m_result->setFloat(key, node->getFloat());
    }
    ++m_answered;
    // Late answers still bring their words: the end waits for every chunk up to the last.
    if (m_lastSequence > 0 && m_answered >= m_lastSequence)
        End();
}

void vqSoeEvaluator::End() {
    m_running = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqSoeEvaluator::Dispatch),
                                                                              this);
    std::string result;
    if (!m_result->toString(&result)) {
        OnError("malformat evaluated json");
        return;
    }
    vqJson message;
    message.setStdString("result", result);
    message.setInt("rettype", 1);
    message.setStdString("audio", m_audioPath);
    message.setString("audioType", "mp3");
    message.setInt("status", 2);
    message.setInt("code", 0);
    Post(message);
}

// The session ends here: later answers are dropped.
void vqSoeEvaluator::OnError(const std::string& message) {
    m_running = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqSoeEvaluator::Dispatch),
                                                                              this);
    vqSpeechEvaluator::OnError(message);
}
