// The complaint service: reports of a user, a post or a group, filed by the session's user for the
// operators. Only the platform's own application files them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

constexpr int64_t kComplaintAppId = 201;
constexpr int64_t kTypedReason = 0;
constexpr int64_t kLastReason = 5;
constexpr size_t kMaxReasonBytes = 2000;

// "obj_id" holds the report itself: its reason (0 typed, 1 to 5 fixed) and the typed text.
DemoReply complainContent(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("app_id") != kComplaintAppId)
        return ErrorReply(kResultNotAllowed, "Reports are filed by the platform's own application.");
    vqJson report;
    const std::string content = request.param("obj_id");
    if (!report.parse(content.c_str()))
        return ErrorReply(kResultBadRequest, "The report is not a JSON object.");
    const int64_t reason = report.getInt64("report_content_type", -1);
    const std::string text = report.getString("report_content", "");
    if (reason < kTypedReason || reason > kLastReason || text.size() > kMaxReasonBytes ||
        (reason == kTypedReason && text.empty()))
        return ErrorReply(kResultBadRequest, "A report needs a reason: one of the list or a short text.");
    context.db.run(
        "INSERT INTO complaints(reporter, type, user_id, reason, content) VALUES(?, ?, ?, ?, ?)",
        {context.userId, request.intParam("type"), request.intParam("user_id"), reason, text});
    return OkReply();
}

}  // namespace

void AddComplaintRoutes(DemoRouter& router) {
    router.add("POST", "/rest/complain/complain_content.ashx", DemoAccess::Session, complainContent);
}

}  // namespace demo
