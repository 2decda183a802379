#include "features/live/vqLiveDraftFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/live/vqLiveJsonReads.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

namespace vqLiveVideoV2 {
namespace {

// Merging stops this deep; deeper members are kept as the save wrote them.
constexpr int kMaxMergeDepth = 32;

using Allocator = rapidjson::Document::AllocatorType;

void Merge(rapidjson::Value& into, const rapidjson::Value& from, Allocator& allocator, int depth);

void MergeArrays(rapidjson::Value& into, const rapidjson::Value& from, Allocator& allocator, int depth) {
    if (into.Size() != from.Size())
        return;
    for (rapidjson::SizeType i = 0; i < into.Size(); ++i) {
        if (into[i].IsObject() && from[i].IsObject())
            Merge(into[i], from[i], allocator, depth);
    }
}

void Merge(rapidjson::Value& into, const rapidjson::Value& from, Allocator& allocator, int depth) {
    if (depth > kMaxMergeDepth)
        return;
    for (auto member = from.MemberBegin(); member != from.MemberEnd(); ++member) {
        auto mine = into.FindMember(member->name);
        if (mine == into.MemberEnd()) {
            into.AddMember(rapidjson::Value(member->name, allocator),
                           rapidjson::Value(member->value, allocator), allocator);
        } else if (mine->value.IsObject() && member->value.IsObject()) {
            Merge(mine->value, member->value, allocator, depth + 1);
        } else if (mine->value.IsArray() && member->value.IsArray()) {
            MergeArrays(mine->value, member->value, allocator, depth + 1);
        }
    }
}

}  // namespace

std::string MergeMissingMembers(const std::string& into, const std::string& from) {
    rapidjson::Document mine;
    rapidjson::Document theirs;
    if (mine.Parse(into.c_str()).HasParseError() || !mine.IsObject() ||
        theirs.Parse(from.c_str()).HasParseError() || !theirs.IsObject())
        return into;
    Merge(mine, theirs, mine.GetAllocator(), 0);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    mine.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string vqLiveDraftFile::DefaultPath() {
    const std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return "";
    return folder + (folder.back() == '/' ? "" : "/") + kFileName;
}

void vqLiveDraftFile::keepBroken() const {
    const std::string broken = m_path + ".bad";
    vq_rename(m_path.c_str(), broken.c_str());
}

std::vector<std::unique_ptr<vqJson>> vqLiveDraftFile::load(bool* otherVersion) {
    std::vector<std::unique_ptr<vqJson>> drafts;
    if (otherVersion)
        *otherVersion = false;
    m_read.clear();
    if (m_path.empty() || !vq_file_exists(m_path.c_str()))
        return drafts;
    if (vq_file_size(m_path.c_str()) > kMaxBytes) {
        keepBroken();
        return drafts;
    }
    int64_t size = 0;
    char* data = vq_read_file(m_path.c_str(), &size, 0, 1, 0, kMaxBytes);
    vqJson file;
    const bool parsed = data && file.parse(data);
    std::free(data);
    if (!parsed) {
        keepBroken();
        return drafts;
    }
    if (file.getInt("ver", 0) != kVersion) {
        if (otherVersion)
            *otherVersion = true;
        return drafts;
    }
    for (vqJson* entry : LiveObjects(&file, "list")) {
        entry->toString(&m_read[LiveString(entry, "id")]);
        drafts.emplace_back(entry->clone());
    }
    return drafts;
}

bool vqLiveDraftFile::save(const std::vector<const vqJson*>& drafts) {
    if (m_path.empty())
        return false;
    // Without drafts the file holds only its version.
    std::string text = "{\"ver\":" + std::to_string(kVersion) + (drafts.empty() ? "" : ",\"list\":[");
    bool first = true;
    for (const vqJson* draft : drafts) {
        std::string entry;
        draft->toString(&entry);
        auto read = m_read.find(LiveString(const_cast<vqJson*>(draft), "id"));
        if (read != m_read.end())
            entry = MergeMissingMembers(entry, read->second);
        text += (first ? "" : ",") + entry;
        first = false;
    }
    text += drafts.empty() ? "}" : "]}";
    vq_make_parent_dirs(m_path.c_str());
    return vq_write_private_file(m_path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace vqLiveVideoV2
