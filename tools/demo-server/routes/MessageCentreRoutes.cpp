// The message centre: the unread counts of the user's messages by kind and of the school notices, and the
// messages of one kind page by page, newest first. Every user reads only the messages sent to them; listing
// a kind marks its messages up to the newest one as read.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>

namespace demo {
namespace {

// The kinds of messages there are.
constexpr int64_t kKinds[] = {1, 2, 4, 8};
constexpr int64_t kMaxMessagesPage = 50;

// The kinds are single values, not a mask to combine: 3 is refused although 1 and 2 are both
// kinds.
bool isKind(int64_t kind) {
    for (int64_t known : kKinds)
        if (known == kind)
            return true;
    return false;
}

// A user who has never listed this kind gets 0, so every message with a time above 0 counts as
// unread.
int64_t lastReadTime(DemoContext& context, int64_t kind) {
    return DemoDatabase::toInt(
        context.db.selectOne("SELECT last_read_time FROM msgcenter_reads WHERE user_id = ? AND msg_type = ?",
                             {context.userId, kind}, "0"));
}

DemoReply newMessageCount(const DemoRequest&, DemoContext& context) {
    vqJson body;
    // SQLite binds & more tightly than =, so the test reads (n.status & 1) = 0: a notice with
    // status 2 is counted, one with status 3 is not.
    body.setChildInt("data", "notice_total",
                     static_cast<int>(DemoDatabase::toInt(context.db.selectOne(
                         "SELECT COUNT(*) FROM notice_receivers r JOIN notices n ON n.id = r.notice_id "
                         "WHERE r.user_id = ? AND r.read = 0 AND n.status & 1 = 0",
                         {context.userId}, "0"))));
    vqJson* data = body.getObject("data", true);
    data->appendArrayNode("unread_msg", nullptr);
    // The kinds the user has messages of.
    for (const DbRow& row : context.db.select(
             "SELECT DISTINCT msg_type FROM msgcenter_messages WHERE user_id = ? ORDER BY msg_type", {context.userId})) {
        // The kinds come from the user's own messages, so a kind that is read to the end stays in
        // the list with an unread_count of 0.
        const int64_t kind = DemoDatabase::toInt(row[0]);
        const int64_t readUpTo = lastReadTime(context, kind);
        // The comparison is strict, so a message at the read time itself is read: with a read time
        // of 100 and messages at 90, 100 and 120, one is unread.
        const int64_t unread = DemoDatabase::toInt(context.db.selectOne(
            "SELECT COUNT(*) FROM msgcenter_messages WHERE user_id = ? AND msg_type = ? AND msg_time > ?",
            {context.userId, kind, readUpTo}, "0"));
        auto* element = new vqJson();
        element->setInt64("msg_type", kind);
        element->setInt64("unread_count", unread);
        element->setInt64("last_read_time", readUpTo);
        data->appendObjectToArray("unread_msg", element, true);
    }
    return JsonReply(body);
}

// Form fields "mt" (the kind), "pi" (the page, from 1) and "ps" (its size).
DemoReply messageContent(const DemoRequest& request, DemoContext& context) {
    // The range check leaves 1 to 8, and isKind then drops 3, 5, 6 and 7.
    const std::optional<int64_t> kind = BoundedNumber(request.param("mt"), 1, 8);
    if (!kind || !isKind(*kind))
        return ErrorReply(kResultBadRequest, "No such kind of message.");
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"pi", "ps", 1, kMaxMessagesPage});
    if (!paging)
        return DemoPaging::Refusal();
    // The id settles messages with the same time, so that they keep one order from page to page.
    const DbRows rows = context.db.select(
        "SELECT msg_time, text, app_id, sub_id, from_user FROM msgcenter_messages WHERE user_id = ? AND "
        "msg_type = ? ORDER BY msg_time DESC, id DESC LIMIT ? OFFSET ?",
        {context.userId, *kind, paging->size, paging->offset()});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    // Counts all messages of the kind, not just this page, so the client can work out how many
    // pages there are.
    data->setInt64("total_row", DemoDatabase::toInt(context.db.selectOne(
                                    "SELECT COUNT(*) FROM msgcenter_messages WHERE user_id = ? AND msg_type = ?",
                                    {context.userId, *kind}, "0")));
    AppendRows(data, "msg_content", rows,
               {{"msg_time", DemoColumn::Int},
                {"text"},
                {"app_id", DemoColumn::Int},
                {"sub_id"},
                {"from_user", DemoColumn::Int}});
    // Any page marks the whole kind as read, since MAX covers all its messages. Without HAVING,
    // the aggregate would yield a row with a NULL time for a kind that has no messages. On
    // conflict the later time wins, so the mark never moves back: a stored 120 stays when the
    // newest message is now at 100.
    context.db.run(
        "INSERT INTO msgcenter_reads (user_id, msg_type, last_read_time) SELECT ?, ?, MAX(msg_time) FROM "
        "msgcenter_messages WHERE user_id = ? AND msg_type = ? HAVING COUNT(*) > 0 "
        "ON CONFLICT (user_id, msg_type) DO UPDATE SET last_read_time = MAX(last_read_time, "
        "excluded.last_read_time)",
        {context.userId, *kind, context.userId, *kind});
    return JsonReply(body);
}

}  // namespace

// The counts answer both GET and POST with the same handler.
void AddMessageCentreRoutes(DemoRouter& router) {
    router.add("GET", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
    router.add("POST", "/msgcenter/newmsgcount", DemoAccess::Session, newMessageCount);
    router.add("POST", "/msgcenter/msgcontent", DemoAccess::Session, messageContent);
}

}  // namespace demo
