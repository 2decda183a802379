/*
 * Turns the "msg" text of a relay envelope into a vqPhoneMessage with parsed JSON and decoded
 * payload bytes. ReadPhoneMessage writes to its result only after every check has passed, so a
 * refused message leaves it unchanged. The client id is left for the caller to fill in.
 */
#include "features/classroom/relay/vqPhoneMessage.h"

#include "base/vqBase64.h"
#include "engine/core/CCCommon.h"

#include <cstdlib>
#include <cstring>

namespace {

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool isStrictBase64(const char* text, size_t length) {
    if (length % 4 != 0)
        return false;
    size_t padding = 0;
    // Counts at most two trailing '='. "TWE=" passes with one, while in "T===" the third '=' is
    // left over and fails the character check.
    while (padding < 2 && padding < length && text[length - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i < length - padding; ++i)
        if (!isBase64Char(text[i]))
            return false;
    return true;
}

}  // namespace

bool DecodeStrictBase64(const char* text, std::vector<uint8_t>* out) {
    size_t length = std::strlen(text);
    if (!isStrictBase64(text, length) || length > 0x7FFFFFFF)
        return false;
    out->clear();
    // Empty text is valid and gives an empty payload.
    if (length == 0)
        return true;
    int size = static_cast<int>(length);
    char* decoded = vq_base64_decode(text, &size);
    if (!decoded)
        return false;
    // The decoder has replaced size, the text length on entry, with the number of decoded bytes.
    out->assign(decoded, decoded + size);
    std::free(decoded);
    return true;
}

bool ReadPhoneMessage(vqJson& envelope, vqPhoneMessage* out) {
    const char* text = envelope.getString("msg", nullptr);
    if (!text)
        return false;
    auto message = std::make_unique<vqJson>();
    if (!message->parse(text) || message->findNode("cmd", false) == nullptr)
        return false;
    const char* extdata = message->getString("_extdata", "");
    std::vector<uint8_t> payload;
    // An undecodable payload rejects the whole message.
    if (*extdata && !DecodeStrictBase64(extdata, &payload))
        return false;
    int declared = message->getInt("extdata", -1);
    // A wrong announced length is only logged; the decoded size is what counts. Without "extdata"
    // the value is -1 and nothing is compared.
    if (declared >= 0 && static_cast<size_t>(declared) != payload.size())
        cocos2d::CCLog("phone payload of %zu bytes announced as %d", payload.size(), declared);
    out->message = std::move(message);
    out->payload = std::move(payload);
    return true;
}
