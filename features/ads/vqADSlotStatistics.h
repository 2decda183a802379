#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AD {

// How often each provider entry of each zone was shown and clicked today, kept in a small file of the
// signed-in user so that a provider shown often today can move behind the others. Nothing without a user.
class vqADSlotStatistics {
public:
    static constexpr const char* kFileName = "adstatistics.json";
    // Outside data: a file or a day with more records is read, and counted, only this far.
    static constexpr size_t kMaxRecords = 4096;
    // Counts wait this long after a save before they are written again.
    static constexpr int64_t kSaveInterval = 3;

    vqADSlotStatistics() = default;
    vqADSlotStatistics(const vqADSlotStatistics&) = delete;
    vqADSlotStatistics& operator=(const vqADSlotStatistics&) = delete;
    // Pending counts are written.
    ~vqADSlotStatistics();

    // The file in the user's cache folder; empty without a signed-in user.
    const std::string& getFilePath();
    // Reads today's records of the file; false when it holds none that could be read.
    bool load();
    // Writes the records under today's date when some are pending; true when written. A failed write leaves
    // them pending.
    bool save();
    // From the ad system's tick: saves pending counts unless the last save is under kSaveInterval old.
    void flushIfDue();
    // Today's counts of the entry (0 when it has none); false without a user.
    bool getCounts(unsigned zoneId, int providerId, int* shows, int* clicks);
    // Adds the counts above 0 to the entry's record.
    void add(unsigned zoneId, int providerId, int shows, int clicks);
    // "%d_%d_%d" of the local date: year, month 1 to 12, day.
    static std::string todayKey();

private:
    struct Record {
        unsigned zoneId;
        int providerId;
        int shows;
        int clicks;
    };
    // The first use loads; a new day starts from nothing. False without a user.
    bool ready();
    Record* find(unsigned zoneId, int providerId);

    std::vector<Record> m_records;
    std::string m_filePath;
    std::string m_day;  // the date the records count
    bool m_loaded = false;
    bool m_dirty = false;
    int64_t m_lastSaveTime = 0;
};

}  // namespace AD
