#include "features/classmoments/vqFeedItemWriter.h"

#include "base/vqJson.h"

namespace {

// About the text of a post item with nine pictures, so that most items fit the first block.
constexpr size_t kItemSize = 600;

}  // namespace

vqFeedItemWriter::vqFeedItemWriter() : m_tree(kItemSize) {}

vqFeedItemWriter::~vqFeedItemWriter() = default;

vqFeedItemWriter& vqFeedItemWriter::Int(const char* key, int64_t value) {
    m_tree.key(key).integer(value);
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::Text(const char* key, const char* text) {
    m_tree.key(key).text(text);
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::Text(const char* key, std::string_view text) {
    m_tree.key(key).text(text);
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::Json(const char* key, std::string_view text) {
    m_tree.key(key).json(text);
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::IntList(const char* key, const std::vector<int>& values) {
    m_tree.key(key).beginArray();
    for (const int value : values)
        m_tree.integer(value);
    m_tree.end();
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::BeginList(const char* key) {
    m_tree.key(key).beginArray();
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::BeginObject() {
    m_tree.beginObject();
    return *this;
}

vqFeedItemWriter& vqFeedItemWriter::End() {
    m_tree.end();
    return *this;
}

std::unique_ptr<vqJson> vqFeedItemWriter::Finish() {
    return m_tree.finish();
}
