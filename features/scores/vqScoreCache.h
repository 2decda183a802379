#pragma once

#include "base/vqJson.h"

#include <cstddef>
#include <memory>
#include <string>

// The score cache document of one user, "scorequery.json" of that user's share folder: the last shown
// target ("active"), one exam filter per target ("pages") and the band settings of the open statistics
// ("piechart", never written to disk). It remembers its own file, so it is only ever saved there.
class vqScoreCache {
public:
    static constexpr const char* kFileName = "scorequery.json";
    static constexpr int64_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxPages = 500;

    // Reads the file; a missing, oversized, too deeply nested or broken file gives an empty document. An
    // empty path keeps the document in memory only.
    explicit vqScoreCache(std::string path);
    vqScoreCache(const vqScoreCache&) = delete;
    vqScoreCache& operator=(const vqScoreCache&) = delete;

    vqJson* document() { return &m_document; }
    const std::string& path() const { return m_path; }
    // Empties "piechart", then writes the file atomically, readable by its user only.
    bool Save();
    // Drops the cache's hold on every band settings entry; a screen still holding one keeps it.
    void ClearPieChart();

private:
    void Load();
    void DropOldestPages();

    std::string m_path;
    vqJson m_document;
};

// The signed-in session's score cache, made on first use and saved when the session ends; the screens
// that hold a filter or band settings of it share it, so it outlives an ended session while they last.
class vqScoreCacheAttachment {
public:
    vqScoreCacheAttachment() = default;
    ~vqScoreCacheAttachment();
    vqScoreCacheAttachment(const vqScoreCacheAttachment&) = delete;
    vqScoreCacheAttachment& operator=(const vqScoreCacheAttachment&) = delete;

    std::shared_ptr<vqScoreCache> Get();

private:
    std::shared_ptr<vqScoreCache> m_cache;
};
