/*
 * Issues temporary storage keys tied to a login session, finds them again for the object store and
 * decides which object names their owner may write. Issue stores a set under its session; find
 * returns it only while that session's row exists and has not expired; inScope then works from the
 * user id alone.
 */
#include "tools/demo-server/DemoOssKeys.h"

#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoSessions.h"

#include <limits>
#include <utility>

namespace demo {
namespace {

// A session refreshes its keys before they end; the sets it holds besides are bounded.
constexpr int64_t kSetsPerSession = 4;
constexpr const char* kSharedFiles = "rest/dl/";

}  // namespace

bool DemoOssKeys::CreateTable(DemoDatabase& db) {
    return db.runScript(
        "CREATE TABLE IF NOT EXISTS oss_keys (key_id TEXT PRIMARY KEY, secret TEXT NOT NULL, token TEXT NOT NULL, "
        "session TEXT NOT NULL, user_id INTEGER NOT NULL, expires INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS oss_keys_session ON oss_keys (session, expires);");
}

std::optional<DemoOssKeys::Issued> DemoOssKeys::Issue(DemoDatabase& db, const std::string& session, int64_t userId,
                                                      int64_t now) {
    // The key id is the "STS." prefix and at most 24 characters of a token; secret and token are
    // separate new tokens.
    Issued issued{"STS." + DemoSessions::NewToken().substr(0, 24), DemoSessions::NewToken(),
                  DemoSessions::NewToken(), kSeconds};
    // Clearing and inserting share one transaction, and keys are handed out only if it succeeded,
    // so a caller never holds a set that was not stored.
    const bool stored = db.transaction([&] {
        // Drops expired sets of every session, then this session's sets beyond its three newest,
        // so the insert below brings it to four at most. SQLite takes OFFSET only after a LIMIT,
        // and -1 means no limit.
        return db.run("DELETE FROM oss_keys WHERE expires <= ? OR key_id IN (SELECT key_id FROM oss_keys WHERE "
                      "session = ? ORDER BY expires DESC LIMIT -1 OFFSET ?)",
                      {now, session, kSetsPerSession - 1}) &&
               db.run("INSERT INTO oss_keys(key_id, secret, token, session, user_id, expires) VALUES(?, ?, ?, ?, ?, ?)",
                      {issued.keyId, issued.secret, issued.token, session, userId, now + kSeconds});
    });
    return stored ? std::optional<Issued>(std::move(issued)) : std::nullopt;
}

// Keys of an ended session are void: a sign-out or a changed password takes them too.
std::optional<ObjectStoreKeys::Key> DemoOssKeys::find(const std::string& keyId) {
    // Only the session's end is tested here; the key's own end goes back to the caller in Key.
    DbRows rows = db_.select(
        "SELECT k.secret, k.token, k.user_id, k.expires FROM oss_keys k JOIN sessions s ON s.token = k.session "
        "AND s.user_id = k.user_id WHERE k.key_id = ? AND s.expires > ?",
        {keyId, now_()});
    if (rows.empty())
        return std::nullopt;
    return Key{std::move(rows[0][0]), std::move(rows[0][1]), DemoDatabase::toInt(rows[0][2]),
               DemoDatabase::toInt(rows[0][3])};
}

// A user's picture is "zo-image/userlogo/<id>_99.jpg": the own one, or a zone's the user runs (a class as its
// head teacher, a space as its owner, a school as its administrator).
bool DemoOssKeys::inScope(int64_t owner, const std::string& bucket, const std::string& key) {
    if (bucket == "file-im" || bucket == "file-video")
        return key.rfind(kSharedFiles, 0) == 0 && key.size() > std::string(kSharedFiles).size();
    static const std::string kLogo = "userlogo/";
    static const std::string kLogoEnd = "_99.jpg";
    // The length test comes before compare, whose start would otherwise wrap below zero, and it
    // demands at least one character for the id. "userlogo/42_99.jpg" has 18 characters, 9 before
    // and 7 after the id, which leaves "42".
    if (bucket != "zo-image" || key.rfind(kLogo, 0) != 0 || key.size() <= kLogo.size() + kLogoEnd.size() ||
        key.compare(key.size() - kLogoEnd.size(), kLogoEnd.size(), kLogoEnd) != 0)
        return false;
    const std::optional<int64_t> id =
        BoundedNumber(key.substr(kLogo.size(), key.size() - kLogo.size() - kLogoEnd.size()), 1,
                      std::numeric_limits<int64_t>::max());
    if (!id)
        return false;
    if (*id == owner)
        return true;
    // The picture's id may match a class, a space or a school; one match in the union is enough.
    return !db_.selectOne("SELECT 1 WHERE ?2 IN (SELECT class_id FROM teaching WHERE teacher_id = ?1 AND master = 1 "
                          "UNION SELECT id FROM spaces WHERE owner_id = ?1 UNION SELECT school_id FROM users WHERE "
                          "id = ?1 AND school_admin = 1)",
                          {owner, *id}, "")
                .empty();
}

}  // namespace demo
