// The comments and goods of a first-design homework (app 1044). Its sender, its pupils and their parents
// read them; the sender always writes and answers any of its pupils, the others write as "tag_comment"
// allows (0 nobody, 3 without answering anyone else) and always in their own conversation; the writer or
// the sender deletes a comment; every reader gives one good.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

// Serves the comments and goods of one homework from the homework, replies and goods tables. Each
// handler first calls ReadableTopic, which settles both whether the homework exists and whether
// the signed-in user may read it, and answers not found when either fails. The Topic it returns
// carries the publisher, and comparing that with the signed-in user decides who gets the sender's
// rights. AddHomeworkV1CommentRoutes registers only the good handler; the list, new and delete
// handlers stand outside the unnamed namespace so that other route files can call them.
constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxHomeworkId = 64;
constexpr int64_t kMaxPageSize = 50;
constexpr size_t kMaxBody = 2048;

struct Topic {
    std::string hwId;
    int64_t publisher = 0;
    int64_t tagComment = 0;
};

// The user is a parameter because the check serves two questions: may the caller read, and is the
// person the sender answers a pupil of this homework.
bool IsReceiver(DemoContext& context, const std::string& hwId, int64_t user) {
    return !context.db
                .selectOne("SELECT 1 FROM hw2_receivers WHERE hw_id = ? AND stu_id = ?", {hwId, user})
                .empty();
}

bool IsParentOfReceiver(DemoContext& context, const std::string& hwId) {
    return !context.db
                .selectOne("SELECT 1 FROM hw2_receivers r JOIN parents p ON p.child_id = r.stu_id"
                           " WHERE r.hw_id = ? AND p.parent_id = ?",
                           {hwId, context.userId})
                .empty();
}

// The homework named by the parameter, when the signed-in user may read its comments.
std::optional<Topic> ReadableTopic(const DemoRequest& request, DemoContext& context, const char* idName) {
    const std::string hwId = request.param(idName);
    // The app id is compared as text, so "01044" is refused. The length is bounded before the id
    // reaches a query.
    if (request.param("app_id") != "1044" || hwId.empty() || hwId.size() > kMaxHomeworkId)
        return std::nullopt;
    const DbRows rows = context.db.select("SELECT publisher, tag_comment FROM hw2_homework WHERE id = ?", {hwId});
    if (rows.empty())
        return std::nullopt;
    Topic topic{hwId, DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1])};
    // The publisher is recognised from the row already loaded; only other users cost the receiver
    // query, and only non-receivers the parent query.
    if (topic.publisher != context.userId && !IsReceiver(context, hwId, context.userId) &&
        !IsParentOfReceiver(context, hwId))
        return std::nullopt;
    return topic;
}

DemoReply NoTopic() {
    return ErrorReply(kResultNotFound, "There is no such homework for you.");
}

DemoReply Good(const DemoRequest& request, DemoContext& context) {
    const auto topic = ReadableTopic(request, context, "topic_id");
    if (!topic)
        return NoTopic();
    // Looks before inserting, so a second good from the same user gets a clear refusal and adds no
    // row.
    if (!context.db.selectOne("SELECT 1 FROM hw2_goods WHERE hw_id = ? AND user_id = ?", {topic->hwId, context.userId})
             .empty())
        return ErrorReply(kResultNotAllowed, "You have already marked this homework good.");
    context.db.run("INSERT INTO hw2_goods (hw_id, user_id) VALUES (?, ?)", {topic->hwId, context.userId});
    return OkReply();
}

}  // namespace

