#include "features/speech/vqSpeechProvider.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqDownloadDirCopies.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "platform/win/devices/CVoiceRecordTest.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"

#include <cstring>

namespace {

constexpr int kDefaultKind = 3;
constexpr int kStatusFinal = CVoiceRecordTest::kFinal;
constexpr int kStatusInitialised = CVoiceRecordTest::kInitialised;

vqSpeechProvider*& currentProvider() {
    static vqSpeechProvider* provider = nullptr;
    return provider;
}

int settingKind() {
    return vqApp::GetSpeechProvider(kDefaultKind);
}

// The member's text when it is one, else its JSON text.
std::string memberText(vqJsonNode* node) {
    if (!node)
        return std::string();
    if (node->kind == vqJsonNode::kString)
        return node->text ? node->text : "";
    return node->toString();
}

}  // namespace

vqSpeechProvider::~vqSpeechProvider() {
    if (m_pTarget)
        m_pTarget->release();
    if (currentProvider() == this)
        currentProvider() = nullptr;
}

bool vqSpeechProvider::SetResultTarget(cocos2d::CCObject* target, SEL_SpeechResult callback) {
    if (target)
        target->retain();
    if (m_pTarget)
        m_pTarget->release();
    m_pTarget = target;
    m_pCallback = callback;
    return true;
}

bool vqSpeechProvider::AttachJsCall(std::weak_ptr<vqSpeechPage> page, const std::string& callbackId) {
    m_bPageAttached = !page.expired();
    m_page = std::move(page);
    m_callbackId = callbackId;
    Initialise();
    return true;
}

bool vqSpeechProvider::Start(const std::string& requestJson) {
    m_keptUserData.clear();
    vqJson request;
    if (requestJson.size() > kMaxMessageBytes || !request.parse(requestJson.c_str()))
        return false;
    if (vqJsonNode* userData = request.findNode("userdata", false); userData && userData->kind != vqJsonNode::kNull)
        m_keptUserData = "{\"userdata\":" + userData->toString() + "}";
    if (!m_bInitialised)
        return false;
    return StartVendor(request);
}

bool vqSpeechProvider::Stop() {
    return GetPlatformInterface().StopSpeechEvaluation();
}

vqJson* vqSpeechProvider::ConvertResult(vqJson* answer, const std::string& language) {
    return ConvertSpeechResult(static_cast<vqSpeechVendor>(m_nKind), answer, language);
}

void vqSpeechProvider::OnEvaluationMessage(const char* text) {
    vqJson message;
    if (!text || std::strlen(text) > kMaxMessageBytes || !message.parse(text) ||
        message.findNode(nullptr, false)) {
        vqJson error;
        error.parse("{\"code\":2,\"msg\":\"return data error!\"}");
        DeliverResult(&error);
        return;
    }
    if (!m_keptUserData.empty()) {
        vqJson kept;
        kept.parse(m_keptUserData.c_str());
        message.remove("userdata", true);
        message.moveNodesFrom(nullptr, &kept);
    }
    if (!ConvertMessageResult(&message)) {
        message.setInt("code", 2);
        message.setString("msg", "return data error!");
    }
    const int status = message.getInt("status", -1);
    if (status == kStatusFinal) {
        if (!KeepRecording(&message)) {
            message.setInt("status", -1);
            message.setString("msg", "dump file error!");
        }
        m_keptUserData.clear();
    }
    if (status == kStatusInitialised && message.getInt("code", -1) == 0)
        m_bInitialised = true;
    DeliverResult(&message);
}

bool vqSpeechProvider::ConvertMessageResult(vqJson* message) {
    vqJsonNode* node = message->findNode("result", false);
    if (!node)
        return true;
    const int rettype = message->getInt("rettype", 0);
    const std::string result = memberText(node);
    if (rettype != 1 && rettype != 2) {
        vqJson wrapped;
        wrapped.setStdString("data", result);
        std::string wrappedText;
        wrapped.toString(&wrappedText);
        message->setStdString("result", wrappedText);
        return true;
    }
    vqJson answer;
    const bool read = rettype == 1 ? answer.parse(result.c_str()) && !answer.findNode(nullptr, false)
                                   : answer.parseXml(result.c_str());
    message->setObject("result", ConvertResult(&answer, message->getString("language", "")), true);
    return read;
}

bool vqSpeechProvider::KeepRecording(vqJson* message) {
    const std::string audio = message->getString("audio", "");
    if (audio.empty())
        return true;
    if (!CVoiceRecordTest::TakeOwnRecording(audio))
        return false;
    std::string name;
    int64_t size = 0;
    if (!DupFileToDownloadDir(audio, &name, &size, "imfile", false))
        return false;
    message->setStdString("audio", name);
    GetAppFolderServices().ReturnTempName(audio);
    return true;
}

bool vqSpeechProvider::DeliverResult(vqJson* message) {
    if (m_bPageAttached) {
        std::shared_ptr<vqSpeechPage> page = m_page.lock();
        if (!page) {
            // Its page is gone: the evaluation has nobody to hear it.
            m_bPageAttached = false;
            Stop();
            return false;
        }
        if (!m_callbackId.empty() && m_callbackId != "null")
            return page->ReturnResult(m_callbackId, message);
    }
    if (!m_pTarget || !m_pCallback || m_pTarget->retainCount() <= 1)
        return false;
    (m_pTarget->*m_pCallback)(0, message);
    return true;
}

void vqSpeechProvider::DeliverNotInitialised() {
    vqJson message;
    message.parse("{\"code\":102,\"status\":100,\"msg\":\"provider not initialize!\"}");
    DeliverResult(&message);
}

std::string vqSpeechProvider::Setting(const char* key) {
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* speech = settings ? settings->getObject("speech", false) : nullptr;
    return speech ? speech->getString(key, "") : "";
}

vqSpeechProvider* GetSpeechProvider() {
    const int kind = settingKind();
    vqSpeechProvider*& provider = currentProvider();
    if (provider && provider->GetKind() == kind)
        return provider;
    ReleaseSpeechProvider();
    provider = vqSpeechProvider::create(kind);
    if (provider)
        provider->retain();
    return provider;
}

void ReleaseSpeechProvider() {
    vqSpeechProvider*& provider = currentProvider();
    if (vqSpeechProvider* old = provider) {
        provider = nullptr;
        old->release();
    }
}
