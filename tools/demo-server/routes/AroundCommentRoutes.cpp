// The training directory's comments: pages of an institution's, a lesson's or a teacher's comments and of a
// comment's replies, thumbs given and taken back, the latest thumbs of a comment, writing and deleting
// comments and replies, reservations sent to an institution's owner, and the tag changes of its managers.
// Every call needs a session; the institution must be one the caller may see. A comment is deleted by its
// author or a holder of the directory's power; the audit tags only by such a holder, deletion also by the
// institution's creator, owner and seller.

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/AroundShared.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

using namespace around;

// A page_size outside 1 to 50 is refused, not clamped; an absent one becomes 10.
constexpr int64_t kMaxPageSize = 50;
constexpr int64_t kMaxThumbList = 100;
constexpr size_t kMaxCommentBytes = 4000;
// Review lengths are counted in characters, while kMaxCommentBytes counts bytes and is tested
// first: 1024 characters of four bytes each make 4096 bytes and are refused.
constexpr int kMinReviewLetters = 15;
constexpr int kMaxReviewLetters = 1024;
constexpr size_t kMaxPhone = 32;
constexpr size_t kMaxUserName = 200;
// The highest tag updateTag() reads from a call; a larger number is refused before the new tag is
// worked out.
constexpr int64_t kAllTags = 0x7F;
// Bits of training_units.tag. kAudited and kRemoved have the same values as kPublic and kDeleted
// in AroundShared.h, which Visibility() tests, so a change to one pair must be made to the other.
constexpr int64_t kAudited = 0x01;
constexpr int64_t kWaiting = 0x02;
constexpr int64_t kRemoved = 0x10;
constexpr int64_t kAuditFailed = 0x20;

// The three people's ids decide in updateTag() who may delete, and tag is the value the new tag is
// derived from.
struct Unit {
    int64_t id = 0;
    int64_t user = 0;
    int64_t owner = 0;
    int64_t seller = 0;
    int64_t tag = 0;
};

// The institution the caller may see, or none.
std::optional<Unit> visibleUnit(DemoContext& context, int64_t id) {
    // The id is bound first because its placeholder comes first; Visibility() then appends the
    // values for the condition it adds at the end of the statement.
    DbValues values = {id};
    const std::string sql =
        "SELECT id, user_id, owner_id, seller_id, tag FROM training_units WHERE id = ?" + Visibility(context, &values);
    DbRows rows = context.db.select(sql.c_str(), values);
    if (rows.empty())
        return std::nullopt;
    // The braces fill Unit by position, so the columns of the SELECT and the fields of Unit must
    // keep the same order.
    return Unit{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]), DemoDatabase::toInt(rows[0][2]),
                DemoDatabase::toInt(rows[0][3]), DemoDatabase::toInt(rows[0][4])};
}

// The comment (or reply) of an institution the caller may see: its id, author and institution.
struct Comment {
    int64_t id = 0;
    int64_t user = 0;
    int64_t unit = 0;
};

