// Chat groups (zones of form 301): a zone's public face before joining, joining (open groups, or with the
// join password), leaving, and the changes members make: the name and introduction (any member), the own
// card name (a manager also others'), and the join password (the owner and the managers).

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoChatGroups.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kChatGroupForm = 301;
constexpr int kClassForm = 201;
constexpr int kSpaceForm = 330;
constexpr int64_t kOpenWithPassword = 8;
constexpr int64_t kOpenFreely = 4;
constexpr int64_t kRoleOwner = 4;
constexpr int64_t kRoleManager = 2;
constexpr int64_t kMaxId = std::numeric_limits<int32_t>::max();
// Bytes: a group name, an introduction, a card name, a join password.
constexpr size_t kMaxName = 64;
constexpr size_t kMaxComment = 400;
constexpr size_t kMaxCardName = 40;
constexpr size_t kMinPassword = 6;
constexpr size_t kMaxPassword = 24;
// The most members one add request names.
constexpr size_t kMaxAdded = 200;
// The group search: the longest search text (bytes) and the most groups one answer holds.
constexpr size_t kMaxSearchText = 64;
constexpr int64_t kMaxFound = 50;

std::optional<int64_t> idParam(const DemoRequest& request, const char* name) {
    return BoundedNumber(request.param(name), 1, kMaxId);
}

bool isGroup(DemoDatabase& db, int64_t zoneId) {
    return db.selectOne("SELECT COUNT(*) FROM chat_groups WHERE id = ?", {zoneId}, "0") != "0";
}

// -1 for a user who is not a member.
int64_t roleIn(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    const std::string role = db.selectOne(
        "SELECT role FROM chat_group_members WHERE group_id = ? AND user_id = ?", {zoneId, userId});
    return role.empty() ? -1 : DemoDatabase::toInt(role);
}

bool isManager(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    const int64_t role = roleIn(db, zoneId, userId);
    return role > 0 && (role & (kRoleOwner | kRoleManager)) != 0;
}

DemoReply notAMember() {
    return ErrorReply(kResultNotAllowed, "You are not a member of this group.");
}

bool addMember(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    return db.transaction([&] {
        return db.run("INSERT OR IGNORE INTO chat_group_members (group_id, user_id) VALUES (?, ?)",
                      {zoneId, userId}) &&
               db.run("UPDATE chat_groups SET version = version + 1 WHERE id = ?", {zoneId});
    });
}

vqJson* zoneFace(int64_t zoneId, const std::string& name, int form, int64_t modeOpen) {
    auto* zone = new vqJson();
    zone->setInt64("zone_id", zoneId);
    zone->setStdString("zone_name", name);
    zone->setInt("mode_form", form);
    zone->setInt64("mode_open", modeOpen);
    return zone;
}

// GET "zone_id": the name, form and open mode of a group, space or class; "data" empty for none.
DemoReply zoneInfo(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    if (!zoneId)
        return ErrorReply(kResultBadRequest, "zone_id is a number.");
    vqJson body;
    body.setEmptyArray("data");
    DemoDatabase& db = context.db;
    DbRows rows = db.select("SELECT name, mode_open FROM chat_groups WHERE id = ?", {*zoneId});
    int form = kChatGroupForm;
    if (rows.empty()) {
        rows = db.select("SELECT name, mode_open FROM spaces WHERE id = ?", {*zoneId});
        form = kSpaceForm;
    }
    if (rows.empty()) {
        rows = db.select("SELECT name, 1 FROM classes WHERE id = ?", {*zoneId});
        form = kClassForm;
    }
    if (!rows.empty())
        body.appendObjectToArray("data", zoneFace(*zoneId, rows[0][0], form, DemoDatabase::toInt(rows[0][1])),
                                 true);
    return JsonReply(body);
}

// GET "args", "top": chat groups whose name holds the text or whose number it is, without their passwords.
DemoReply findGroups(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("args");
    const std::optional<int64_t> top = BoundedNumber(request.param("top"), 1, kMaxFound);
    if (text.empty() || text.size() > kMaxSearchText || !top)
        return ErrorReply(kResultBadRequest, "args is a short text and top a small number.");
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row :
         context.db.select("SELECT id, name, comment, mode_open FROM chat_groups WHERE name LIKE ? "
                           "ESCAPE '\\' OR CAST(id AS TEXT) = ? ORDER BY id LIMIT ?",
                           {DemoDatabase::containsPattern(text), text, *top})) {
        vqJson* zone =
            zoneFace(DemoDatabase::toInt(row[0]), row[1], kChatGroupForm, DemoDatabase::toInt(row[3]));
        zone->setStdString("comment", row[2]);
        body.appendObjectToArray("data", zone, true);
    }
    return JsonReply(body);
}

