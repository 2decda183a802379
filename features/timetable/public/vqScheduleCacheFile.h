#pragma once

#include <string>

class vqJson;

// The one writer of the timetable cache "schedule.json" in the user's share folder, which both timetable
// designs share. Every change loads the file as it is now, changes only the caller's member and writes the
// whole file through a temporary file and a rename, so that what another screen cached since is kept. A
// file that cannot be read as an object is moved aside as "schedule.json.bad" and a new one is started.
// UI thread only.
class vqScheduleCacheFile {
public:
    static constexpr const char* kFileName = "schedule.json";
    static constexpr const char* kCurrentKey = "CurSchedule";
    // A larger file is taken as damaged: the cache holds a few timetables.
    static constexpr long long kMaxFileBytes = 8LL << 20;

    // The signed-in user's cache; an empty path (nobody signed in) reads nothing and writes nothing.
    vqScheduleCacheFile();
    explicit vqScheduleCacheFile(std::string path);

    const std::string& Path() const { return m_path; }
    // The file's document, or an empty object (a damaged file moved aside first).
    bool Load(vqJson* out) const;
    // Stores the reply, without its "result" and "msg", under "%d_%d" of the class and the user.
    bool StoreReply(int classId, int userId, const vqJson& reply) const;
    // Stores a member of the caller's own, replacing what the file held under that key.
    bool StoreMember(const std::string& key, const vqJson& value) const;
    // The timetable chosen last; -1 when none is recorded or the value is not a usable index.
    int ReadCurrentIndex() const;
    bool WriteCurrentIndex(int index) const;

    static std::string ReplyKey(int classId, int userId);

private:
    bool Save(vqJson& document) const;
    std::string m_path;
};