DemoReply HomeworkV1ListReplies(const DemoRequest& request, DemoContext& context) {
    const auto topic = ReadableTopic(request, context, "id");
    const auto paging = DemoPaging::Of(request, {"page", "page_size", 1, kMaxPageSize});
    if (!topic || !paging)
        return NoTopic();
    vqJson body;
    body.setInt("result", 0);
    // Counts every comment of the homework, not just those on this page, so the client can tell
    // how many pages there are.
    body.setInt64("totals", DemoDatabase::toInt(context.db.selectOne(
                                "SELECT COUNT(*) FROM hw2_replies WHERE hw_id = ?", {topic->hwId}, "0")));
    body.setEmptyArray("list");
    // Names go with the selected columns by position, so both lists must change together. Ordering
    // by id descending puts the newest comment first.
    AppendRows(&body, "list",
               context.db.select("SELECT id, reply_tm, user_id, body, session_user FROM hw2_replies WHERE hw_id = ?"
                                 " ORDER BY id DESC LIMIT ? OFFSET ?",
                                 {topic->hwId, paging->size, paging->offset()}),
               {{"reply_id", DemoColumn::Int},
                {"reply_tm", DemoColumn::Int},
                {"reply_user", DemoColumn::Int},
                {"body"},
                {"session_user", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply HomeworkV1NewReply(const DemoRequest& request, DemoContext& context) {
    const auto topic = ReadableTopic(request, context, "id");
    if (!topic)
        return NoTopic();
    const std::string text = request.param("body");
    // The size is in bytes, so text with multi-byte characters reaches the limit with fewer than
    // 2048 characters.
    if (text.empty() || text.size() > kMaxBody)
        return ErrorReply(kResultBadRequest, "A comment holds some text, at most 2 KB.");
    const bool sender = topic->publisher == context.userId;
    // A conversation is known by its pupil or parent, not by the writer. When user 9 writes,
    // user_id and session_user are both 9; when sender 5 answers him, user_id is 5 and
    // session_user is 9.
    int64_t conversation = context.userId;
    if (sender) {
        // Without session_user the sender writes in his own conversation. A value that is present
        // but unreadable is refused, not replaced by that default.
        const auto answered = request.has("session_user") ? BoundedNumber(request.param("session_user"), 1, kMaxId)
                                                          : std::optional<int64_t>(context.userId);
        if (!answered || (*answered != context.userId && !IsReceiver(context, topic->hwId, *answered)))
            return ErrorReply(kResultBadRequest, "The sender answers only pupils of this homework.");
        conversation = *answered;
    } else {
        if (topic->tagComment == 0)
            return ErrorReply(kResultNotAllowed, "This homework takes no comments.");
        // Naming one's own conversation is allowed but changes nothing, since conversation already
        // holds the caller's id.
        if (request.has("session_user") && request.param("session_user") != std::to_string(context.userId))
            return ErrorReply(kResultNotAllowed, "You write in your own conversation only.");
    }
    return context.db.run("INSERT INTO hw2_replies (hw_id, user_id, session_user, body, reply_tm) VALUES"
                          " (?, ?, ?, ?, CAST(strftime('%s', 'now') AS INTEGER))",
                          {topic->hwId, context.userId, conversation, text})
               ? OkReply()
               : ErrorReply(kResultBadRequest, "The comment was not kept.");
}

DemoReply HomeworkV1DeleteReply(const DemoRequest& request, DemoContext& context) {
    const auto topic = ReadableTopic(request, context, "topic_id");
    const auto replyId = BoundedNumber(request.param("reply_id"), 1, kMaxId);
    if (!topic || !replyId)
        return ErrorReply(kResultNotFound, "There is no such comment for you.");
    // The hw_id condition ties the comment to the homework just checked. Without it, the sender of
    // one homework could name it and delete a comment under another.
    const DbRows rows =
        context.db.select("SELECT user_id FROM hw2_replies WHERE id = ? AND hw_id = ?", {*replyId, topic->hwId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such comment for you.");
    if (DemoDatabase::toInt(rows[0][0]) != context.userId && topic->publisher != context.userId)
        return ErrorReply(kResultNotAllowed, "Only who wrote it or sent the homework deletes a comment.");
    // The id alone is enough here, because the select above found it under this homework.
    context.db.run("DELETE FROM hw2_replies WHERE id = ?", {*replyId});
    return OkReply();
}

void AddHomeworkV1CommentRoutes(DemoRouter& router) {
    router.add("GET", "/news/good.ashx", DemoAccess::Session, Good);
}

}  // namespace demo
