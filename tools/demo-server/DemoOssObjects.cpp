/*
 * Keeps each stored object as one database row under its bucket and key, with its size and owner
 * beside the bytes. createTable must succeed before the other methods, which rely on the owner
 * column. The size column lets totals be summed without measuring the data.
 */
#include "tools/demo-server/DemoOssObjects.h"

#include <utility>

namespace demo {

bool DemoOssObjects::createTable() {
    if (!db_.runScript("CREATE TABLE IF NOT EXISTS oss_objects (bucket TEXT NOT NULL, object_key TEXT NOT NULL, "
                       "size INTEGER NOT NULL, data BLOB NOT NULL, owner INTEGER NOT NULL DEFAULT 0, "
                       "PRIMARY KEY (bucket, object_key));"))
        return false;
    // A table of an earlier demo has no owners: its objects are nobody's.
    if (db_.select("SELECT 1 FROM pragma_table_info('oss_objects') WHERE name = 'owner'").empty() &&
        !db_.runScript("ALTER TABLE oss_objects ADD COLUMN owner INTEGER NOT NULL DEFAULT 0;"))
        return false;
    // The index names the owner column, so it has to follow the ALTER TABLE that may add it.
    return db_.runScript("CREATE INDEX IF NOT EXISTS oss_objects_owner ON oss_objects (owner);");
}

std::optional<std::string> DemoOssObjects::load(const std::string& bucket, const std::string& key) {
    DbRows rows =
        db_.select("SELECT data FROM oss_objects WHERE bucket = ? AND object_key = ?", {bucket, key});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows[0][0]);
}

// Saving under an existing bucket and key replaces the whole row, so the owner changes along with
// the bytes.
bool DemoOssObjects::save(const std::string& bucket, const std::string& key, const std::string& bytes,
                          int64_t owner) {
    return db_.run("INSERT OR REPLACE INTO oss_objects(bucket, object_key, size, data, owner) VALUES(?, ?, ?, ?, ?)",
                   {bucket, key, static_cast<int64_t>(bytes.size()), bytes, owner});
}

// Sums the sizes of one owner's objects, or of all without an owner, leaving out the named object
// because a save would replace it. With objects of 50 and 30 bytes, asking about the second gives
// 50. SUM over no rows is NULL, which COALESCE turns into 0.
int64_t DemoOssObjects::bytesBesides(const std::string& bucket, const std::string& key,
                                     std::optional<int64_t> owner) {
    if (!owner)
        return DemoDatabase::toInt(
            db_.selectOne("SELECT COALESCE(SUM(size), 0) FROM oss_objects WHERE bucket <> ? OR object_key <> ?",
                          {bucket, key}));
    return DemoDatabase::toInt(db_.selectOne(
        "SELECT COALESCE(SUM(size), 0) FROM oss_objects WHERE owner = ? AND (bucket <> ? OR object_key <> ?)",
        {*owner, bucket, key}));
}

// No value means no such object, while 0 is an object that belongs to nobody.
std::optional<int64_t> DemoOssObjects::ownerOf(const std::string& bucket, const std::string& key) {
    DbRows rows = db_.select("SELECT owner FROM oss_objects WHERE bucket = ? AND object_key = ?", {bucket, key});
    if (rows.empty())
        return std::nullopt;
    return DemoDatabase::toInt(rows[0][0]);
}

}  // namespace demo
