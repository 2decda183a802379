#include "ui/common/AreaListFile.h"

#include "base/vqFileSystem.h"

#include <cstdint>

namespace {

// The named member, or null. Looked up through a const object: under C++20 RapidJSON's comparison of its
// mutable member iterators is ambiguous with the reversed one.
const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

}  // namespace

bool AreaListFile::Load(const char* path) {
    if (!path || !*path)
        return false;
    int64_t size = 0;
    // The in-place parse needs the text to end with a zero byte.
    std::unique_ptr<char, FreeBytes> bytes(vq_read_file(path, &size, 0, 1, 0, 0));
    if (!bytes)
        return false;
    auto document = std::make_unique<rapidjson::Document>();
    document->ParseInsitu<rapidjson::kParseIterativeFlag>(bytes.get());
    if (document->HasParseError() || !document->IsObject())
        return false;
    m_document = std::move(document);
    m_bytes = std::move(bytes);
    return true;
}

int AreaListFile::GetInt(const char* name) const {
    const rapidjson::Value* value = m_document && name ? memberOf(*m_document, name) : nullptr;
    return value && value->IsInt() ? value->GetInt() : 0;
}

const char* AreaListFile::GetAreaName() const {
    const rapidjson::Value* value = m_document ? memberOf(*m_document, "area_name") : nullptr;
    return value && value->IsString() ? value->GetString() : "";
}

const rapidjson::Value* AreaListFile::GetDataArray() const {
    const rapidjson::Value* value = m_document ? memberOf(*m_document, "data") : nullptr;
    return value && value->IsArray() ? value : nullptr;
}

void AreaListFile::Release() {
    m_document.reset();
    m_bytes.reset();
}