// Looks the comment up first and then tests its institution with visibleUnit(). A comment of a
// hidden institution comes back as nullopt just like one that does not exist, so the callers
// answer both with the same not-found reply.
std::optional<Comment> visibleComment(DemoContext& context, int64_t id) {
    DbRows rows = context.db.select("SELECT id, user_id, unit_id FROM training_comments WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    Comment comment{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]), DemoDatabase::toInt(rows[0][2])};
    if (!visibleUnit(context, comment.unit))
        return std::nullopt;
    return comment;
}

DemoReply refused(const char* message) {
    return ErrorReply(kResultBadRequest, message);
}

// Reads a row of commentList()'s SELECT by position: columns 0 to 17 are the numbers named in
// ints, 18 is the text and 19 the stored picture list. The object is newly allocated, and the
// caller has to hand it on.
vqJson* commentOf(const DbRow& row, DemoContext& context) {
    auto* comment = new vqJson();
    const char* ints[] = {"id",           "unit_id",      "lesson_id",        "teacher_id",  "comment_id",
                          "user_id",      "score_star",   "score_effect",     "score_teacher", "score_environment",
                          "lesson_type",  "progress",     "school_id",        "tag",         "rec_time",
                          "thumb_cnt",    "comment_cnt",  "thumb_my"};
    for (size_t i = 0; i < std::size(ints); ++i)
        comment->setInt64(ints[i], DemoDatabase::toInt(row[i]));
    // The id is repeated as sort_no because commentList() compares page_start with c.id.
    comment->setInt64("sort_no", DemoDatabase::toInt(row[0]));
    // The SELECT has no time of change, so update_time carries rec_time, column 14.
    comment->setInt64("update_time", DemoDatabase::toInt(row[14]));
    comment->setStdString("comment", row[18]);
    vqJson pictures;
    // An empty or unreadable picture list leaves imagelist out. A clone is handed over, since
    // pictures itself is gone at the end of this function.
    if (!row[19].empty() && pictures.parse(WithBaseUrl(row[19], context.baseUrl).c_str()))
        comment->setObject("imagelist", pictures.clone(), true);
    return comment;
}

// A page of comments: newest first, each page after the "sort_no" of the last one of the page before.
DemoReply commentList(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!BodyOf(request, &body))
        return refused("Ask for the comments of an institution.");
    // An absent number counts as 0, which means no filter for lesson_id and teacher_id, top-level
    // comments for comment_id and the first page for page_start. A member of another kind or out
    // of range gives nullopt and refuses the whole call.
    const auto unit = NumberOf(body, "unit_id", 0, kMaxId);
    const auto lesson = NumberOf(body, "lesson_id", 0, kMaxId);
    const auto teacher = NumberOf(body, "teacher_id", 0, kMaxId);
    const auto of = NumberOf(body, "comment_id", 0, kMaxId);
    const auto start = NumberOf(body, "page_start", 0, kMaxId);
    const auto size = NumberOf(body, "page_size", 1, kMaxPageSize, 10);
    if (!unit || !lesson || !teacher || !of || !start || !size)
        return refused("A comment page is asked for by numbers within range.");
    // A unit_id of 0 passes the range check above and is turned away here.
    if (*unit == 0 || !visibleUnit(context, *unit))
        return ErrorReply(kResultNotFound, "There is no such institution.");
    std::string sql =
        "SELECT c.id, c.unit_id, c.lesson_id, c.teacher_id, c.comment_id, c.user_id, c.score_star, c.score_effect, "
        "c.score_teacher, c.score_environment, c.lesson_type, c.progress, c.school_id, c.tag, c.rec_time, "
        "(SELECT COUNT(*) FROM training_thumbs t WHERE t.comment_id = c.id), "
        "(SELECT COUNT(*) FROM training_comments r WHERE r.comment_id = c.id), "
        "(SELECT COUNT(*) FROM training_thumbs t WHERE t.comment_id = c.id AND t.user_id = ?), "
        "c.comment, c.imagelist FROM training_comments c WHERE c.unit_id = ? AND c.comment_id = ?";
    // The first placeholder lies in the thumb_my subquery, ahead of the WHERE clause, so the
    // caller's id has to be the first value. Each condition added below appends its text and its
    // value together to keep the two in step.
    DbValues values = {context.userId, *unit, *of};
    // Replies are listed whatever lesson or teacher the call names; these filters apply to
    // top-level comments only. When both are given, the lesson decides and the teacher is ignored.
    if (*of == 0 && *lesson != 0) {
        sql += " AND c.lesson_id = ?";
        values.push_back(*lesson);
    } else if (*of == 0 && *teacher != 0) {
        sql += " AND c.teacher_id = ?";
        values.push_back(*teacher);
    }
    // Paging by id instead of by offset keeps later pages in place when new comments arrive in
    // between. With ids 9, 7 and 4 and a page_size of 2, the first page holds 9 and 7, and
    // page_start 7 then gives 4.
    if (*start != 0) {
        sql += " AND c.id < ?";
        values.push_back(*start);
    }
    sql += " ORDER BY c.id DESC LIMIT ?";
    values.push_back(*size);
    vqJson reply;
    // With no matching row, data is still in the reply as an empty array.
    reply.setEmptyArray("data");
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        reply.appendObjectToArray("data", commentOf(row, context), true);
    reply.setInt("result", 0);
    return JsonReply(reply);
}

