#include "ui/common/AreaListFile.h"

#include "base/vqFileSystem.h"

#include <cstdint>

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
    if (!m_document || !name)
        return 0;
    const auto member = m_document->FindMember(name);
    if (member == m_document->MemberEnd() || !member->value.IsInt())
        return 0;
    return member->value.GetInt();
}

const char* AreaListFile::GetAreaName() const {
    if (!m_document)
        return "";
    const auto member = m_document->FindMember("area_name");
    if (member == m_document->MemberEnd() || !member->value.IsString())
        return "";
    return member->value.GetString();
}

const rapidjson::Value* AreaListFile::GetDataArray() const {
    if (!m_document)
        return nullptr;
    const auto member = m_document->FindMember("data");
    if (member == m_document->MemberEnd() || !member->value.IsArray())
        return nullptr;
    return &member->value;
}

void AreaListFile::Release() {
    m_document.reset();
    m_bytes.reset();
}
