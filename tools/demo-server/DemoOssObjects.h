#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/oss/ObjectStoreService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

// The demo object store's objects, kept in the demo's database so that they outlive a restart.
class DemoOssObjects : public ObjectStoreObjects {
public:
    explicit DemoOssObjects(DemoDatabase& db) : db_(db) {}

    // A database built by an earlier demo may lack the table.
    bool createTable();
    std::optional<std::string> load(const std::string& bucket, const std::string& key) override;
    bool save(const std::string& bucket, const std::string& key, const std::string& bytes, int64_t owner) override;
    int64_t bytesBesides(const std::string& bucket, const std::string& key, std::optional<int64_t> owner) override;
    std::optional<int64_t> ownerOf(const std::string& bucket, const std::string& key) override;

private:
    DemoDatabase& db_;
};

}  // namespace demo
