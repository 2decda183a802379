// The check-ins of the check-in app in a class's feed, with their comments and likes. Members of the
// check-in's class read them, like them and comment; a comment is deleted by its author only.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves a class's check-in feed and the comments and likes below each check-in. The feed takes a
// class id, checks membership itself and builds its elements with checkInRecord. The other
// handlers start from readableCheckIn, which turns the request's "q_id" into an id the user may
// read, or 0, and they refuse on 0 before they read or write comments and likes. Comments and
// likes are rows of their own tables and are counted on each read, so no stored counter has to be
// kept in step. The feed reports success as "result" 0, the others as "code" 0.
constexpr int kMaxPageSize = 20;
constexpr int kMaxListed = 20;
// Counted in bytes: 200 characters of three UTF-8 bytes each make 600, the figure the refusal in
// sendComment names.
constexpr size_t kMaxCommentBytes = 600;

// Code 0 is success, 1 a refusal of access and 2 an unusable text. The message is dereferenced, so
// it must not be null; an empty one leaves "msg" out.
DemoReply Code(int code, const char* message = "") {
    vqJson body;
    body.setInt("code", code);
    if (*message)
        body.setString("msg", message);
    return JsonReply(body);
}

// The check-in "q_id" names when the asker is a member of its class; 0 otherwise.
int64_t readableCheckIn(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("q_id");
    // An id without a row falls back to class 0, so an unknown check-in and one of a foreign class
    // both end as 0 and callers can't tell them apart.
    const int64_t classId =
        DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM checkins WHERE id = ?", {id}, "0"));
    return classId != 0 && DemoClassSpaceCalls::IsMember(context, classId) ? id : 0;
}

// UTC time to the minute, 16 characters, which fits the buffer with room to spare.
std::string now() {
    const time_t seconds = std::time(nullptr);
    struct tm clock {};
    // gmtime_r fills the local struct, where gmtime would use a static one that concurrent calls
    // share.
    gmtime_r(&seconds, &clock);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &clock);
    return text;
}

// Reads the row by position, so the column order of the SELECT in checkInList must match the
// indexes here. The caller takes over the new object. Each record runs two count queries, so a
// full page of 20 runs 40.
vqJson* checkInRecord(const DbRow& row, DemoContext& context) {
    const int64_t id = DemoDatabase::toInt(row[0]);
    auto* record = new vqJson();
    record->setInt64("id", id);
    record->setInt64("q_id", id);
    record->setInt64("class_id", DemoDatabase::toInt(row[1]));
    record->setInt64("vquser_id", DemoDatabase::toInt(row[2]));
    record->setInt64("stype", DemoDatabase::toInt(row[3]));
    record->setStdString("q_name", row[4]);
    record->setStdString("in_time", row[10]);
    // The cover is stored as JSON text. One that doesn't parse leaves "cover_img" out; a good one
    // is cloned because the local object ends with this call.
    vqJson cover;
    if (cover.parse(WithBaseUrl(row[9], context.baseUrl).c_str()))
        record->setObject("cover_img", cover.clone(), true);
    vqJson* basic = record->getObject("basicinfo", true);
    basic->setInt64("t_id", DemoDatabase::toInt(row[5]));
    basic->setInt64("tw_id", DemoDatabase::toInt(row[6]));
    basic->setInt64("t_no", DemoDatabase::toInt(row[7]));
    basic->setInt64("cnt_topic", DemoDatabase::toInt(row[8]));
    // Check-in 7 gets the comment id "daka-7".
    basic->setStdString("commentid", "daka-" + std::to_string(id));
    basic->setInt64("cnt_comment",
                    DemoDatabase::toInt(context.db.selectOne(
                        "SELECT COUNT(*) FROM checkin_comments WHERE checkin_id = ?", {id}, "0")));
    basic->setInt64("cnt_thumbe", DemoDatabase::toInt(context.db.selectOne(
                                      "SELECT COUNT(*) FROM checkin_likes WHERE checkin_id = ?", {id}, "0")));
    // Set first, so "content" is an array even when the stored text is unreadable or holds no
    // objects.
    basic->setEmptyArray("content");
    vqJson content;
    // The stored content is a bare JSON array, so it is wrapped in an object to be fetched by
    // name: [{"a":1}] becomes {"content":[{"a":1}]}. The parts are reached through content, which
    // therefore has to stay alive until the loop ends.
    std::vector<vqJsonNode*>* parts =
        content.parse(("{\"content\":" + WithBaseUrl(row[11], context.baseUrl) + "}").c_str())
            ? content.getArray("content")
            : nullptr;
    // A null list becomes an empty vector, so the loop simply doesn't run. Otherwise the vector of
    // pointers is copied, not the nodes.
    for (vqJsonNode* part : parts ? *parts : std::vector<vqJsonNode*>()) {
        if (part && part->kind == vqJsonNode::kObject)
            basic->appendObjectToArray("content", part->getObject()->clone(), true);
    }
    return record;
}

// "data" {"cls_id", "offset"}: the class's check-ins older than the offset id, newest first.
DemoReply checkInList(const DemoRequest& request, DemoContext& context) {
    vqJson data;
    const int64_t classId = data.parse(request.param("data").c_str()) ? data.getInt64("cls_id", 0) : 0;
    if (!DemoClassSpaceCalls::IsMember(context, classId))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its check-ins.");
    // Offset 0, or a negative one raised to 0, starts at the newest check-in. For the next page
    // the client sends the lowest id it holds: 41 gives ids of 40 and below, at most 20 of them.
    const int64_t offset = std::max<int64_t>(0, data.getInt64("offset", 0));
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // The numbered placeholders let the offset be bound once and used twice.
    const DbRows rows = context.db.select(
        "SELECT id, class_id, user_id, stype, q_name, t_id, tw_id, t_no, cnt_topic, cover, in_time, content "
        "FROM checkins WHERE class_id = ?1 AND (?2 = 0 OR id < ?2) ORDER BY id DESC LIMIT ?3",
        {classId, offset, kMaxListed});
    for (const DbRow& row : rows)
        body.appendObjectToArray("data", checkInRecord(row, context), true);
    return JsonReply(body);
}

