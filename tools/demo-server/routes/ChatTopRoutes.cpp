// The pinned text of a class's chat: any member reads it, the class's teachers set and clear it.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <limits>
#include <string>

namespace demo {
namespace {

// Pinned texts are messages: the longest a chat message may be.
constexpr size_t kMaxPinnedBytes = 20000;
// Both also serve as the bounds of the act check, so they must stay the lowest and highest act.
constexpr int kSet = 1;
constexpr int kRead = 2;

bool teaches(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    return !db.select("SELECT 1 FROM teaching WHERE class_id = ? AND teacher_id = ?", {zoneId, userId})
                .empty();
}

// A teacher is found by a teaching row and a pupil by the class in the user's own row; the second
// query runs only when the first finds nothing.
bool inClass(DemoDatabase& db, int64_t zoneId, int64_t userId) {
    return teaches(db, zoneId, userId) ||
           !db.select("SELECT 1 FROM users WHERE id = ? AND class_id = ?", {userId, zoneId}).empty();
}

// Form fields "act" (1 set, 2 read), "zone_id" and, to set, "msg" ("" unpins).
DemoReply pinnedText(const DemoRequest& request, DemoContext& context) {
    // Ids start at 1, so 0 is free to stand for a missing or refused value here and for act below.
    const int64_t zoneId =
        BoundedNumber(request.param("zone_id"), 1, std::numeric_limits<int32_t>::max()).value_or(0);
    const int64_t act = BoundedNumber(request.param("act"), kSet, kRead).value_or(0);
    if (zoneId == 0 || act == 0)
        return ErrorReply(kResultBadRequest, "act or zone_id is not valid.");
    if (!inClass(context.db, zoneId, context.userId))
        return ErrorReply(kResultNotAllowed, "You are not a member of this class.");
    if (act == kSet) {
        // inClass lets pupils through as well, so setting needs this narrower check.
        if (!teaches(context.db, zoneId, context.userId))
            return ErrorReply(kResultNotAllowed, "Only the class's teachers pin messages.");
        // An empty msg is a valid request to unpin, so a missing field must be told apart from it,
        // or a malformed request would wipe the text.
        if (!request.has("msg"))
            return ErrorReply(kResultBadRequest, "msg is missing.");
        const std::string text = request.param("msg");
        if (text.size() > kMaxPinnedBytes)
            return ErrorReply(kResultBadRequest, "msg is too long.");
        // Unpinning stores an empty text in the row instead of deleting it.
        context.db.run("INSERT OR REPLACE INTO chat_top (zone_id, top_info) VALUES (?, ?)", {zoneId, text});
        return OkReply();
    }
    vqJson body;
    vqJson* element = new vqJson();
    element->setStdString("top_info",
                          context.db.selectOne("SELECT top_info FROM chat_top WHERE zone_id = ?", {zoneId}));
    // The reply carries the single text as a one-element "data" array.
    body.appendObjectToArray("data", element, true);
    return JsonReply(body);
}

}  // namespace

void AddChatTopRoutes(DemoRouter& router) {
    router.add("POST", "/rest/chat/top.ashx", DemoAccess::Session, pinnedText);
}

}  // namespace demo