// Counts afresh from the table, so thumb() must call it after its change for the figures to
// include it.
vqJson* thumbState(DemoContext& context, int64_t comment) {
    auto* data = new vqJson();
    data->setInt64("thumb_cnt", DemoDatabase::toInt(context.db.selectOne(
                                    "SELECT COUNT(*) FROM training_thumbs WHERE comment_id = ?", {comment}, "0")));
    data->setInt64("thumb_my", DemoDatabase::toInt(context.db.selectOne(
                                   "SELECT COUNT(*) FROM training_thumbs WHERE comment_id = ? AND user_id = ?",
                                   {comment, context.userId}, "0")));
    return data;
}

DemoReply thumb(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const bool read = BodyOf(request, &body);
    // The default -1 lies outside the accepted range, so an absent member fails the test below
    // like a bad one. For thumb the fallback must not be 0, since 0 is the valid request to take a
    // thumb back.
    const int64_t id = read ? NumberOf(body, "comment_id", 1, kMaxId, -1).value_or(0) : 0;
    const int64_t give = read ? NumberOf(body, "thumb", 0, 1, -1).value_or(-1) : -1;
    if (id < 1 || give < 0)
        return refused("Give a thumb (1) to a comment or take it back (0).");
    if (!visibleComment(context, id))
        return ErrorReply(kResultNotFound, "There is no such comment.");
    // OR IGNORE skips a row that would break a uniqueness rule of the table, and taking back a
    // thumb never given deletes no row. In both cases the reply reports the state found
    // afterwards.
    if (give == 1)
        context.db.run("INSERT OR IGNORE INTO training_thumbs (comment_id, user_id) VALUES (?, ?)", {id, context.userId});
    else
        context.db.run("DELETE FROM training_thumbs WHERE comment_id = ? AND user_id = ?", {id, context.userId});
    vqJson reply;
    reply.setObject("data", thumbState(context, id), true);
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply thumbList(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // Each value is read only when the one before it was, so limit is nullopt too after a bad body
    // or id. An absent comment_id yields -1 and fails the test below, while an absent limit
    // becomes 20.
    const auto id = BodyOf(request, &body) ? NumberOf(body, "comment_id", 1, kMaxId, -1) : std::nullopt;
    const auto limit = id ? NumberOf(body, "limit", 1, kMaxThumbList, 20) : std::nullopt;
    if (!id || *id < 1 || !limit)
        return refused("Ask for the thumbs of a comment, at most 100.");
    if (!visibleComment(context, *id))
        return ErrorReply(kResultNotFound, "There is no such comment.");
    vqJson reply;
    reply.setEmptyArray("data");
    // The order of giving is taken from rowid, which SQLite normally counts upwards for new rows.
    for (const DbRow& row : context.db.select(
             "SELECT user_id FROM training_thumbs WHERE comment_id = ? ORDER BY rowid DESC LIMIT ?", {*id, *limit})) {
        auto* entry = new vqJson();
        entry->setInt64("user_id", DemoDatabase::toInt(row[0]));
        reply.appendObjectToArray("data", entry, true);
    }
    reply.setInt("result", 0);
    return JsonReply(reply);
}

DemoReply deleteComment(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("id"), 1, kMaxId);
    if (!id)
        return refused("A comment is deleted by its id.");
    const std::optional<Comment> comment = visibleComment(context, *id);
    if (!comment)
        return ErrorReply(kResultNotFound, "There is no such comment.");
    // Visibility is tested before this, so a caller who may not see the institution gets not found
    // and does not learn that the comment exists.
    if (comment->user != context.userId && !IsManager(context))
        return ErrorReply(kResultNotAllowed, "Only its author or a manager deletes a comment.");
    // The thumbs go first because their subquery finds the replies through training_comments; once
    // those rows were gone it would match nothing and leave the thumbs behind. The second
    // statement runs only when the first succeeds, and a failure of either is returned to
    // transaction() as false.
    context.db.transaction([&] {
        return context.db.run("DELETE FROM training_thumbs WHERE comment_id IN "
                              "(SELECT id FROM training_comments WHERE id = ? OR comment_id = ?)",
                              {*id, *id}) &&
               context.db.run("DELETE FROM training_comments WHERE id = ? OR comment_id = ?", {*id, *id});
    });
    return OkReply();
}