// Pages the opposite way from the feed: oldest first, with "_id" as the last comment already seen
// and only higher ids returned.
DemoReply commentList(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    if (id == 0)
        return Code(1, "Only the class's members read its check-ins.");
    // A top of 0 becomes 1 and a top of 50 becomes 20.
    const int64_t top = std::clamp<int64_t>(request.intParam("top"), 1, kMaxPageSize);
    vqJson body;
    body.setInt("code", 0);
    body.setEmptyArray("v1");
    for (const DbRow& row : context.db.select("SELECT id, user_id, to_user_id, cont, in_time FROM "
                                              "checkin_comments WHERE checkin_id = ? AND id > ? "
                                              "ORDER BY id LIMIT ?",
                                              {id, std::max<int64_t>(0, request.intParam("_id")), top})) {
        auto* comment = new vqJson();
        comment->setInt64("_id", DemoDatabase::toInt(row[0]));
        comment->setInt64("vq_user_id", DemoDatabase::toInt(row[1]));
        comment->setInt64("vq_to_user_id", DemoDatabase::toInt(row[2]));
        comment->setStdString("cont", row[3]);
        comment->setStdString("in_time", row[4]);
        comment->setInt64("room_content_id", id);
        body.appendObjectToArray("v1", comment, true);
    }
    // Counts all comments of the check-in, not just this page: with 45 comments and a top of 20,
    // the first page has 20 entries and "v2" is 45.
    body.setInt64("v2", DemoDatabase::toInt(context.db.selectOne(
                            "SELECT COUNT(*) FROM checkin_comments WHERE checkin_id = ?", {id}, "0")));
    return JsonReply(body);
}

DemoReply sendComment(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    const std::string text = request.param("cont");
    if (id == 0)
        return Code(1, "Only the class's members comment on its check-ins.");
    if (text.empty() || text.size() > kMaxCommentBytes)
        return Code(2, "A comment has 1 to 200 characters.");
    // The author and the time come from the session and the server's clock, not from the form. A
    // negative "to_user_id" is stored as 0.
    context.db.run(
        "INSERT INTO checkin_comments (checkin_id, user_id, to_user_id, cont, in_time) VALUES (?, ?, ?, ?, "
        "?)",
        {id, context.userId, std::max<int64_t>(0, request.intParam("to_user_id")), text, now()});
    return Code(0);
}

DemoReply deleteComment(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    const int64_t comment = request.intParam("_id");
    // Matching on the check-in too ties the comment to the one whose membership was checked. A
    // comment that doesn't exist there yields author 0 and gets the same refusal as somebody
    // else's.
    const int64_t author = DemoDatabase::toInt(context.db.selectOne(
        "SELECT user_id FROM checkin_comments WHERE id = ? AND checkin_id = ?", {comment, id}, "0"));
    if (id == 0 || author != context.userId)
        return Code(1, "Only its author deletes a comment.");
    context.db.run("DELETE FROM checkin_comments WHERE id = ?", {comment});
    return Code(0);
}

DemoReply like(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    if (id == 0)
        return Code(1, "Only the class's members like its check-ins.");
    // A like that would break a unique key is skipped without an error, so repeating the request
    // still answers 0.
    context.db.run("INSERT OR IGNORE INTO checkin_likes (checkin_id, user_id) VALUES (?, ?)",
                   {id, context.userId});
    return Code(0);
}

// Taking back a like that isn't there deletes nothing and still answers 0, so a client can repeat
// the call.
DemoReply unlike(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    if (id == 0)
        return Code(1, "Only the class's members like its check-ins.");
    context.db.run("DELETE FROM checkin_likes WHERE checkin_id = ? AND user_id = ?", {id, context.userId});
    return Code(0);
}

DemoReply likers(const DemoRequest& request, DemoContext& context) {
    const int64_t id = readableCheckIn(request, context);
    if (id == 0)
        return Code(1, "Only the class's members read its check-ins.");
    vqJson body;
    body.setInt("code", 0);
    // addIntVector takes a vector of int, hence the narrowing of the ids. They come in user-id
    // order, not in the order of liking.
    std::vector<int> users;
    for (const DbRow& row :
         context.db.select("SELECT user_id FROM checkin_likes WHERE checkin_id = ? ORDER BY user_id", {id}))
        users.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    body.addIntVector("v1", &users);
    return JsonReply(body);
}

}  // namespace

// Under both /c2/comment and /c2/thumb, "ok" adds and "cancel" removes. The handlers rely on the
// session's user for membership and authorship.
void AddCheckInRoutes(DemoRouter& router) {
    router.add("POST", "/share/dakashare.ashx", DemoAccess::Session, checkInList);
    router.add("POST", "/c2/comment/list", DemoAccess::Session, commentList);
    router.add("POST", "/c2/comment/ok", DemoAccess::Session, sendComment);
    router.add("POST", "/c2/comment/cancel", DemoAccess::Session, deleteComment);
    router.add("POST", "/c2/thumb/ok", DemoAccess::Session, like);
    router.add("POST", "/c2/thumb/cancel", DemoAccess::Session, unlike);
    router.add("POST", "/c2/thumb/list", DemoAccess::Session, likers);
}

}  // namespace demo
