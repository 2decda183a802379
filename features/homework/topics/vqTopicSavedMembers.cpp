#include "features/homework/topics/vqTopicSavedMembers.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <charconv>
#include <cstring>

void vqTopicSavedTree::Int(const char* key, int value) {
    json->setInt(key, value);
}

void vqTopicSavedTree::Text(const char* key, const std::string& text) {
    json->setStdString(key, text);
}

void vqTopicSavedText::Key(const char* key) {
    out->push_back(empty ? '{' : ',');
    empty = false;
    // The keys are the server's plain names, which need no escaping.
    out->push_back('"');
    out->append(key);
    out->append("\":");
}

void vqTopicSavedText::Int(const char* key, int value) {
    Key(key);
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out->append(digits, written.ptr);
}

void vqTopicSavedText::Text(const char* key, const std::string& text) {
    Key(key);
    // As the tree keeps a text: up to its first NUL, with tabs and file separators blanked.
    const char* start = text.c_str();
    if (std::strpbrk(start, "\t\x1c") == nullptr) {
        vqJsonNode::appendQuotedText(out, start);
        return;
    }
    std::string blanked(start);
    std::replace_if(
        blanked.begin(), blanked.end(), [](char c) { return c == '\t' || c == '\x1c'; }, ' ');
    vqJsonNode::appendQuotedText(out, blanked.c_str());
}

bool vqTopicSavedText::Close() {
    if (empty) {
        out->resize(start);
        return false;
    }
    out->push_back('}');
    return true;
}