// A review (not a reply) rates at least one thing and says something of substance.
bool isReview(const std::string& text, const DbValues& values) {
    // Characters count here, not bytes: fifteen characters of three bytes each make 45 bytes and
    // just pass.
    const int letters = vq_utf8_char_count(text.c_str());
    // Positions 6 to 9 are the four scores, behind the six numbers writeComment() pushes first.
    // All ten must be there as int64_t before the call, or the iterators run past the end or
    // std::get throws.
    const bool scored = std::any_of(values.begin() + 6, values.begin() + 10,
                                    [](const DbValue& score) { return std::get<int64_t>(score) > 0; });
    return scored && letters >= kMinReviewLetters && letters <= kMaxReviewLetters;
}

// A new comment, or a reply when it names the comment it answers.
DemoReply writeComment(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!BodyOf(request, &body))
        return refused("Write a comment on an institution.");
    const char* numbers[] = {"unit_id", "lesson_id", "teacher_id", "comment_id", "lesson_type", "progress"};
    // Grows in the order of the INSERT's placeholders: six numbers, four scores, the user's id,
    // the text. Positions 0, 3 and 6 to 9 are also read by index, so a new member has to be fitted
    // into all these places.
    DbValues values;
    for (const char* key : numbers) {
        const auto value = NumberOf(body, key, 0, kMaxId);
        if (!value)
            return refused("A comment's numbers lie within range.");
        values.push_back(*value);
    }
    // A score of 0, which is also what an absent one becomes, is accepted as not rated; isReview()
    // then asks for at least one above 0.
    for (const char* key : {"score_star", "score_effect", "score_teacher", "score_environment"}) {
        const auto value = NumberOf(body, key, 0, 5);
        if (!value)
            return refused("Scores go from 1 to 5.");
        values.push_back(*value);
    }
    const std::string text = body.getString("comment", "");
    if (text.empty() || text.size() > kMaxCommentBytes)
        return refused("A comment holds a text of at most 4000 bytes.");
    const int64_t unit = std::get<int64_t>(values[0]);
    const int64_t answered = std::get<int64_t>(values[3]);
    if (unit == 0 || !visibleUnit(context, unit))
        return ErrorReply(kResultNotFound, "There is no such institution.");
    // The answered comment must belong to the institution the call names, or the reply would be
    // stored under one institution and answer a comment of another. Replies do not pass through
    // isReview(), so a short text without scores is enough.
    if (answered != 0) {
        const std::optional<Comment> comment = visibleComment(context, answered);
        if (!comment || comment->unit != unit)
            return ErrorReply(kResultNotFound, "There is no such comment to answer.");
    } else if (!isReview(text, values)) {
        return refused("A review gives a score and a text of 15 to 1024 characters.");
    }
    values.push_back(context.userId);
    values.push_back(text);
    // The author is the session's user, never a member of the body, and the database's clock gives
    // rec_time in seconds since 1970.
    context.db.run("INSERT INTO training_comments (unit_id, lesson_id, teacher_id, comment_id, lesson_type, progress, "
                   "score_star, score_effect, score_teacher, score_environment, user_id, comment, rec_time) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, strftime('%s', 'now'))",
                   values);
    return OkReply();
}

bool isPhone(const std::string& phone) {
    // The cast is needed because std::isdigit is undefined for negative values, which the bytes of
    // non-ASCII text have where char is signed.
    return !phone.empty() && phone.size() <= kMaxPhone && std::all_of(phone.begin(), phone.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == ' ';
    });
}

