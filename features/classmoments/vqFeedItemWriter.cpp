#include "features/classmoments/vqFeedItemWriter.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

vqFeedItemWriter::vqFeedItemWriter() {
    m_text.reserve(512);
    m_text.push_back('{');
    m_closers.push_back('}');
}

vqFeedItemWriter::~vqFeedItemWriter() = default;

void vqFeedItemWriter::Key(const char* key) {
    if (m_needsComma)
        m_text.push_back(',');
    m_needsComma = true;
    if (key && m_closers.back() == '}') {
        vqJsonNode::appendQuotedText(&m_text, key);
        m_text.push_back(':');
    }
}

vqFeedItemWriter& vqFeedItemWriter::Int(const char* key, int64_t value) {
    Key(key);
    m_text += std::to_string(value);
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::Text(const char* key, const std::string& text) {
    Key(key);
    vqJsonNode::appendQuotedText(&m_text, text.c_str());
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::IntList(const char* key, const std::vector<int>& values) {
    Key(key);
    m_text.push_back('[');
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            m_text.push_back(',');
        m_text += std::to_string(values[i]);
    }
    m_text.push_back(']');
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::Raw(const char* key, const std::string& json) {
    Key(key);
    m_text += json.empty() ? "null" : json;
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::BeginList(const char* key) {
    Key(key);
    m_text.push_back('[');
    m_closers.push_back(']');
    m_needsComma = false;
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::BeginObject() {
    Key(nullptr);
    m_text.push_back('{');
    m_closers.push_back('}');
    m_needsComma = false;
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::End() {
    if (m_closers.size() > 1) {
        m_text.push_back(m_closers.back());
        m_closers.pop_back();
        m_needsComma = true;
    }
    return *this;
}

std::unique_ptr<vqJson> vqFeedItemWriter::Finish() {
    while (!m_closers.empty()) {
        m_text.push_back(m_closers.back());
        m_closers.pop_back();
    }
    auto item = std::make_unique<vqJson>();
    if (!item->parse(m_text.c_str()))
        return nullptr;
    return item;
}
