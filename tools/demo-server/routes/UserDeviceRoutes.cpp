// The devices a user is signed in on: every live session of the user, named as its sign-in named its device
// (a session whose sign-in named none is a computer without a name), then the devices the seed says the user
// signed in on elsewhere. A user signs out only devices of the user's own, never the session that asks.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMostDevices = 20;
constexpr int64_t kComputerForm = 3;
constexpr size_t kMostIdsBytes = 4096;
constexpr size_t kMostKicked = 20;

vqJson* newDevice(const std::string& name, int64_t form, int64_t online, int64_t loginTime) {
    auto* device = new vqJson();
    if (!name.empty())
        device->setStdString("device_name", name);
    device->setInt64("device_form", form);
    device->setInt64("is_online", online);
    device->setInt64("login_time", loginTime);
    return device;
}

DemoReply deviceList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("devices");
    const DbRows live = context.db.select(
        "SELECT COALESCE(d.device_name, ''), COALESCE(d.device_form, ?), COALESCE(d.login_time, 0) "
        "FROM sessions s LEFT JOIN session_devices d ON d.token = s.token "
        "WHERE s.user_id = ? AND s.expires > ? ORDER BY s.rowid LIMIT ?",
        {kComputerForm, context.userId, context.sessions.now(), kMostDevices});
    for (const DbRow& row : live)
        data->appendObjectToArray("devices", newDevice(row[0], DemoDatabase::toInt(row[1]), 1, DemoDatabase::toInt(row[2])),
                                  true);
    const DbRows elsewhere = context.db.select(
        "SELECT device_name, device_form, is_online, login_time FROM user_devices WHERE user_id = ? "
        "ORDER BY rowid LIMIT ?",
        {context.userId, kMostDevices});
    for (const DbRow& row : elsewhere)
        data->appendObjectToArray("devices",
                                  newDevice(row[0], DemoDatabase::toInt(row[1]), DemoDatabase::toInt(row[2]),
                                            DemoDatabase::toInt(row[3])),
                                  true);
    return JsonReply(body);
}

// "device_ids": a JSON array of device names.
bool readNames(const std::string& text, std::vector<std::string>* names) {
    vqJson ids;
    if (text.size() > kMostIdsBytes || text.empty() || text[0] != '[' || !ids.parse(text.c_str()))
        return false;
    std::vector<vqJsonNode*>* elements = ids.getArray("");
    if (!elements || elements->empty() || elements->size() > kMostKicked)
        return false;
    for (vqJsonNode* element : *elements) {
        if (!element || element->kind != vqJsonNode::kString || !element->text || !*element->text)
            return false;
        names->emplace_back(element->text);
    }
    return true;
}

DemoReply kickDevice(const DemoRequest& request, DemoContext& context) {
    std::vector<std::string> names;
    if (!readNames(request.param("device_ids"), &names))
        return ErrorReply(kResultBadRequest, "Name the devices to sign out.");
    const std::string own = context.db.selectOne("SELECT device_name FROM session_devices WHERE token = ?",
                                                 {context.token}, "");
    for (const std::string& name : names) {
        if (name == own)
            return ErrorReply(kResultNotAllowed, "This is the device you are using.");
        const bool known =
            !context.db.selectOne("SELECT 1 FROM user_devices WHERE user_id = ? AND device_name = ?",
                                  {context.userId, name}, "").empty() ||
            !context.db.selectOne("SELECT 1 FROM session_devices WHERE user_id = ? AND device_name = ?",
                                  {context.userId, name}, "").empty();
        if (!known)
            return ErrorReply(kResultNotFound, "You are not signed in on that device.");
    }
    for (const std::string& name : names) {
        context.db.run("UPDATE user_devices SET is_online = 0 WHERE user_id = ? AND device_name = ?",
                       {context.userId, name});
        for (const DbRow& row : context.db.select(
                 "SELECT token FROM session_devices WHERE user_id = ? AND device_name = ? AND token != ?",
                 {context.userId, name, context.token}))
            context.sessions.close(row[0]);
    }
    return OkReply();
}

}  // namespace

void AddUserDeviceRoutes(DemoRouter& router) {
    // A database built by an earlier demo lacks it.
    router.database().runScript(
        "CREATE TABLE IF NOT EXISTS session_devices (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL, "
        "device_name TEXT NOT NULL, device_form INTEGER NOT NULL, login_time INTEGER NOT NULL);");
    router.add("POST", "/platform/userdevice/getuserdevicelist", DemoAccess::Session, deviceList);
    router.add("POST", "/platform/userdevice/kickdevice", DemoAccess::Session, kickDevice);
}

}  // namespace demo
