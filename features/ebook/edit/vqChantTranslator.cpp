/*
 * Sends one text to the translation service and hands the answer to a callback. Translate reads
 * the service's settings, stores the callback in m_done and requests the signed address from
 * BuildUrl; OnReply takes the translation out with ReadReply and calls back. There is a single
 * callback slot, so the class serves one request at a time.
 */
#include "features/ebook/edit/vqChantTranslator.h"

#include "app/public/vqAppSettings.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReplyChecks.h"

#include <random>

namespace {

constexpr const char* kDefaultEndpoint = "https://translate.example.invalid/api/trans/vip/translate";
constexpr size_t kMaxText = 6000;

std::string Setting(const char* key, const char* def) {
    vqJson* settings = vqApp::GetShareSettings();
    return settings ? settings->getChildString("setting", key, def) : def;
}

// A new number for each request, so the sign of a repeated text normally differs.
std::string Salt() {
    std::random_device source;
    std::uniform_int_distribution<int> digits(1, 2147483647);
    return std::to_string(digits(source));
}

}  // namespace

vqChantTranslator* vqChantTranslator::create() {
    auto* translator = new vqChantTranslator();
    translator->autorelease();
    return translator;
}

std::string vqChantTranslator::BuildUrl(const std::string& endpoint, const std::string& appId,
                                        const std::string& secret, const std::string& text,
                                        const std::string& salt) {
    // The sign is made over the raw text in this fixed order, while the query carries the encoded
    // one. Signing the encoded text would change the digest of any sentence with a space.
    const std::string signed_text = appId + text + salt + secret;
    // Room for 32 hexadecimal digits and the terminator.
    char sign[33];
    vq_md5_hex(signed_text.data(), static_cast<int>(signed_text.size()), sign);
    return endpoint + "?from=en&to=zh&appid=" + vq_url_encode_component(appId) +
           "&q=" + vq_url_encode_component(text) + "&salt=" + vq_url_encode_component(salt) + "&sign=" + sign;
}

std::string vqChantTranslator::ReadReply(vqJson& reply) {
    std::vector<vqJsonNode*>* results = reply.getArray("trans_result");
    // Only the first entry is read. A missing or empty array ends in "" through the null tests
    // that follow.
    vqJson* first = results && !results->empty() ? results->front()->getObject() : nullptr;
    vqJsonNode* dst = first ? first->findNode("dst", false) : nullptr;
    return dst && dst->kind == vqJsonNode::kString && dst->text ? dst->text : "";
}

bool vqChantTranslator::Translate(const std::string& text, Done done) {
    const std::string endpoint = Setting("translate_url", kDefaultEndpoint);
    const std::string appId = Setting("translate_appid", "");
    const std::string secret = Setting("translate_key", "");
    // The text and the secret travel only to a service of the settings' making, over https.
    if (text.empty() || text.size() > kMaxText || appId.empty() || secret.empty() ||
        endpoint.rfind("https://", 0) != 0)
        return false;
    CVQHttpClient* client = GetApiServerServices().GetOutsidePageClient();
    if (!client)
        return false;
    // Stored before the request goes out, because OnReply takes it from here.
    m_done = std::move(done);
    return client->Request(BuildUrl(endpoint, appId, secret, text, Salt()).c_str(), this,
                           httpresponse_selector(vqChantTranslator::OnReply), nullptr);
}

void vqChantTranslator::OnReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    // Moved out before it is called, so a callback that starts another Translate can store a new
    // one without destroying itself while it runs.
    Done done = std::move(m_done);
    if (done)
        done(reply ? ReadReply(*reply) : std::string(), status);
}
