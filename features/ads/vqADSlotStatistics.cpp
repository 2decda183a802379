/*
 * Counts today's shows and clicks per zone and provider and keeps them in a JSON file under a key
 * made of the local date. getCounts and add both pass through ready, which loads the file on first
 * use and starts afresh when the day changes. add only marks the records as changed; writing is
 * left to save, reached through flushIfDue or the destructor.
 */
#include "features/ads/vqADSlotStatistics.h"

#include "app/public/vqAppFolders.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace AD {
namespace {

// Counts stop at the largest int instead of wrapping.
void AddCount(int* count, int more) {
    // Comparing with the room that is left avoids the overflow itself: with 3 left, adding 5 gives
    // the largest int. This relies on counts never being negative.
    if (more > 0)
        *count = more > std::numeric_limits<int>::max() - *count ? std::numeric_limits<int>::max() : *count + more;
}

int CountOf(vqJson* entry, const char* key) {
    const int value = entry->getInt(key, 0);
    return value > 0 ? value : 0;
}

}  // namespace

vqADSlotStatistics::~vqADSlotStatistics() {
    save();
}

std::string vqADSlotStatistics::todayKey() {
    const time_t now = static_cast<time_t>(vq_now());
    tm local{};
    localtime_r(&now, &local);
    char key[32];
    // Months count from 0 in tm, so a tm_mon of 2 is written as 3, without leading zeros.
    std::snprintf(key, sizeof key, "%d_%d_%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return key;
}

const std::string& vqADSlotStatistics::getFilePath() {
    // An empty path is not kept as an answer: the folder is asked for again on the next call.
    if (m_filePath.empty()) {
        const std::string folder = vqApp::GetUserShareDir();
        if (!folder.empty())
            m_filePath = folder + kFileName;
    }
    return m_filePath;
}

bool vqADSlotStatistics::load() {
    m_records.clear();
    m_dirty = false;
    m_day = todayKey();
    vqJson file;
    if (getFilePath().empty() || !file.loadFromFile(m_filePath.c_str()))
        return false;
    std::vector<vqJsonNode*>* entries = file.getArray(m_day.c_str());
    for (size_t i = 0; entries && i < entries->size() && m_records.size() < kMaxRecords; ++i) {
        vqJsonNode* node = (*entries)[i];
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        vqJson* entry = node->value.object;
        // The zone id is unsigned and may exceed an int, so it is read and written as 64 bits.
        m_records.push_back({static_cast<unsigned>(entry->getInt64("slotid", 0)), entry->getInt("providerid", 0),
                             CountOf(entry, "showcount"), CountOf(entry, "clickcount")});
    }
    return !m_records.empty();
}

bool vqADSlotStatistics::save() {
    if (!m_dirty || getFilePath().empty())
        return false;
    // The file is built anew with one day in it, so the first save of a day drops the earlier
    // days.
    vqJson file;
    file.setEmptyArray(m_day.c_str());
    for (const Record& record : m_records) {
        auto* entry = new vqJson();
        entry->setInt64("slotid", record.zoneId);
        entry->setInt("providerid", record.providerId);
        entry->setInt("showcount", record.shows);
        entry->setInt("clickcount", record.clicks);
        file.appendObjectToArray(m_day.c_str(), entry, true);
    }
    // After a failed write the records stay marked as changed, so a later call tries again.
    if (!file.saveToFile(m_filePath.c_str()))
        return false;
    m_dirty = false;
    return true;
}

void vqADSlotStatistics::flushIfDue() {
    if (!m_dirty)
        return;
    const int64_t now = vq_now();
    if (m_lastSaveTime != 0 && now - m_lastSaveTime < kSaveInterval)
        return;
    // The time is noted before the write, so a failing write also waits out the interval. The
    // first flush has no earlier time and goes at once.
    m_lastSaveTime = now;
    save();
}

bool vqADSlotStatistics::ready() {
    if (!m_loaded) {
        if (getFilePath().empty())
            return false;
        m_loaded = true;
        load();
    } else if (m_day != todayKey()) {
        // Yesterday's counts say nothing about today's order.
        m_records.clear();
        m_dirty = false;
        m_day = todayKey();
    }
    return true;
}

// The pointer is good only until m_records next grows or is cleared.
vqADSlotStatistics::Record* vqADSlotStatistics::find(unsigned zoneId, int providerId) {
    for (Record& record : m_records) {
        if (record.zoneId == zoneId && record.providerId == providerId)
            return &record;
    }
    return nullptr;
}

bool vqADSlotStatistics::getCounts(unsigned zoneId, int providerId, int* shows, int* clicks) {
    if (!ready())
        return false;
    const Record* record = find(zoneId, providerId);
    *shows = record ? record->shows : 0;
    *clicks = record ? record->clicks : 0;
    return true;
}

void vqADSlotStatistics::add(unsigned zoneId, int providerId, int shows, int clicks) {
    if (!ready())
        return;
    if (Record* record = find(zoneId, providerId)) {
        AddCount(&record->shows, shows);
        AddCount(&record->clicks, clicks);
    } else if (m_records.size() < kMaxRecords) {
        m_records.push_back({zoneId, providerId, shows > 0 ? shows : 0, clicks > 0 ? clicks : 0});
    } else {
        // With the list full, a new pair is not counted, while pairs already listed go on
        // counting.
        return;
    }
    m_dirty = true;
}

}  // namespace AD
