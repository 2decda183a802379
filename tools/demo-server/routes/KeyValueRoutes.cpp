// The key-value store: values kept by app id and key for whoever holds the deployment's sign. The sign is in
// every client, so writes are checked by who writes: the platform's keys (the seeded ones and the lists every
// user's pickers show) take a write only from its administrators, a key naming a user only from that user, a
// channel's home page only from the channel's manager, a student's answer keypad only from the teachers of
// the student's class, the demo showcase's document only from holders of the showcase's app over the whole
// platform, and any other key belongs to its first writer; writing the value a key already holds is harmless
// and allowed. A few keys hold one value per user (the phone-number shield): each signed-in user reads and
// writes only their own, and a reader without a session reads none.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace demo {
namespace {

// The platform's administrators (the editors of the shared lists) hold the lobby app over the whole platform.
constexpr int kAdministratorApp = 11;
// The demo showcase's page is edited by whoever holds its app over the whole platform.
constexpr int kShowcaseApp = 1132;
constexpr const char* kShowcaseKey = "Demo_DemoList";

bool isSharedList(const std::string& key) {
    return key == "BGMusic_List" || key == "SysImg_List";
}

// The user a key is kept for ("LobbyLogo_<user>_<index>"), else 0.
int64_t userNamedBy(const std::string& key) {
    static const std::string kLobbyLogo = "LobbyLogo_";
    if (key.rfind(kLobbyLogo, 0) != 0)
        return 0;
    const size_t end = key.find('_', kLobbyLogo.size());
    return BoundedNumber(key.substr(kLobbyLogo.size(), end - kLobbyLogo.size()), 1,
                         std::numeric_limits<int64_t>::max())
        .value_or(0);
}

// The news channel whose home page a key holds ("newshomepage_<channel>"), else 0.
int64_t channelNamedBy(const std::string& key) {
    static const std::string kHomePage = "newshomepage_";
    if (key.rfind(kHomePage, 0) != 0)
        return 0;
    return BoundedNumber(key.substr(kHomePage.size()), 1, std::numeric_limits<int64_t>::max()).value_or(0);
}

struct Slot {
    int64_t appId = 0;
    std::string key;
};

// The student whose answer keypad a key of the teaching tools holds ("UKEYPADID<user>"), else 0.
int64_t keypadStudentNamedBy(const Slot& slot) {
    static const std::string kKeypad = "UKEYPADID";
    if (slot.appId != 1171 || slot.key.rfind(kKeypad, 0) != 0)
        return 0;
    return BoundedNumber(slot.key.substr(kKeypad.size()), 1, std::numeric_limits<int64_t>::max()).value_or(0);
}

// Keys whose value each user keeps for themselves.
bool isPerUser(const Slot& slot) {
    return slot.appId == 1011 && slot.key == "my-shield-value";
}

// The longest value a user keeps under such a key.
constexpr size_t kMostPerUserValueBytes = 64;

// Null when the request names its slot and carries the right sign; else the refusal.
std::unique_ptr<DemoReply> checkSlot(const DemoRequest& request, DemoContext& context, Slot* slot) {
    const std::string appId = request.param("app_id");
    char* end = nullptr;
    slot->appId = std::strtoll(appId.c_str(), &end, 10);
    if (appId.empty() || *end != '\0' || slot->appId <= 0)
        return std::make_unique<DemoReply>(ErrorReply(kResultBadRequest, "app_id is not a number."));
    slot->key = request.param("key");
    if (slot->key.empty())
        return std::make_unique<DemoReply>(ErrorReply(kResultBadRequest, "key is missing."));
    if (request.param("sign") != context.db.selectOne("SELECT value FROM meta WHERE key = 'kv_sign'", {}))
        return std::make_unique<DemoReply>(ErrorReply(kResultBadSign, "The sign does not match."));
    return nullptr;
}

DemoReply getValue(const DemoRequest& request, DemoContext& context) {
    Slot slot;
    if (auto refused = checkSlot(request, context, &slot))
        return *refused;
    vqJson body;
    body.setStdString("Id", slot.key);
    if (isPerUser(slot)) {
        const int64_t reader = context.sessions.userOf(request.cookie("sc1"));
        body.setStdString("value", context.db.selectOne("SELECT value FROM kv_user_values WHERE app_id = ? AND "
                                                        "key = ? AND user_id = ?",
                                                        {slot.appId, slot.key, reader}));
        return JsonReply(body);
    }
    body.setStdString("value",
                      WithBaseUrl(context.db.selectOne("SELECT value FROM kv WHERE app_id = ? AND key = ?",
                                                       {slot.appId, slot.key}),
                                  context.baseUrl));
    return JsonReply(body);
}

// Without being an administrator: a key of the user's own, the home page of the channel the user manages, or
// a new one that is not the platform's.
bool mayWrite(DemoContext& context, const Slot& slot, const DbRows& held) {
    if (slot.appId == kShowcaseApp && slot.key == kShowcaseKey)
        return HasPlatformWidePower(context, kShowcaseApp);
    if (const int64_t channel = channelNamedBy(slot.key); channel != 0)
        return context.db.selectOne("SELECT manager_user_id FROM news_channels WHERE channel_id = ?",
                                    {channel}) == std::to_string(context.userId);
    if (const int64_t student = keypadStudentNamedBy(slot); student != 0)
        return !context.db
                    .selectOne(
                        "SELECT 1 FROM teaching t JOIN users u ON u.class_id = t.class_id WHERE "
                        "t.teacher_id = ? AND u.id = ?",
                        {context.userId, student})
                    .empty();
    const int64_t named = userNamedBy(slot.key);
    if (named != 0)
        return named == context.userId;
    if (held.empty())
        return !isSharedList(slot.key);
    return DemoDatabase::toInt(held[0][1]) == context.userId;
}

DemoReply putValue(const DemoRequest& request, DemoContext& context) {
    Slot slot;
    if (auto refused = checkSlot(request, context, &slot))
        return *refused;
    if (!request.has("value"))
        return ErrorReply(kResultBadRequest, "value is missing.");
    const std::string value = request.param("value");
    if (isPerUser(slot)) {
        if (value.size() > kMostPerUserValueBytes)
            return ErrorReply(kResultBadRequest, "The value is too long.");
        return context.db.run("INSERT OR REPLACE INTO kv_user_values(app_id, key, user_id, value) VALUES(?, ?, ?, ?)",
                              {slot.appId, slot.key, context.userId, value})
                   ? OkReply()
                   : ErrorReply(kResultBadRequest, "The value could not be stored; try again.");
    }
    const DbRows held = context.db.select(
        "SELECT k.value, COALESCE(o.owner_id, 0) FROM kv k LEFT JOIN kv_owners o ON o.app_id = k.app_id AND "
        "o.key = k.key WHERE k.app_id = ? AND k.key = ?",
        {slot.appId, slot.key});
    if (!held.empty() && held[0][0] == value)
        return OkReply();
    if (!mayWrite(context, slot, held) && !HasPlatformWidePower(context, kAdministratorApp))
        return ErrorReply(kResultNotAllowed, "This key is not yours to change.");
    const bool stored = context.db.transaction([&] {
        return context.db.run("INSERT OR REPLACE INTO kv(app_id, key, value) VALUES(?, ?, ?)",
                              {slot.appId, slot.key, value}) &&
               (!held.empty() || context.db.run("INSERT OR REPLACE INTO kv_owners(app_id, key, owner_id) "
                                                "VALUES(?, ?, ?)",
                                                {slot.appId, slot.key, context.userId}));
    });
    return stored ? OkReply() : ErrorReply(kResultBadRequest, "The value could not be stored; try again.");
}

}  // namespace

void AddKeyValueRoutes(DemoRouter& router) {
    // Who wrote a key first; a database built by an earlier demo lacks the table. Seeded keys have no row.
    router.database().runScript(
        "CREATE TABLE IF NOT EXISTS kv_owners (app_id INTEGER NOT NULL, key TEXT NOT NULL, owner_id INTEGER NOT "
        "NULL, PRIMARY KEY (app_id, key));"
        "CREATE TABLE IF NOT EXISTS kv_user_values (app_id INTEGER NOT NULL, key TEXT NOT NULL, user_id INTEGER NOT "
        "NULL, value TEXT NOT NULL, PRIMARY KEY (app_id, key, user_id));");
    // Read before a login too (the client's version record, the password rule); writing needs a session.
    router.add("GET", "/ssp/kv/pget.ashx", DemoAccess::Public, getValue);
    router.add("POST", "/ssp/kv/pset.ashx", DemoAccess::Session, putValue);
}

}  // namespace demo
