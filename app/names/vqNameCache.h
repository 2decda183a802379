#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class vqJson;

// The rows of the user database that name users and groups, kept in memory so that a list cell can ask
// every frame. A row is read again after a few seconds, so that rows written by others show up; rows
// stored through the cache are read again at once.
class vqNameCache {
public:
    static constexpr int64_t kRereadSeconds = 5;

    struct Row {
        bool found = false;
        std::string name;
        int64_t lastUpdate = 0;
        int64_t updateTime = 0;
        int64_t readAt = 0;
    };

    explicit vqNameCache(std::function<int64_t()> now) : m_now(std::move(now)) {}

    const Row& Lookup(int id, bool isGroup);
    // Stores a user or group object of the server in the database; true when it was stored.
    bool Store(vqJson* record, bool isGroup);
    // The row is read again at its next lookup.
    void Forget(int id, bool isGroup) { m_rows.erase(KeyOf(id, isGroup)); }

private:
    static uint64_t KeyOf(int id, bool isGroup) {
        return (static_cast<uint64_t>(isGroup) << 32) | static_cast<uint32_t>(id);
    }

    std::function<int64_t()> m_now;
    std::unordered_map<uint64_t, Row> m_rows;
};
