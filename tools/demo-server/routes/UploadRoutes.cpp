// Uploads to the object store: its short-lived keys, the notices of stored objects, changed pictures,
// registered videos and the parts of videos the users watched.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoOssKeys.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <ctime>
#include <optional>
#include <string>

namespace demo {
namespace {

// Keys of the session's own, for as many seconds as "Expiration" says.
DemoReply storageKeys(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoOssKeys::Issued> issued = DemoOssKeys::Issue(
        context.db, request.cookie("sc1"), context.userId, static_cast<int64_t>(std::time(nullptr)));
    if (!issued)
        return ErrorReply(kResultBadRequest, "No storage keys could be made; try again.");
    vqJson body;
    vqJson* credentials = body.getObject("credentials", true);
    credentials->setStdString("AccessKeyId", issued->keyId);
    credentials->setStdString("AccessKeySecret", issued->secret);
    credentials->setStdString("SecurityToken", issued->token);
    credentials->setInt64("Expiration", issued->seconds);
    return JsonReply(body);
}

DemoReply objectsStored(const DemoRequest& request, DemoContext& context) {
    vqJson notices;
    vqJsonNode* list = notices.parse(request.param("data").c_str()) ? notices.getNodeAt(0) : nullptr;
    if (!list || list->kind != vqJsonNode::kArray)
        return ErrorReply(kResultBadRequest, "data is not a JSON list.");
    for (vqJsonNode* node : *list->getArray()) {
        vqJson* notice = node->getObject();
        if (!notice)
            return ErrorReply(kResultBadRequest, "data is not a list of objects.");
        context.db.run("INSERT INTO uploaded_objects(user_id, bucket, object_key) VALUES(?, ?, ?)",
                       {context.userId, std::string(notice->getString("bucket_name", "")),
                        std::string(notice->getString("object_key", ""))});
    }
    return OkReply();
}

// Without a user or a zone the signed-in user's own picture changed.
DemoReply logoChanged(const DemoRequest& request, DemoContext& context) {
    const int64_t zoneId = request.intParam("zone_id");
    const int64_t userId = request.intParam("user_id");
    context.db.run("INSERT INTO logo_changes(by_user_id, user_id, zone_id) VALUES(?, ?, ?)",
                   {context.userId,
                    zoneId != 0   ? 0
                    : userId != 0 ? userId
                                  : context.userId,
                    zoneId});
    return OkReply();
}

// A report names its own user, which must be the signed-in one.
DemoReply watchProgress(const DemoRequest& request, DemoContext& context) {
    vqJson report;
    if (!report.parse(request.body.c_str()) || std::string(report.getString("VideoID", "")).empty())
        return ErrorReply(kResultBadRequest, "The body is not a watch report.");
    if (report.getInt64("UserID", 0) != context.userId)
        return ErrorReply(kResultBadRequest, "A report of another user.");
    context.db.run(
        "INSERT INTO watch_progress(user_id, video_id, progress, view_increment, last_progress) "
        "VALUES(?, ?, ?, ?, ?)",
        {context.userId, std::string(report.getString("VideoID", "")),
         std::string(report.getString("Progress", "")),
         static_cast<int64_t>(report.getInt("ViewIncrement", 0)),
         static_cast<int64_t>(report.getInt("LastProgress", 0))});
    return OkReply();
}

// Time the signed-in user spent at a live lesson, by way of watching.
DemoReply liveLessonTime(const DemoRequest& request, DemoContext& context) {
    if (request.param("live_id").empty())
        return ErrorReply(kResultBadRequest, "live_id is missing.");
    context.db.run(
        "INSERT INTO live_views(user_id, live_id, seconds, flag) VALUES(?, ?, ?, ?)",
        {context.userId, request.param("live_id"), request.intParam("tm_online"), request.intParam("flag")});
    return OkReply();
}

DemoReply videoAdded(const DemoRequest& request, DemoContext& context) {
    if (request.param("video_id").empty())
        return ErrorReply(kResultBadRequest, "video_id is missing.");
    context.db.run("INSERT INTO videos(user_id, video_id, width, height, compressed) VALUES(?, ?, ?, ?, ?)",
                   {context.userId, request.param("video_id"), request.intParam("w"), request.intParam("h"),
                    request.intParam("type")});
    return OkReply();
}

}  // namespace

void AddUploadRoutes(DemoRouter& router) {
    router.add("GET", "/ssp/oss/getsts.ashx", DemoAccess::Session, storageKeys);
    router.add("POST", "/rest/upload_notify/onfileuploaded.ashx", DemoAccess::Session, objectsStored);
    router.add("GET", "/rest/userinfo/ulogo_changed.ashx", DemoAccess::Session, logoChanged);
    router.add("GET", "/rest/video/add.ashx", DemoAccess::Session, videoAdded);
    router.add("POST", "/uservideo/User/UpdateVidioProgress", DemoAccess::Session, watchProgress);
    router.add("POST", "/statistic/user/UpdateUserView", DemoAccess::Session, liveLessonTime);
}

}  // namespace demo