// Form field "data": {"zone_id", "user_id": [...], "relation": [...]}. A user joins an open group alone;
// a member adds others.
DemoReply add(const DemoRequest& request, DemoContext& context) {
    std::unique_ptr<vqJson> data(new vqJson());
    if (!data->parse(request.param("data").c_str()))
        return ErrorReply(kResultBadRequest, "data is a JSON object.");
    const int64_t zoneId = data->getInt64("zone_id", 0);
    std::vector<int64_t> users;
    if (!data->getInt64Vector("user_id", &users) || users.empty() || users.size() > kMaxAdded)
        return ErrorReply(kResultBadRequest, "user_id lists the users to add.");
    DemoDatabase& db = context.db;
    if (!isGroup(db, zoneId))
        return ErrorReply(kResultNotFound, "No such group.");
    const bool member = roleIn(db, zoneId, context.userId) >= 0;
    const bool selfOnly = users.size() == 1 && users[0] == context.userId;
    if (!member && !selfOnly)
        return notAMember();
    if (!member && DemoDatabase::toInt(db.selectOne("SELECT mode_open FROM chat_groups WHERE id = ?",
                                                    {zoneId})) == kOpenWithPassword)
        return ErrorReply(kResultNotAllowed, "This group asks for its join password.");
    for (int64_t userId : users) {
        if (db.selectOne("SELECT COUNT(*) FROM users WHERE id = ?", {userId}, "0") == "0")
            return ErrorReply(kResultNotFound, "No such user.");
        if (!addMember(db, zoneId, userId))
            return ErrorReply(kResultBadRequest, "The member could not be added.");
    }
    return OkReply();
}

// GET "zone_id", "ps": joins a group whose join password this is.
DemoReply joinWithPassword(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    const std::string password = request.param("ps");
    if (!zoneId || password.size() > kMaxPassword)
        return ErrorReply(kResultBadRequest, "zone_id is a number and ps a password.");
    DemoDatabase& db = context.db;
    DbRows rows = db.select("SELECT mode_open, password FROM chat_groups WHERE id = ?", {*zoneId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No such group.");
    if (DemoDatabase::toInt(rows[0][0]) != kOpenWithPassword || rows[0][1].empty() || rows[0][1] != password)
        return ErrorReply(kResultWrongPassword, "The join password is wrong.");
    return addMember(db, *zoneId, context.userId) ? OkReply()
                                                  : ErrorReply(kResultBadRequest, "You could not join.");
}

// GET "zone_id": the user leaves the group.
DemoReply signOut(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    DemoDatabase& db = context.db;
    if (!zoneId || roleIn(db, *zoneId, context.userId) < 0)
        return notAMember();
    const bool done = db.transaction([&] {
        return db.run("DELETE FROM chat_group_members WHERE group_id = ? AND user_id = ?",
                      {*zoneId, context.userId}) &&
               db.run("UPDATE chat_groups SET version = version + 1 WHERE id = ?", {*zoneId});
    });
    return done ? OkReply() : ErrorReply(kResultBadRequest, "You could not leave the group.");
}

// Form fields "zone_id" and the text field: a member changes the group's name or introduction.
DemoReply changeText(const DemoRequest& request, DemoContext& context, const char* field, const char* column,
                     size_t maxBytes, bool mayBeEmpty) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    const std::string text = request.param(field);
    if (!zoneId || text.size() > maxBytes || (!mayBeEmpty && text.empty()))
        return ErrorReply(kResultBadRequest,
                          std::string("zone_id is a number and ") + field + " a short text.");
    DemoDatabase& db = context.db;
    if (roleIn(db, *zoneId, context.userId) < 0)
        return notAMember();
    db.run((std::string("UPDATE chat_groups SET ") + column + " = ? WHERE id = ?").c_str(), {text, *zoneId});
    return OkReply();
}

DemoReply rename(const DemoRequest& request, DemoContext& context) {
    return changeText(request, context, "zone_name", "name", kMaxName, false);
}

DemoReply recomment(const DemoRequest& request, DemoContext& context) {
    return changeText(request, context, "comment", "comment", kMaxComment, true);
}

// Form fields "zone_id", "cname", "uid": a member's card name, set by the member or a manager.
DemoReply cardName(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    const std::optional<int64_t> userId = idParam(request, "uid");
    const std::string text = request.param("cname");
    if (!zoneId || !userId || text.size() > kMaxCardName)
        return ErrorReply(kResultBadRequest, "zone_id and uid are numbers and cname a short text.");
    DemoDatabase& db = context.db;
    if (roleIn(db, *zoneId, *userId) < 0)
        return ErrorReply(kResultNotFound, "uid is not a member of this group.");
    if (*userId != context.userId && !isManager(db, *zoneId, context.userId))
        return ErrorReply(kResultNotAllowed, "Only a manager names other members.");
    db.transaction([&] {
        return db.run("UPDATE chat_group_members SET cname = ? WHERE group_id = ? AND user_id = ?",
                      {text, *zoneId, *userId}) &&
               db.run("UPDATE chat_groups SET version = version + 1 WHERE id = ?", {*zoneId});
    });
    return OkReply();
}

// Form fields "mode_open" (8 with "ps", 4 without), "zone_id": the owner or a manager sets the password.
DemoReply setCode(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> zoneId = idParam(request, "zone_id");
    const std::optional<int64_t> mode =
        BoundedNumber(request.param("mode_open"), kOpenFreely, kOpenWithPassword);
    const std::string password = request.param("ps");
    if (!zoneId || !mode || (*mode != kOpenFreely && *mode != kOpenWithPassword))
        return ErrorReply(kResultBadRequest, "zone_id is a number and mode_open 4 or 8.");
    if (*mode == kOpenWithPassword && (password.size() < kMinPassword || password.size() > kMaxPassword))
        return ErrorReply(kResultBadRequest, "The join password has 6 to 24 characters.");
    DemoDatabase& db = context.db;
    if (!isManager(db, *zoneId, context.userId))
        return ErrorReply(kResultNotAllowed, "Only the group's managers set its password.");
    db.run("UPDATE chat_groups SET mode_open = ?, password = ? WHERE id = ?",
           {*mode, *mode == kOpenWithPassword ? password : std::string(), *zoneId});
    return OkReply();
}

}  // namespace

