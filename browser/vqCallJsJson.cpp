/*
 * Builds bridge messages, turns them into JSON text and reads them back from a page's text. The
 * three New methods share newMessage, which copies the params and hands the object to the release
 * pool. FromText bounds the text with vqCountJsonValues, parses it, and only then replaces the
 * fields. Params are either an object of their own or a part of the kept parsed text; DropParams
 * tells the two apart when it frees them.
 */
#include "browser/vqCallJsJson.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <cinttypes>
#include <cstdio>

namespace {

vqJson* copyOf(const vqJson* params) {
    return params ? params->clone() : nullptr;
}

vqCallJsJson* newMessage(int32_t type, const vqJson* params) {
    auto* message = new vqCallJsJson();
    message->type = type;
    message->params = copyOf(params);
    message->autorelease();  // the pool holds the only reference until it drains
    return message;
}

// Params other than an object (FromText uses an object where it was read): a JSON string is the object it
// spells, an array becomes an object holding the key-less array, other kinds give none.
vqJson* paramsOf(vqJsonNode* node) {
    if (!node)
        return nullptr;
    // FromText sends an object node here only when its getObject() gave null, so the answer is a
    // fresh object.
    if (node->kind == vqJsonNode::kObject)
        return new vqJson();
    if (node->kind == vqJsonNode::kString) {
        auto* parsed = new vqJson();
        if (!node->text || !parsed->parse(node->text))
            parsed->clear(true);
        return parsed;
    }
    if (node->kind == vqJsonNode::kArray) {
        auto* parsed = new vqJson();
        parsed->parse(node->toString().c_str());
        return parsed;
    }
    return nullptr;
}

}  // namespace

// Starts at 1 and adds one for each comma, colon or opening bracket outside strings: {"a":[1,2]}
// counts 5 for its 4 values. The loop ends once the limit is passed, so the result is at most
// limit + 1.
size_t vqCountJsonValues(const char* text, size_t limit) {
    size_t values = 1;
    bool inString = false;
    for (const char* at = text; *at && values <= limit; ++at) {
        if (inString) {
            // Skips the escaped character, so \" does not end the string; testing at[1] keeps a
            // trailing backslash from stepping past the terminator.
            if (*at == '\\' && at[1])
                ++at;
            else if (*at == '"')
                inString = false;
        } else if (*at == '"') {
            inString = true;
        } else if (*at == ',' || *at == '[' || *at == '{' || *at == ':') {
            ++values;
        }
    }
    return values;
}

vqCallJsJson::~vqCallJsJson() {
    DropParams();
}

// Params that point into m_pParsed are freed by its reset, and deleting them here too would free
// them twice. Params set from elsewhere are deleted directly.
void vqCallJsJson::DropParams() {
    if (params != m_pParsedParams)
        delete params;
    params = nullptr;
    m_pParsedParams = nullptr;
    m_pParsed.reset();
}

vqCallJsJson* vqCallJsJson::NewCall(const char* module, const char* method, const vqJson* params,
                                    uint64_t callbackId) {
    vqCallJsJson* message = newMessage(kCall, params);
    message->module = module ? module : "";
    message->method = method ? method : "";
    if (callbackId != 0) {
        // The largest 64-bit number has 20 digits, so 24 bytes hold it with its terminator.
        char text[24];
        std::snprintf(text, sizeof(text), "%" PRIu64, callbackId);
        message->callback = text;
    }
    return message;
}

vqCallJsJson* vqCallJsJson::NewResult(const char* callback, const vqJson* params) {
    vqCallJsJson* message = newMessage(kResult, params);
    message->callback = callback ? callback : "";
    return message;
}

vqCallJsJson* vqCallJsJson::NewEvent(const char* event, const vqJson* params) {
    vqCallJsJson* message = newMessage(kEvent, params);
    message->method = event ? event : "";
    return message;
}

std::string& vqCallJsJson::ToText(std::string* out) const {
    vqJson text;
    text.setInt("type", type);
    for (auto [key, value] : {std::pair{"callback", &callback}, std::pair{"module", &module},
                              std::pair{"method", &method}, std::pair{"url", &url}}) {
        if (!value->empty())
            text.setStdString(key, *value);
    }
    if (params)
        text.setObject("params", params, false);
    out->clear();
    text.toString(out);
    return *out;
}

bool vqCallJsJson::FromText(const char* text) {
    if (!text)
        return false;
    if (vqCountJsonValues(text, kMaxValues) > kMaxValues) {
        cocos2d::CCLog("bridge: a page message of more than %zu values is dropped", kMaxValues);
        return false;
    }
    auto parsed = std::make_unique<vqJson>();
    if (!parsed->parse(text))
        return false;
    // Old fields go only after the parse has succeeded; a return above this point leaves them
    // untouched.
    Clear();
    const int readType = parsed->getInt("type", -1);
    type = readType >= 0 ? readType : kNone;
    callback = parsed->getString("callback", "");
    module = parsed->getString("module", "");
    method = parsed->getString("method", "");
    url = parsed->getString("url", "");
    vqJsonNode* given = parsed->findNode("params", false);
    if (given && given->kind == vqJsonNode::kObject && given->getObject()) {
        // Moving the unique_ptr does not move the vqJson it holds, so this pointer stays valid as
        // long as m_pParsed is kept.
        params = m_pParsedParams = given->getObject();
        m_pParsed = std::move(parsed);
    } else {
        params = paramsOf(given);
    }
    return false;
}

void vqCallJsJson::Clear() {
    type = kNone;
    callback.clear();
    module.clear();
    method.clear();
    url.clear();
    DropParams();
}
