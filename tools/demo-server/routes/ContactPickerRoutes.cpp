// Chat groups as the user picker changes them: a group made by a teacher with the users chosen, confirmed
// by the SMS code sent to the account's phone, and members taken out of a group by its managers.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr size_t kMaxUsers = 500;
constexpr int64_t kRoleOwner = 4;
constexpr int64_t kRoleManager = 2;
constexpr int64_t kPupilRole = 1;
constexpr int64_t kParentRole = 2;

// "user_id" and "relation" of the same length, of at most kMaxUsers ids; false for anything else.
bool readUsers(const vqJson& data, std::vector<int64_t>* users) {
    std::vector<int64_t> relations;
    auto& json = const_cast<vqJson&>(data);
    return json.getInt64Vector("user_id", users) && json.getInt64Vector("relation", &relations) &&
           !users->empty() && users->size() <= kMaxUsers && relations.size() == users->size();
}

int64_t roleIn(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    return DemoDatabase::toInt(db.selectOne(
        "SELECT role FROM chat_group_members WHERE group_id = ? AND user_id = ?", {zoneId, userId}, "-1"));
}

// Form field "data": {"zone_id", "user_id": [...], "relation": [...]}; the owner or a manager removes
// members (not the owner).
DemoReply removeMembers(const DemoRequest& request, DemoContext& context) {
    vqJson data;
    std::vector<int64_t> users;
    if (!data.parse(request.param("data").c_str()) || !readUsers(data, &users))
        return ErrorReply(kResultBadRequest, "data needs zone_id, user_id and relation.");
    const int64_t zoneId = data.getInt64("zone_id", 0);
    DemoDatabase& db = context.db;
    if (db.selectOne("SELECT 1 FROM chat_groups WHERE id = ?", {zoneId}).empty())
        return ErrorReply(kResultNotFound, "No such group.");
    const int64_t role = roleIn(db, zoneId, context.userId);
    if (role <= 0 || (role & (kRoleOwner | kRoleManager)) == 0)
        return ErrorReply(kResultNotAllowed, "Only the group's managers remove members.");
    for (int64_t user : users) {
        if (roleIn(db, zoneId, user) == kRoleOwner)
            return ErrorReply(kResultNotAllowed, "The group's owner stays in it.");
    }
    const bool done = db.transaction([&] {
        for (int64_t user : users) {
            if (!db.run("DELETE FROM chat_group_members WHERE group_id = ? AND user_id = ?", {zoneId, user}))
                return false;
        }
        return db.run("UPDATE chat_groups SET version = version + 1 WHERE id = ?", {zoneId});
    });
    return done ? OkReply() : ErrorReply(kResultBadRequest, "The members could not be removed.");
}

constexpr size_t kLongestName = 48;
constexpr size_t kNamedMembers = 3;

// At most kLongestName bytes, cut before a character, never inside one.
std::string cut(const std::string& text) {
    size_t end = std::min(text.size(), kLongestName);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The name asked for, or while it is blank the names of the maker and the first members.
std::string groupName(DemoDatabase& db, const std::string& asked, int64_t maker,
                      const std::vector<int64_t>& users) {
    if (asked.find_first_not_of(' ') != std::string::npos)
        return cut(asked);
    std::vector<int64_t> named{maker};
    for (size_t i = 0; i < users.size() && named.size() < kNamedMembers; ++i)
        named.push_back(users[i]);
    std::string name;
    for (int64_t user : named)
        name += (name.empty() ? "" : ", ") + db.selectOne("SELECT name FROM users WHERE id = ?", {user});
    return cut(name);
}

}  // namespace

// Query "code"; form field "data": {"zone_name", "user_id": [...], "relation": [...]} (nobody chosen: [0]
// and [0]). The new group's number is the reply's "data"; its maker owns it.
DemoReply BuildChatGroup(const DemoRequest& request, DemoContext& context) {
    vqJson data;
    std::vector<int64_t> users;
    if (!data.parse(request.param("data").c_str()) || !readUsers(data, &users))
        return ErrorReply(kResultBadRequest, "data needs zone_name, user_id and relation.");
    DemoDatabase& db = context.db;
    const int64_t role =
        DemoDatabase::toInt(db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}));
    if (role == kPupilRole || role == kParentRole)
        return ErrorReply(kResultNotAllowed, "Only teachers start group chats.");
    users.erase(std::remove(users.begin(), users.end(), int64_t{0}), users.end());
    for (int64_t user : users) {
        if (db.selectOne("SELECT 1 FROM users WHERE id = ?", {user}).empty())
            return ErrorReply(kResultUnknownUser, "A member is no user of the platform.");
    }
    const std::string phone = db.selectOne("SELECT phone FROM users WHERE id = ?", {context.userId});
    if (!DemoSmsCodes::Take(context, phone, DemoSmsCodes::kAccountPurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    const std::string name = groupName(db, data.getString("zone_name", ""), context.userId, users);
    int64_t id = 0;
    const bool made = db.transaction([&] {
        id = DemoDatabase::toInt(db.selectOne("SELECT MAX(id) + 1 FROM chat_groups", {}, "770001"));
        if (!db.run("INSERT INTO chat_groups (id, name, owner_id) VALUES (?, ?, ?)",
                    {id, name, context.userId}) ||
            !db.run("INSERT INTO chat_group_members (group_id, user_id, role) VALUES (?, ?, ?)",
                    {id, context.userId, kRoleOwner}))
            return false;
        for (int64_t user : users) {
            if (!db.run("INSERT OR IGNORE INTO chat_group_members (group_id, user_id) VALUES (?, ?)",
                        {id, user}))
                return false;
        }
        return true;
    });
    if (!made)
        return ErrorReply(kResultBadRequest, "The group could not be made.");
    vqJson body;
    body.setInt64("data", id);
    return JsonReply(body);
}

void AddContactPickerRoutes(DemoRouter& router) {
    router.add("POST", "/rest/chat/remove.ashx", DemoAccess::Session, removeMembers);
}

}  // namespace demo
