#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// What one page of an export must still learn before it is written: the names of its authors, schools
// and classes, the playable addresses of its videos and the files to download.
class CCampaignExportResolver {
public:
    enum NameKind { kUser = 0, kGroup = 1 };
    static constexpr size_t kBatchSize = 100;

    void clear();

    void AddUser(int userId);
    void AddZone(int zoneId);
    // Up to 100 ids joined by "_", which leave the set; empty when none is left.
    std::string NextUserBatch();
    std::string NextZoneBatch();
    void AddName(int id, NameKind kind, const std::string& name);
    // The cached name, or "#U<id>" / "#G<id>" when it is not known.
    std::string NameOf(int id, NameKind kind) const;

    void AddVideo(const std::string& reference);
    // The video whose address is asked next, null when all are checked.
    const std::string* CurrentVideo() const;
    void SetCurrentVideoAddress(const std::string& address);
    std::string VideoAddressOf(const std::string& reference) const;

    // A reference the check turns down (its copy is on the disk already) is not downloaded. Kept by clear.
    void SetDownloadCheck(std::function<bool(const std::string&)> needed) { m_needed = std::move(needed); }
    // Each reference once; false when it is empty, known already or turned down.
    bool AddDownload(const std::string& reference);
    // The next reference to start while started < total, counting it as started; null at the end.
    const std::string* NextDownload();
    void CountDone() { ++m_done; }
    int total() const { return static_cast<int>(m_downloads.size()); }
    int started() const { return m_started; }
    int done() const { return m_done; }

private:
    static std::string NextBatch(std::set<int>* ids);

    std::set<int> m_users;
    std::set<int> m_zones;
    std::map<std::pair<int, int>, std::string> m_names;
    std::vector<std::pair<std::string, std::string>> m_videos;
    size_t m_checkedVideos = 0;
    std::vector<std::string> m_downloads;
    std::unordered_set<std::string> m_downloadSet;
    int m_started = 0;
    int m_done = 0;
    std::function<bool(const std::string&)> m_needed;
};
