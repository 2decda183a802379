// The personal network disk of the teaching tools: the signed-in user's own folders and files, kept as the
// class space's file service keeps a class's (the user's id is the zone). A folder is found by its name,
// made and listed with GET requests; files are registered and removed through the class space's form
// routes. Nobody reaches another user's disk.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxName = 255;

// The request names the asker's own disk; the refusal otherwise.
bool ownDisk(const DemoRequest& request, DemoContext& context, DemoReply* refusal) {
    const std::optional<int64_t> zone = BoundedNumber(request.param("zone_id"), 1, kMaxId);
    if (zone && *zone == context.userId)
        return true;
    *refusal = ErrorReply(kResultNotAllowed, "This is not your disk.");
    return false;
}

// {"data":{"obj_id":"<id>"}} for a folder of that name in the parent; no "data" when there is none.
DemoReply folderIdByName(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    if (!ownDisk(request, context, &refusal))
        return refusal;
    const std::optional<int64_t> parent = BoundedNumber(request.param("folder"), 0, kMaxId);
    const std::string name = request.param("name");
    if (!parent || name.empty() || name.size() > kMaxName)
        return ErrorReply(kResultBadRequest, "Which folder?");
    const std::string id = context.db.selectOne(
        "SELECT id FROM skydrive_folders WHERE zone_id = ? AND parent_id = ? AND name = ? COLLATE NOCASE",
        {context.userId, *parent, name});
    vqJson reply;
    if (!id.empty())
        reply.getObject("data", true)->setStdString("obj_id", id);
    return JsonReply(reply);
}

DemoReply addFolder(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    return ownDisk(request, context, &refusal) ? SkyDriveAddFolder(request, context) : refusal;
}

DemoReply listFolder(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    return ownDisk(request, context, &refusal) ? SkyDriveList(request, context) : refusal;
}

}  // namespace

void AddSkyDriveRoutes(DemoRouter& router) {
    router.add("GET", "/rest/skydrive/getidbyname.ashx", DemoAccess::Session, folderIdByName);
    router.add("GET", "/rest/skydrive/addfolder.ashx", DemoAccess::Session, addFolder);
    router.add("GET", "/rest/skydrive/getrsc.ashx", DemoAccess::Session, listFolder);
}

}  // namespace demo
