#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class vqJson;

namespace vqLiveVideoV2 {

// The shared draft file "livedraft.dat": {"ver":1,"list":[draft, ...]}, newest save first. Both designs
// read and write it, each knowing only part of a draft's members, so every entry read is remembered and
// what a save does not write of it is written back unchanged. UI thread only.
class vqLiveDraftFile {
public:
    static constexpr int kVersion = 1;
    // Larger files are not read.
    static constexpr long long kMaxBytes = 4LL * 1024 * 1024;
    static constexpr const char* kFileName = "livedraft.dat";

    explicit vqLiveDraftFile(std::string path) : m_path(std::move(path)) {}
    // The path in the logged-in user's share folder; empty without one.
    static std::string DefaultPath();

    // The draft objects of the file, owned by the caller; none when the file is missing, of another
    // version (then otherVersion is set), larger than the limit or not JSON (such a file is kept beside as
    // "<name>.bad").
    std::vector<std::unique_ptr<vqJson>> load(bool* otherVersion = nullptr);
    // Writes the drafts in the given order over the file, each merged over what was read for its "id";
    // false when the file could not be written.
    bool save(const std::vector<const vqJson*>& drafts);
    const std::string& path() const { return m_path; }

private:
    void keepBroken() const;

    std::string m_path;
    // The text of every entry read, by its "id".
    std::map<std::string, std::string> m_read;
};

// Whose "type" codes a draft holds, the member "design" (1 the first design: 0 course, 1 meeting; 2 the
// second: 1 course, 2 meeting, 4 series). A draft without it is judged by its members: "app_id" without
// "end_t" is the first design's.
inline constexpr const char* kLiveDraftDesignKey = "design";
int LiveDraftDesign(vqJson* draft);

// The JSON object text `into` with every member of the object text `from` that it lacks; objects found in
// both, and arrays of objects of the same length, are merged member by member. `into` when either is not
// an object.
std::string MergeMissingMembers(const std::string& into, const std::string& from);

}  // namespace vqLiveVideoV2
