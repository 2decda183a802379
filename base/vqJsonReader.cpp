#include "base/vqJsonReader.h"

#include "base/vqJsonTreeBuilder.h"

#include <rapidjson/reader.h>

#include <cstring>

namespace {

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text after a UTF-8 byte order mark, or null when the text cannot hold a JSON object or array.
const char* startOfDocument(const char* text) {
    if (text == nullptr || *text == '\0') {
        return nullptr;
    }
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
    }
    const char* first = text;
    while (isJsonSpace(*first)) {
        ++first;
    }
    return (*first == '{' || *first == '[') ? text : nullptr;
}

}  // namespace

bool vqJsonReader::read(const char* text, vqJson* target) {
    const char* document = startOfDocument(text);
    if (document == nullptr || target == nullptr) {
        return false;
    }
    const size_t length = std::strlen(document);
    vqJsonTreeBuilder builder(length);
    char* copy = builder.copyOfText(document, length);
    if (copy == nullptr) {
        return false;
    }
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(copy);
    // Texts are decoded in place, so nodes keep them where they lie. The builder refuses nesting beyond
    // kMaxDepth, which bounds the parser's recursion. (The library's full-precision number path is not
    // used: it misbehaves on zeros such as 0.0e-30.)
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, builder).IsError()) {
        return false;
    }
    builder.commit(target);
    return true;
}

bool vqJsonReader::readValue(const char* text, vqJsonTreeBuilder* builder) {
    return readValue(text, text != nullptr ? std::strlen(text) : 0, builder);
}

bool vqJsonReader::readValue(const char* text, size_t length, vqJsonTreeBuilder* builder) {
    char* copy = builder->copyOfText(text != nullptr ? text : "", text != nullptr ? length : 0);
    if (copy == nullptr) {
        return false;
    }
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(copy);
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, *builder).IsError();
}
