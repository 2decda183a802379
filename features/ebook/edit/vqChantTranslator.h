#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class vqHttpResponse;
class vqJson;

// English-to-Chinese translation of a chant's source text by the outside translation service, whose
// address, application id and secret key are settings ("setting"/"translate_url", "translate_appid",
// "translate_key"). The secret only ever enters the sign.
class vqChantTranslator : public cocos2d::CCObject {
public:
    // The translation, or "" with the HTTP status when the service did not give one.
    using Done = std::function<void(const std::string& translation, int status)>;
    static vqChantTranslator* create();

    // The request's address: every query value percent-encoded on its own.
    static std::string BuildUrl(const std::string& endpoint, const std::string& appId,
                                const std::string& secret, const std::string& text, const std::string& salt);
    // "trans_result"[0]."dst" of the reply, or "".
    static std::string ReadReply(vqJson& reply);
    // False, sending nothing, without a text, a service set up or a client to send with.
    bool Translate(const std::string& text, Done done);

private:
    vqChantTranslator() = default;
    void OnReply(int status, vqHttpResponse* response, void* userData);

    Done m_done;
};