// The phone number reaches the institution's owner alone.
DemoReply reserve(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // An unreadable body gives 0 and an absent unit_id -1, so both fail the test below, whatever
    // phone and name hold.
    const int64_t unitId = BodyOf(request, &body) ? NumberOf(body, "unit_id", 1, kMaxId, -1).value_or(0) : 0;
    const std::string phone = body.getString("phone", "");
    const std::string name = body.getString("user_name", "");
    if (unitId < 1 || !isPhone(phone) || name.size() > kMaxUserName)
        return refused("Reserve at an institution with a phone number.");
    const std::optional<Unit> unit = visibleUnit(context, unitId);
    if (!unit)
        return ErrorReply(kResultNotFound, "There is no such institution.");
    // The owner is copied as it stands now, so a later change of owner does not move the
    // reservation. The user_name may be empty.
    context.db.run("INSERT INTO training_reservations (unit_id, owner_id, user_id, phone, user_name) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {unit->id, unit->owner, context.userId, phone, name});
    return OkReply();
}

// Action 1 audits (published), 2 fails the audit, both for the directory's managers; 3 deletes, also for
// the institution's people. The tag asked for must be the one the action gives.
DemoReply updateTag(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    const auto unitId = BodyOf(request, &body) ? NumberOf(body, "unit_id", 1, kMaxId, -1) : std::nullopt;
    // An absent tag becomes 0, which is refused further down because each action's result has at
    // least one bit set.
    const auto tag = unitId ? NumberOf(body, "tag", 0, kAllTags) : std::nullopt;
    const auto action = tag ? NumberOf(body, "action", 1, 3, -1) : std::nullopt;
    if (!unitId || *unitId < 1 || !tag || !action || *action < 1)
        return refused("Change an institution's tag by an action from 1 to 3.");
    const std::optional<Unit> unit = visibleUnit(context, *unitId);
    if (!unit)
        return ErrorReply(kResultNotFound, "There is no such institution.");
    const bool own = context.userId == unit->user || context.userId == unit->owner || context.userId == unit->seller;
    // The institution's creator, owner and seller get past this only with action 3; a manager
    // needs no tie to the institution for any of the three.
    if (!IsManager(context) && !(*action == 3 && own))
        return ErrorReply(kResultNotAllowed, "That change is not yours to make.");
    // Each action clears the bits that contradict its outcome and sets its own, while bit 0x40
    // survives all three. Action 1 turns 0x42 into 0x41, action 2 turns 0x41 into 0x60, and action
    // 3 turns 0x41 into 0x50.
    const int64_t expected = *action == 1   ? (unit->tag & ~int64_t{0x32}) | kAudited
                             : *action == 2 ? (unit->tag & ~int64_t{0x1F}) | kAuditFailed
                                            : (unit->tag & ~int64_t{0x2F}) | kRemoved;
    // A caller working from an outdated tag is refused when its result differs from the one
    // derived here. Action 1 also needs the waiting or the failed bit: a tag of 0x10 has neither,
    // so a deleted institution is not published again this way.
    if (*tag != expected || (*action == 1 && (unit->tag & (kWaiting | kAuditFailed)) == 0))
        return refused("That tag does not follow from the action.");
    context.db.run("UPDATE training_units SET tag = ? WHERE id = ?", {*tag, unit->id});
    return OkReply();
}

}  // namespace

// Called by AddAroundRoutes(). Only del_comment is a GET and takes its id as a request parameter;
// the other handlers read a JSON body.
void AddAroundCommentRoutes(DemoRouter& router) {
    router.add("POST", "/around/comment_list", DemoAccess::Session, commentList);
    router.add("POST", "/around/thumb", DemoAccess::Session, thumb);
    router.add("POST", "/around/thumb_list", DemoAccess::Session, thumbList);
    router.add("GET", "/around/del_comment", DemoAccess::Session, deleteComment);
    router.add("POST", "/around/comment", DemoAccess::Session, writeComment);
    router.add("POST", "/around/reserve", DemoAccess::Session, reserve);
    router.add("POST", "/around/update_tag", DemoAccess::Session, updateTag);
}

}  // namespace demo
