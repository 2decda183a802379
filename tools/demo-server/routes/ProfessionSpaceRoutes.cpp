// Profession spaces: a space is found by its number for someone to ask to join it; a signed-in user makes
// one with members, confirmed by the SMS code sent to the account's phone.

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

constexpr int kSpaceForm = 330;
constexpr int kClassForm = 201;

// Form field "zone_id": a space, or a class (which is no space), by its number.
DemoReply spaceInfo(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("zone_id");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    DbRows space = context.db.select("SELECT id, name, comment, mode_open FROM spaces WHERE id = ?", {id});
    if (!space.empty()) {
        data->setInt64("zone_id", DemoDatabase::toInt(space[0][0]));
        data->setStdString("zone_name", space[0][1]);
        data->setStdString("comment", space[0][2]);
        data->setInt("mode_form", kSpaceForm);
        data->setInt64("mode_open", DemoDatabase::toInt(space[0][3]));
        return JsonReply(body);
    }
    DbRows klass = context.db.select("SELECT id, name FROM classes WHERE id = ?", {id});
    if (klass.empty())
        return ErrorReply(kResultNotFound, "No zone has that number.");
    data->setInt64("zone_id", DemoDatabase::toInt(klass[0][0]));
    data->setStdString("zone_name", klass[0][1]);
    data->setInt("mode_form", kClassForm);
    return JsonReply(body);
}

constexpr size_t kLongestName = 48;

// Query "code"; form field "data": {"user_id": [...], "relation": [1, ...], "zone_name", "mode_form": 330}.
// The new space's number is the reply's "data"; its owner and members join it.
DemoReply buildSpace(const DemoRequest& request, DemoContext& context) {
    vqJson data;
    std::vector<int> members, relations;
    // Without a form the platform makes a chat group.
    if (data.parse(request.param("data").c_str()) && data.getInt("mode_form", 0) == 0)
        return BuildChatGroup(request, context);
    if (!data.parse(request.param("data").c_str()) || data.getInt("mode_form", 0) != kSpaceForm ||
        data.getIntVector("user_id", &members) <= 0 || data.getIntVector("relation", &relations) <= 0 ||
        relations.size() != members.size())
        return ErrorReply(kResultBadRequest, "data needs user_id, relation, zone_name and mode_form 330.");
    const std::string name = data.getString("zone_name", "");
    if (name.empty() || name.size() > kLongestName)
        return ErrorReply(kResultBadRequest, "A space's name has 1 to 48 bytes.");
    for (int member : members) {
        if (context.db.selectOne("SELECT 1 FROM users WHERE id = ?", {int64_t{member}}).empty())
            return ErrorReply(kResultUnknownUser, "A member is no user of the platform.");
    }
    const std::string phone = context.db.selectOne("SELECT phone FROM users WHERE id = ?", {context.userId});
    if (!DemoSmsCodes::Take(context, phone, DemoSmsCodes::kAccountPurpose, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    const int64_t id = DemoDatabase::toInt(context.db.selectOne("SELECT MAX(id) + 1 FROM spaces", {}, "880001"));
    context.db.run("INSERT INTO spaces(id, name, owner_id) VALUES(?, ?, ?)", {id, name, context.userId});
    members.push_back(static_cast<int>(context.userId));
    for (int member : members)
        context.db.run("INSERT OR IGNORE INTO space_members(space_id, user_id) VALUES(?, ?)", {id, int64_t{member}});
    vqJson body;
    body.setInt64("data", id);
    return JsonReply(body);
}

}  // namespace

void AddProfessionSpaceRoutes(DemoRouter& router) {
    router.add("POST", "/rest/zone/fullinfo.ashx", DemoAccess::Session, spaceInfo);
    router.add("POST", "/rest/chat/build.ashx", DemoAccess::Session, buildSpace);
}

}  // namespace demo
