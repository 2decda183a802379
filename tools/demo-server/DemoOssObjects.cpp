#include "tools/demo-server/DemoOssObjects.h"

#include <utility>

namespace demo {

bool DemoOssObjects::createTable() {
    return db_.runScript(
        "CREATE TABLE IF NOT EXISTS oss_objects (bucket TEXT NOT NULL, object_key TEXT NOT NULL, "
        "size INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (bucket, object_key));");
}

std::optional<std::string> DemoOssObjects::load(const std::string& bucket, const std::string& key) {
    DbRows rows =
        db_.select("SELECT data FROM oss_objects WHERE bucket = ? AND object_key = ?", {bucket, key});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows[0][0]);
}

bool DemoOssObjects::save(const std::string& bucket, const std::string& key, const std::string& bytes) {
    return db_.run("INSERT OR REPLACE INTO oss_objects(bucket, object_key, size, data) VALUES(?, ?, ?, ?)",
                   {bucket, key, static_cast<int64_t>(bytes.size()), bytes});
}

int64_t DemoOssObjects::bytesBesides(const std::string& bucket, const std::string& key) {
    return DemoDatabase::toInt(
        db_.selectOne("SELECT COALESCE(SUM(size), 0) FROM oss_objects WHERE bucket <> ? OR object_key <> ?",
                      {bucket, key}));
}

}  // namespace demo