void DemoChatGroups::AppendZonesOf(DemoDatabase& db, int64_t userId, vqJson* reply) {
    for (const DbRow& row :
         db.select("SELECT g.id, g.name, g.comment, g.mode_open, g.password, g.version, m.role"
                   " FROM chat_groups g JOIN chat_group_members m ON m.group_id = g.id"
                   " WHERE m.user_id = ? ORDER BY g.id",
                   {userId})) {
        const int64_t modeOpen = DemoDatabase::toInt(row[3]);
        const int64_t role = DemoDatabase::toInt(row[6]);
        vqJson* zone = zoneFace(DemoDatabase::toInt(row[0]), row[1], kChatGroupForm, modeOpen);
        zone->setStdString("comment", row[2]);
        zone->setInt64("role", role);
        zone->setInt64("version", DemoDatabase::toInt(row[5]));
        if ((role & (kRoleOwner | kRoleManager)) != 0) {
            vqJson setting;
            setting.setStdString("ps", row[4]);
            std::string text;
            setting.toString(&text);
            zone->setStdString("mode_open_setting", text);
        }
        reply->appendObjectToArray("zone", zone, true);
    }
}

bool DemoChatGroups::IsJoinable(DemoDatabase& db, int64_t zoneId) {
    return isGroup(db, zoneId);
}

std::string DemoChatGroups::CardName(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    return db.selectOne("SELECT cname FROM chat_group_members WHERE group_id = ? AND user_id = ?",
                        {zoneId, userId}, "");
}

void AddChatGroupRoutes(DemoRouter& router) {
    router.add("GET", "/rest/zone/info.ashx", DemoAccess::Session, zoneInfo);
    router.add("GET", "/rest/chat/findz.ashx", DemoAccess::Session, findGroups);
    router.add("POST", "/rest/chat/add.ashx", DemoAccess::Session, add);
    router.add("GET", "/rest/chat/validc.ashx", DemoAccess::Session, joinWithPassword);
    router.add("GET", "/rest/chat/signout.ashx", DemoAccess::Session, signOut);
    router.add("POST", "/rest/chat/rename.ashx", DemoAccess::Session, rename);
    router.add("POST", "/rest/zone/recomment.ashx", DemoAccess::Session, recomment);
    router.add("POST", "/rest/userzone/modify_cname.ashx", DemoAccess::Session, cardName);
    router.add("POST", "/rest/chat/setcode.ashx", DemoAccess::Session, setCode);
}

}  // namespace demo
