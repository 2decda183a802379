#include "app/names/vqNameCache.h"

#include "app/public/vqUserDatabaseServices.h"
#include "base/vqJson.h"

const vqNameCache::Row& vqNameCache::Lookup(int id, bool isGroup) {
    const int64_t now = m_now();
    auto [it, added] = m_rows.try_emplace(KeyOf(id, isGroup));
    Row& row = it->second;
    if (added || now - row.readAt >= kRereadSeconds || now < row.readAt) {
        row = Row();
        row.found =
            GetUserDatabaseServices().GetName(id, isGroup, &row.name, &row.lastUpdate, &row.updateTime);
        row.readAt = now;
    }
    return row;
}

bool vqNameCache::Store(vqJson* record, bool isGroup) {
    vqUserDatabaseServices& database = GetUserDatabaseServices();
    const bool stored = isGroup ? database.AddGroup(record) : database.AddUser(record);
    m_rows.erase(KeyOf(record->getInt(isGroup ? "zone_id" : "uid", 0), isGroup));
    return stored;
}
