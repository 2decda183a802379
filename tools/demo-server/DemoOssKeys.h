#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/oss/ObjectStoreService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

// The storage keys the platform hands to a session: each set lives for kSeconds and no longer than its
// session, and writes only what its user may: the user's own picture, the pictures of the zones the user
// runs, and uploads to the shared files (where the store keeps each object to its first writer).
class DemoOssKeys : public ObjectStoreKeys {
public:
    static constexpr int64_t kSeconds = 3600;

    struct Issued {
        std::string keyId;
        std::string secret;
        std::string token;
        int64_t seconds = 0;
    };

    DemoOssKeys(DemoDatabase& db, ObjectStoreService::Clock now) : db_(db), now_(std::move(now)) {}

    // A database built by an earlier demo may lack the table.
    static bool CreateTable(DemoDatabase& db);
    // New keys for the session's user from now; a session keeps its few newest sets.
    static std::optional<Issued> Issue(DemoDatabase& db, const std::string& session, int64_t userId, int64_t now);

    std::optional<Key> find(const std::string& keyId) override;
    bool inScope(int64_t owner, const std::string& bucket, const std::string& key) override;

private:
    DemoDatabase& db_;
    ObjectStoreService::Clock now_;
};

}  // namespace demo
