// The worker's speech operations: reading scored by the evaluation provider, speech recognised by the
// cloud recognition, English words translated from the server's store.
#include "browser/bridge/vqAppJsCallObject.h"

#include "base/vqJson.h"
#include "browser/vqJSSpeechRecognition.h"
#include "browser/vqPageSpeechServices.h"
#include "runtime/vqApiServerServices.h"

#include <cstdint>
#include <memory>

namespace {

constexpr const char* kWordKeyPrefix = "vqapp_special_english_word_";
constexpr size_t kMaxWordBytes = 64;

vqJson* parsed(const char* text) {
    auto* json = new vqJson();
    json->parse(text);
    return json;
}

// The worker as the evaluation provider's page; the provider holds it weakly.
class WorkerSpeechPage : public vqSpeechPage {
public:
    explicit WorkerSpeechPage(vqAppJsCallObject* worker) : m_pWorker(worker) {}
    bool ReturnResult(const std::string& callbackId, vqJson* result) override {
        return m_pWorker->ReturnResult(callbackId, result);
    }

private:
    vqAppJsCallObject* m_pWorker;
};

bool readableWord(const std::string& word) {
    if (word.size() > kMaxWordBytes)
        return false;
    for (unsigned char c : word) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

}  // namespace

void vqAppJsCallObject::InitEvaluate(const std::string& callback) {
    vqPageSpeechServices& speech = GetPageSpeechServices();
    if (!speech.HasEvaluationProvider()) {
        std::unique_ptr<vqJson> answer(parsed(R"({"code":101,"status":100,"msg":"no provider!"})"));
        ReturnResult(callback, answer.get());
        return;
    }
    if (!m_pSpeechPage)
        m_pSpeechPage = std::make_shared<WorkerSpeechPage>(this);
    if (!speech.AttachEvaluation(m_pSpeechPage, callback)) {
        std::unique_ptr<vqJson> answer(parsed(R"({"code":102,"status":100,"msg":"provider not initialize!"})"));
        ReturnResult(callback, answer.get());
    }
}

void vqAppJsCallObject::StartEvaluate(const std::string& requestJson) {
    m_strPendingEvaluation = requestJson;
    AskPermission("record_audio", kAskEvaluation);
}

void vqAppJsCallObject::OnEvaluatePermission(bool granted) {
    vqPageSpeechServices& speech = GetPageSpeechServices();
    if (!speech.HasEvaluationProvider())
        return;
    if (!granted || m_strPendingEvaluation.empty()) {
        std::unique_ptr<vqJson> denied(parsed(R"({"code":100,"msg":"denied!"})"));
        speech.DeliverEvaluationResult(denied.get());
        return;
    }
    if (!speech.IsEvaluationProviderInitialised()) {
        std::unique_ptr<vqJson> answer(parsed(R"({"code":102,"status":0,"msg":"provider not initialize!"})"));
        speech.DeliverEvaluationResult(answer.get());
        return;
    }
    const std::string request = m_strPendingEvaluation;
    m_strPendingEvaluation.clear();
    m_bEvaluationAttached = true;
    speech.StartEvaluation(request);
}

bool vqAppJsCallObject::StartRecognise(vqJson* params, const std::string& callback) {
    const std::string resource = params ? params->getString("resname", "") : "";
    // A recorded file is read only where a page's "res" may be: the served folders and the cache.
    if (!resource.empty() && ResolveDocument(resource).empty())
        return false;
    if (m_pRecognition) {
        m_pRecognition->Stop(true);
        m_pRecognition->release();
        m_pRecognition = nullptr;
    }
    m_strRecognitionCallback = callback;
    m_strRecognitionResource = resource;
    m_bRealtime = params ? params->getBool("realtime", true) : true;
    AskPermission("record_audio", kAskRecognition);
    return true;
}

void vqAppJsCallObject::OnRecognisePermission(bool granted) {
    if (!granted) {
        std::unique_ptr<vqJson> denied(parsed(R"({"code":100,"msg":"denied!"})"));
        ReturnResult(m_strRecognitionCallback, denied.get());
        return;
    }
    if (!m_pRecognition) {
        m_pRecognition = vqJSSpeechRecognition::create();
        m_pRecognition->retain();
    }
    auto report = [this](int code, const std::string& text) { OnRecognitionResult(code, text); };
    bool started = true;
    if (!m_strRecognitionResource.empty()) {
        const std::string path = ResolveDocument(m_strRecognitionResource);
        started = !path.empty() && m_pRecognition->RecogniseFile(path, this, report);
    } else if (!m_pRecognition->IsRecording()) {
        m_pRecognition->SetStreamWhileRecording(m_bRealtime);
        started = m_pRecognition->StartLive(this, report);
    }
    if (!started) {
        m_pRecognition->release();
        m_pRecognition = nullptr;
        m_strRecognitionCallback.clear();
    }
}

void vqAppJsCallObject::OnRecognitionResult(int status, const std::string& text) {
    std::unique_ptr<vqJson> result(parsed(R"({"code":0,"msg":"success"})"));
    auto* res = new vqJson();
    res->setInt("status", status);
    res->setStdString("text", text);
    result->setObject("res", res, true);
    ReturnResult(m_strRecognitionCallback, result.get());
    // A file's sentence ends its recognition; a live one ends with the report of its recorded file.
    const bool done = m_strRecognitionResource.empty()
                          ? status == vqJSSpeechRecognition::kFileCopied || status == vqJSSpeechRecognition::kFileFailed
                          : status == vqJSSpeechRecognition::kFinal;
    if (done && m_pRecognition) {
        m_pRecognition->autorelease();
        m_pRecognition = nullptr;
    }
}

bool vqAppJsCallObject::StopRecognise() {
    if (!m_pRecognition)
        return false;
    m_pRecognition->Stop(false);
    return true;
}

void vqAppJsCallObject::StopSpeech() {
    if (m_pRecognition) {
        m_pRecognition->Stop(true);
        m_pRecognition->release();
        m_pRecognition = nullptr;
    }
    if (m_bEvaluationAttached) {
        m_bEvaluationAttached = false;
        GetPageSpeechServices().StopEvaluation();
    }
    m_pSpeechPage.reset();
}

vqJson* vqAppJsCallObject::GetTranslationFromWord(const std::string& word, const std::string& callback) {
    const int number = ++m_nRequestCounter;
    if (readableWord(word)) {
        m_translations[number] = callback;
        if (GetApiServerServices().GetServerValue(
                (kWordKeyPrefix + word).c_str(), this,
                static_cast<vqApiServerServices::SEL_ServerValue>(&vqAppJsCallObject::OnTranslation),
                reinterpret_cast<void*>(static_cast<intptr_t>(number)))) {
            return nullptr;
        }
        m_translations.erase(number);
    }
    return parsed(R"({"code":1,"msg":"error!"})");
}

void vqAppJsCallObject::OnTranslation(int result, void* userData, const char* text) {
    const auto found = m_translations.find(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (found == m_translations.end())
        return;
    const std::string callback = found->second;
    m_translations.erase(found);
    std::unique_ptr<vqJson> answer(parsed(R"({"code":1,"msg":"error!"})"));
    auto* data = new vqJson();
    // Only an object is a translation; anything else the store holds is no answer.
    if (result == 0 && text && data->parse(text) && data->getNodeAt(0) && data->getNodeAt(0)->key) {
        answer.reset(parsed(R"({"code":0,"msg":"success"})"));
        answer->setObject("data", data, true);
    } else {
        delete data;
    }
    ReturnResult(callback, answer.get());
}
