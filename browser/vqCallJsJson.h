#pragma once

#include "browser/vqBaseObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class vqJson;

// One bridge message between a page and the client, and its JSON text form.
class vqCallJsJson : public vqBaseObject {
public:
    enum Type : int32_t {
        kNone = 0,
        kCall = 1,
        kResult = 2,
        kEvent = 3,
        kNavigate = 4,
        // The browser module's own notices; never taken from a page's text.
        kCommitted = 5,
        kPermission = 6,
        kPainted = 10,
    };
    // A page text holding more JSON values than this is dropped unread (a huge data URL is one value).
    static constexpr size_t kMaxValues = 200000;

    vqCallJsJson() = default;
    ~vqCallJsJson() override;

    // New messages live until the next drain of the release pool; params are copied when given.
    static vqCallJsJson* NewCall(const char* module, const char* method, const vqJson* params, uint64_t callbackId);
    static vqCallJsJson* NewResult(const char* callback, const vqJson* params);
    static vqCallJsJson* NewEvent(const char* event, const vqJson* params);

    std::string& ToText(std::string* out) const;
    // Reads the fields of a page's text; a malformed or oversized text leaves the message as it was.
    // Always false: callers read the fields.
    bool FromText(const char* text);
    void Clear();

    int32_t type = kNone;
    std::string callback;
    std::string module;
    std::string method;
    std::string url;
    vqJson* params = nullptr;  // owned, may be null

private:
    void DropParams();

    // A text's params object is used where the parser left it: the parsed text is kept with it.
    std::unique_ptr<vqJson> m_pParsed;
    vqJson* m_pParsedParams = nullptr;
};

// The number of JSON values a text holds at most (an upper bound read without parsing).
size_t vqCountJsonValues(const char* text, size_t limit);
