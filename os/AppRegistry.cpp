#include "os/AppRegistry.h"

#include "os/AtomicFile.h"
#include "os/UserFolders.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <iterator>

namespace os {
namespace {

constexpr std::uintmax_t kMaxFileSize = 1 << 20;
constexpr const char* kPrograms = "programs";

enum class Loaded { Missing, Parsed, Damaged };

Loaded load(const std::filesystem::path& file, rapidjson::Document* document) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed) {
        return std::filesystem::exists(file, failed) ? Loaded::Damaged : Loaded::Missing;
    }
    if (size > kMaxFileSize) {
        return Loaded::Damaged;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return Loaded::Damaged;
    }
    document->Parse(text.c_str(), text.size());
    if (document->HasParseError() || !document->IsObject()) {
        return Loaded::Damaged;
    }
    if (document->HasMember(kPrograms) && !(*document)[kPrograms].IsObject()) {
        return Loaded::Damaged;
    }
    return Loaded::Parsed;
}

bool sameName(const rapidjson::Value& key, std::string_view name) {
    if (key.GetStringLength() != name.size()) {
        return false;
    }
    const char* text = key.GetString();
    for (size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(name[i])) {
            return false;
        }
    }
    return true;
}

rapidjson::Value* findMember(rapidjson::Value& object, std::string_view name) {
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
        auto& member = object.MemberBegin()[i];
        if (sameName(member.name, name)) {
            return &member.value;
        }
    }
    return nullptr;
}

rapidjson::Value makeString(std::string_view text, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

}  // namespace

std::filesystem::path AppRegistry::defaultFile() {
    return UserFolders::configRoot() / "registry.json";
}

AppRegistry::AppRegistry(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::string> AppRegistry::value(std::string_view program, std::string_view name) const {
    rapidjson::Document document;
    if (load(file_, &document) != Loaded::Parsed || !document.HasMember(kPrograms)) {
        return std::nullopt;
    }
    rapidjson::Value* entry = findMember(document[kPrograms], program);
    if (entry == nullptr || !entry->IsObject()) {
        return std::nullopt;
    }
    rapidjson::Value* found = findMember(*entry, name);
    if (found == nullptr) {
        return std::nullopt;
    }
    if (found->IsString()) {
        return std::string(found->GetString(), found->GetStringLength());
    }
    if (found->IsInt64()) {
        return std::to_string(found->GetInt64());
    }
    if (found->IsUint64()) {
        return std::to_string(found->GetUint64());
    }
    return std::nullopt;
}

bool AppRegistry::setValue(std::string_view program, std::string_view name, std::string_view text,
                           std::string* error) {
    rapidjson::Document document;
    switch (load(file_, &document)) {
        case Loaded::Damaged:
            *error = file_.string() + ": damaged, not changed";
            return false;
        case Loaded::Missing:
            document.SetObject();
            break;
        case Loaded::Parsed:
            break;
    }
    auto& allocator = document.GetAllocator();
    if (!document.HasMember(kPrograms)) {
        document.AddMember(rapidjson::StringRef(kPrograms), rapidjson::Value(rapidjson::kObjectType),
                           allocator);
    }
    rapidjson::Value& programs = document[kPrograms];
    rapidjson::Value* entry = findMember(programs, program);
    if (entry == nullptr) {
        programs.AddMember(makeString(program, allocator), rapidjson::Value(rapidjson::kObjectType),
                           allocator);
        entry = &programs.MemberBegin()[programs.MemberCount() - 1].value;
    } else if (!entry->IsObject()) {
        *error = file_.string() + ": entry of " + std::string(program) + " damaged, not changed";
        return false;
    }
    if (rapidjson::Value* existing = findMember(*entry, name)) {
        *existing = makeString(text, allocator);
    } else {
        entry->AddMember(makeString(name, allocator), makeString(text, allocator), allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    if (!UserFolders::create(file_.parent_path(), error)) {
        return false;
    }
    return AtomicFile::write(file_, std::string_view(buffer.GetString(), buffer.GetSize()), 0600,
                             AtomicFile::Replace::Always, error) == AtomicFile::Result::Written;
}

}  // namespace os
