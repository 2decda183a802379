#include "features/speech/vqHCMEvaluator.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionPictures.h"
#include "base/vqCloudApiSigner.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* kVersion = "2018-11-06";

std::string speechSetting(const char* key) {
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* speech = settings ? settings->getObject("speech", false) : nullptr;
    return speech ? speech->getString(key, "") : "";
}

// "https://host[:port]/path" -> host and port.
bool splitEndpoint(const std::string& url, vqHostPort* server, std::string* host) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    const size_t hostAt = scheme + 3;
    const size_t end = url.find('/', hostAt);
    const std::string authority = url.substr(hostAt, end == std::string::npos ? std::string::npos : end - hostAt);
    const size_t colon = authority.find(':');
    *host = authority.substr(0, colon);
    server->host = url.substr(0, scheme + 3) + *host;
    server->port = colon == std::string::npos ? (url.rfind("https", 0) == 0 ? 443 : 80)
                                              : std::atoi(authority.c_str() + colon + 1);
    return !host->empty() && server->port > 0;
}

float numberOf(vqJson* object, const char* key) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return node ? node->getFloat() : 0;
}

}  // namespace

vqHCMEvaluator* vqHCMEvaluator::create() {
    auto* evaluator = new vqHCMEvaluator();
    evaluator->autorelease();
    return evaluator;
}

vqHCMEvaluator::~vqHCMEvaluator() {
    if (m_pClient) {
        m_pClient->CancelRequestsOf(this);
        vqApp::ReleaseHttpClient(m_pClient);
    }
}

std::string vqHCMEvaluator::PicturePath(const std::string& image) {
    if (image.empty())
        return std::string();
    if (vq_is_absolute_path(image.c_str()))
        return vqSessionPictures::Contains(image) ? image : std::string();
    CResourceRef reference;
    if (!reference.Parse(image.c_str(), CResourceRef::Origin::Outside))
        return std::string();
    return reference.GetLocalPath();
}

std::string vqHCMEvaluator::PictureType(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size())
        return "png";
    return path.substr(dot + 1);
}

bool vqHCMEvaluator::Start(const std::string& requestText) {
    if (!vqMathEvaluator::Start(requestText))
        return false;
    vqJson request;
    request.parse(requestText.c_str());
    m_image = request.getString("image", "");
    const std::string path = PicturePath(m_image);
    char* dataUrl = path.empty() ? nullptr : vq_file_to_data_url(path.c_str(), "image", PictureType(path).c_str());
    const std::string text = dataUrl ? dataUrl : "";
    std::free(dataUrl);
    const size_t base64 = text.find("base64,");
    if (base64 == std::string::npos || base64 + 7 >= text.size()) {
        Report(-1, "convert image to base64 data failed");
        return false;
    }
    return Send(text.substr(base64 + 7));
}

bool vqHCMEvaluator::Send(const std::string& base64) {
    const std::string endpoint = speechSetting("math_endpoint");
    const std::string secretId = speechSetting("cloud_secret_id");
    const std::string secretKey = speechSetting("cloud_secret_key");
    vqHostPort server;
    std::string host;
    if (secretId.empty() || secretKey.empty() || !splitEndpoint(endpoint, &server, &host)) {
        Report(-1, "create socket failed");
        return false;
    }
    if (!m_pClient) {
        m_pClient = vqApp::CreateHttpClient(server, 1);
        if (m_pClient) {
            m_pClient->retain();
            m_pClient->SetSessionCookie("");
        }
    }
    vqHttpRequest* request = m_pClient ? m_pClient->NewRequest(endpoint.c_str()) : nullptr;
    if (!request) {
        Report(-1, "create socket failed");
        return false;
    }
    vqCloudApiSigner::Params params{{"Action", "Evaluation"}, {"Version", kVersion}, {"SessionId", ""},
                                    {"Image", base64}};
    vqCloudApiSigner::Sign("POST", host, secretId, secretKey, static_cast<int64_t>(std::time(nullptr)), &params);
    const std::string body = vqCloudApiSigner::Encode(params);
    request->method = vqHttpRequest::POST;
    request->setHeader("Content-Type", "application/x-www-form-urlencoded");
    request->setRawBody(body.data(), static_cast<int>(body.size()));
    request->hideData = true;
    request->sessionCookie = false;
    if (!m_pClient->Enqueue(request, this, httpresponse_selector(vqHCMEvaluator::OnAnswer), nullptr, 0, false)) {
        Report(-1, "send request failed");
        return false;
    }
    return true;
}

void vqHCMEvaluator::OnAnswer(int status, vqHttpResponse* response, void*) {
    vqJson reply;
    vqJson* answer = status == 200 && response && reply.parse(response->body.c_str())
                         ? reply.getObject("Response", false)
                         : nullptr;
    if (!answer || answer->getObject("Error", false)) {
        if (vqJson* error = answer ? answer->getObject("Error", false) : nullptr)
            cocos2d::CCLog("%s: %s", error->getString("Code", ""), error->getString("Message", ""));
        Report(-2, "math evaluate failed");
        return;
    }
    std::vector<vqJsonNode*>* items = answer->findNode("Items", false) &&
                                              answer->findNode("Items", false)->kind == vqJsonNode::kArray
                                          ? answer->getArray("Items")
                                          : nullptr;
    if (!items) {
        Report(-3, "math evaluate failed, no field items in response data");
        return;
    }
    for (vqJsonNode* node : *items) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!item)
            continue;
        Topic topic;
        topic.formula = item->getString("ItemString", "");
        topic.correct = std::string(item->getString("Item", "")).rfind("YES", 0) == 0;
        vqJson* box = item->getObject("ItemCoord", false);
        topic.x = numberOf(box, "X");
        topic.y = numberOf(box, "Y");
        topic.width = numberOf(box, "Width");
        topic.height = numberOf(box, "Height");
        m_topics.push_back(std::move(topic));
    }
    Report(0, "");
}
