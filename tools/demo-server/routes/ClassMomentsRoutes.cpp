// Class moments: a class's record and its posts a page at a time, deleting a post, its comments and
// likes; the talent-show and campaign works of a class, and deleting them. Members
// of the class (its pupils, teachers and the parents of its pupils) read and write; others read nothing. A
// post is deleted by its author or a teacher of the class, a comment by its author or a teacher. A class's
// sign-ins of a day come from its daily roll (every pupil on it signs in at the same time each day) and the
// stored signs of its pupils off the roll; visitors see them when the class's head teacher lets them (the
// class's private flags, which only the head teacher saves).

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoSignIns.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ctime>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace demo {
namespace {

using namespace DemoClassSpaceCalls;

constexpr int kMaxPageSize = 20;
constexpr size_t kMaxCategories = 50;
constexpr int kMaxCommentCharacters = 256;
constexpr int kMinCommentCharacters = 1;
constexpr const char* kPostColumns = "id, class_id, publisher_uid, content, type, create_time";
// Growth posts carry their label's category, 101 to 120; a request for 100 asks for every label.
constexpr int kAllGrowthLabels = 100;
constexpr int kFirstGrowthLabel = 101;
constexpr int kLastGrowthLabel = 120;

bool teaches(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                           {context.userId, classId})
                .empty();
}

// The class of a post the asker may read; 0 when there is none.
int64_t classOfPost(DemoContext& context, int64_t postId) {
    const int64_t classId = DemoDatabase::toInt(context.db.selectOne(
        "SELECT class_id FROM classroom_content WHERE id = ? AND del = 0", {postId}, "0"));
    return IsMember(context, classId) ? classId : 0;
}

std::string now() {
    const time_t seconds = std::time(nullptr);
    struct tm clock {};
    gmtime_r(&seconds, &clock);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &clock);
    return text;
}

std::vector<int> likersOf(DemoContext& context, int64_t postId) {
    std::vector<int> likers;
    for (const DbRow& row : context.db.select(
             "SELECT user_id FROM classroom_likes WHERE content_id = ? ORDER BY user_id", {postId}))
        likers.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    return likers;
}

void classInfo(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    DbRows rows = context.db.select(
        "SELECT c.id, c.school_id, s.province, s.city, s.county FROM classes c JOIN schools s ON s.id = "
        "c.school_id "
        "WHERE c.id = ?",
        {classId});
    if (rows.empty()) {
        Refuse(reply, "There is no such class.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setInt64("class_id", DemoDatabase::toInt(rows[0][0]));
    v->setInt64("school_id", DemoDatabase::toInt(rows[0][1]));
    v->setInt64("province_id", DemoDatabase::toInt(rows[0][2]));
    v->setInt64("city_id", DemoDatabase::toInt(rows[0][3]));
    v->setInt64("area_id", DemoDatabase::toInt(rows[0][4]));
    const int64_t points = ClassPoints(context, classId);
    v->setInt64("all_value", points);
    v->setInt("idx", 1);
    FillClassLevel(*v->getObject("per_level", true), points, -1);
    FillClassLevel(*v->getObject("current_level", true), points, 0);
    FillClassLevel(*v->getObject("next_level", true), points, 1);
    v->setStdString(
        "private_flag",
        context.db.selectOne("SELECT flags FROM class_private_flags WHERE class_id = ?", {classId}));
    reply.setInt("c", kDone);
}

constexpr size_t kMaxFlagsText = 512;
constexpr const char* kFlagKeys[] = {"IsShowSign",   "IsShowPhoto", "IsShowVideo",
                                     "IsShowHonor",  "IsShowArt",   "IsShowCampaign",
                                     "IsShowGrowUp", "IsShowBlog",  "IsShowDaka"};

// A flags text as the feed settings send it: an object of the known switches, each a bool.
bool validFlags(const std::string& text) {
    vqJson flags;
    if (text.empty() || text.size() > kMaxFlagsText || !flags.parse(text.c_str()))
        return false;
    for (const char* key : kFlagKeys) {
        vqJsonNode* node = flags.findNode(key, false);
        if (node && node->kind != vqJsonNode::kBool)
            return false;
    }
    return true;
}

// Whether the class's head teacher lets visitors see that kind of content.
bool showsVisitors(DemoContext& context, int64_t classId, const char* key) {
    vqJson flags;
    const std::string text =
        context.db.selectOne("SELECT flags FROM class_private_flags WHERE class_id = ?", {classId});
    return !text.empty() && flags.parse(text.c_str()) && flags.getBool(key, false);
}

// v1 the school, v2 the class, v3 the flags text; only the class's head teacher changes them.
void savePrivateFlag(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v2", 0);
    const std::string flags = args.getString("v3", "");
    const bool head =
        !context.db
             .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? AND master = 1",
                        {context.userId, classId})
             .empty();
    if (!head) {
        Refuse(reply, "Only the class's head teacher changes what visitors see.");
        return;
    }
    if (!validFlags(flags)) {
        Refuse(reply, "The settings are not readable.");
        return;
    }
    context.db.run("INSERT OR REPLACE INTO class_private_flags (class_id, flags) VALUES (?, ?)",
                   {classId, flags});
    reply.setInt("c", kDone);
    reply.getObject("v", true)->setBool("v1", true);
}

// A request date ("  2026-12-08") as the day it names; "" when it names none.
std::string requestDay(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    const std::string day = start == std::string::npos ? std::string() : text.substr(start, 10);
    const bool shaped =
        day.size() == 10 && day[4] == '-' && day[7] == '-' &&
        std::all_of(day.begin(), day.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    return shaped ? day : std::string();
}

// A post of kPostColumns as the feed lists it, with its likers and comment count.
vqJson* postJson(DemoContext& context, const DbRow& row) {
    auto* post = new vqJson();
    const int64_t id = DemoDatabase::toInt(row[0]);
    post->setInt64("row_id", id);
    post->setInt64("class_id", DemoDatabase::toInt(row[1]));
    post->setInt64("user_id", DemoDatabase::toInt(row[2]));
    post->setStdString("content_value", WithBaseUrl(row[3], context.baseUrl));
    post->setInt64("category", DemoDatabase::toInt(row[4]));
    post->setStdString("in_time", row[5]);
    const std::vector<int> likers = likersOf(context, id);
    post->setInt("thumb_up_num", static_cast<int>(likers.size()));
    post->addIntVector("thumb_up_list", &likers);
    post->setInt64(
        "comments_num",
        DemoDatabase::toInt(context.db.selectOne(
            "SELECT COUNT(*) FROM classroom_comments WHERE content_id = ? AND del = 0", {id}, "0")));
    return post;
}

// v1 class, v2 categories (100: every growth label), v3 the last post seen (0: from the newest), v4 the
// page size; v5 and v6 the first and last day, v7 the publisher.
void contentList(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    std::vector<int> categories;
    args.getIntVector("v2", &categories);
    const int64_t cursor = args.getInt64("v3", 0);
    const int size = std::clamp(args.getInt("v4", 5), 1, kMaxPageSize);
    if (categories.size() > kMaxCategories) {
        Refuse(reply, "Too many categories.");
        return;
    }
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    reply.setInt("c", kDone);
    if (!IsMember(context, classId) || categories.empty())
        return;
    std::string marks;
    const std::string first = requestDay(args.getString("v5", ""));
    const std::string last = requestDay(args.getString("v6", ""));
    const int64_t publisher = args.getInt64("v7", 0);
    DbValues values{classId, cursor, cursor, first, first, last, last, publisher, publisher};
    std::set<int> asked;
    for (int category : categories) {
        if (category != kAllGrowthLabels) {
            asked.insert(category);
            continue;
        }
        for (int label = kFirstGrowthLabel; label <= kLastGrowthLabel; ++label)
            asked.insert(label);
    }
    for (int category : asked) {
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(std::in_place_type<int64_t>, category);
    }
    values.emplace_back(std::in_place_type<int64_t>, size);
    const std::string sql =
        std::string("SELECT ") + kPostColumns +
        " FROM classroom_content WHERE class_id = ? AND del = 0 AND (? = 0 OR id < ?)"
        " AND (? = '' OR substr(create_time, 1, 10) >= ?) AND (? = '' OR substr(create_time, 1, 10) <= ?)"
        " AND (? = 0 OR publisher_uid = ?) AND type IN (" +
        marks + ") ORDER BY id DESC LIMIT ?";
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        v->appendObjectToArray("v1", postJson(context, row), true);
}

void deleteContent(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("v1", 0);
    const int64_t classId = classOfPost(context, postId);
    const int64_t author = DemoDatabase::toInt(
        context.db.selectOne("SELECT publisher_uid FROM classroom_content WHERE id = ?", {postId}, "0"));
    if (classId == 0 || (author != context.userId && !teaches(context, classId))) {
        Refuse(reply, "Only the author or a teacher of the class deletes a post.");
        return;
    }
    if (!context.db.run("UPDATE classroom_content SET del = 1 WHERE id = ?", {postId})) {
        Refuse(reply, "The post could not be deleted.");
        return;
    }
    reply.setInt("c", kDone);
    reply.getObject("v", true)->setBool("v1", true);
}

// v1 post, v2 page size, v3 page.
void comments(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("v1", 0);
    const int size = std::clamp(args.getInt("v2", 5), 1, kMaxPageSize);
    const int page = std::max(1, args.getInt("v3", 1));
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v3");
    reply.setInt("c", kDone);
    if (classOfPost(context, postId) == 0)
        return;
    const int64_t total = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM classroom_comments WHERE content_id = ? AND del = 0", {postId}, "0"));
    v->setInt64("v1", total);
    v->setInt64("v2", (total + size - 1) / size);
    for (const DbRow& row :
         context.db.select("SELECT id, user_id, to_user_id, comments, in_time FROM classroom_comments WHERE "
                           "content_id = ? AND "
                           "del = 0 ORDER BY id LIMIT ? OFFSET ?",
                           {postId, static_cast<int64_t>(size), static_cast<int64_t>(page - 1) * size})) {
        auto* comment = new vqJson();
        comment->setInt64("room_content_id", postId);
        comment->setInt64("row_id", DemoDatabase::toInt(row[0]));
        comment->setInt64("user_id", DemoDatabase::toInt(row[1]));
        comment->setInt64("to_user_id", DemoDatabase::toInt(row[2]));
        comment->setStdString("comments", row[3]);
        comment->setStdString("in_time", row[4]);
        v->appendObjectToArray("v3", comment, true);
    }
}

void saveComment(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("room_content_id", 0);
    const std::string text = args.getString("comments", "");
    const int characters = vq_utf8_char_count(text.c_str());
    if (classOfPost(context, postId) == 0) {
        Refuse(reply, "Only members of the class comment on its posts.");
        return;
    }
    // A reply carries the reply word and the replied-to name before the text.
    if (characters < kMinCommentCharacters || characters > kMaxCommentCharacters + 64) {
        Refuse(reply, "A comment has 1 to 256 characters.");
        return;
    }
    if (!context.db.run("INSERT INTO classroom_comments (content_id, user_id, to_user_id, comments, in_time) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {postId, context.userId, args.getInt64("to_user_id", 0), text, now()})) {
        Refuse(reply, "The comment could not be saved.");
        return;
    }
    reply.setInt("c", kDone);
    reply.getObject("v", true)->setBool("v1", true);
}

// v1 post, v2 comment.
void deleteComment(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("v1", 0);
    const int64_t commentId = args.getInt64("v2", 0);
    const int64_t classId = classOfPost(context, postId);
    const int64_t author = DemoDatabase::toInt(context.db.selectOne(
        "SELECT user_id FROM classroom_comments WHERE id = ? AND content_id = ? AND del = 0",
        {commentId, postId}, "0"));
    vqJson* v = reply.getObject("v", true);
    reply.setInt("c", kDone);
    const bool allowed =
        classId != 0 && author != 0 && (author == context.userId || teaches(context, classId));
    v->setBool("v1",
               allowed && context.db.run("UPDATE classroom_comments SET del = 1 WHERE id = ?", {commentId}));
}

// Liking twice takes the like back: 1 liked, 2 taken back, -1 refused.
void thumbUp(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("ctx_id", 0);
    vqJson* v = reply.getObject("v", true);
    reply.setInt("c", kDone);
    if (classOfPost(context, postId) == 0) {
        v->setInt("v1", -1);
        return;
    }
    const bool liked = !context.db
                            .selectOne("SELECT 1 FROM classroom_likes WHERE content_id = ? AND user_id = ?",
                                       {postId, context.userId})
                            .empty();
    const bool done = liked
                          ? context.db.run("DELETE FROM classroom_likes WHERE content_id = ? AND user_id = ?",
                                           {postId, context.userId})
                          : context.db.run("INSERT INTO classroom_likes (content_id, user_id) VALUES (?, ?)",
                                           {postId, context.userId});
    v->setInt("v1", !done ? (liked ? -2 : -1) : (liked ? 2 : 1));
}

void thumbList(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t postId = args.getInt64("v1", 0);
    std::vector<int> likers;
    if (classOfPost(context, postId) != 0)
        likers = likersOf(context, postId);
    reply.setInt("c", kDone);
    reply.getObject("v", true)->addIntVector("v1", &likers);
}

// A new post of a member: the text (at most 140 characters) and up to 50 pictures named by their resource
// names, or a video; published under the asker or one of the asker's children in the class.
constexpr size_t kMaxContentValue = 64 * 1024;
constexpr int kMaxPostCharacters = 140;
constexpr size_t kMaxPostPictures = 50;

bool isPostCategory(int category) {
    return (category >= 1 && category <= 8) ||
           (category >= kFirstGrowthLabel && category <= kLastGrowthLabel) ||
           (category >= 201 && category <= 208);
}

bool isPictureList(const std::string& list) {
    size_t count = 0;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find('|', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (entry.empty() || entry.find_first_of("\\\"<>") != std::string::npos || ++count > kMaxPostPictures)
            return false;
        start = end + 1;
    }
    return count > 0;
}

void publishContent(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("class_id", 0);
    const int category = args.getInt("category", 0);
    const std::string value = args.getString("content_value", "");
    int64_t publisher = context.userId;
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only members of the class publish in it.");
        return;
    }
    if (const int64_t member = args.getInt64("user_id", 0); member > 0 && member != context.userId) {
        const bool child = !context.db
                                .selectOne(
                                    "SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                                    "WHERE p.parent_id = ? AND p.child_id = ? AND c.class_id = ?",
                                    {context.userId, member, classId})
                                .empty();
        if (!child) {
            Refuse(reply, "A post goes out under the asker or one of the asker's children in the class.");
            return;
        }
        publisher = member;
    }
    vqJson content;
    if (!isPostCategory(category) || value.size() > kMaxContentValue || !content.parse(value.c_str())) {
        Refuse(reply, "The post is not one the class feed takes.");
        return;
    }
    const std::string text = content.getString("content", "");
    const std::string pictures = content.getString("img", "");
    const bool video = content.getObject("video", false) != nullptr;
    if (vq_utf8_char_count(text.c_str()) > kMaxPostCharacters ||
        (!pictures.empty() && !isPictureList(pictures)) || (pictures.empty() && !video)) {
        Refuse(reply, "A post has at most 140 characters and 1 to 50 pictures or a video.");
        return;
    }
    if (!context.db.run(
            "INSERT INTO classroom_content (class_id, publisher_uid, content, content_text, type, "
            "create_time) VALUES (?, ?, ?, ?, ?, ?)",
            {classId, publisher, value, text, static_cast<int64_t>(category), now()})) {
        Refuse(reply, "The post could not be saved.");
        return;
    }
    reply.setInt("c", kDone);
    reply.getObject("v", true)->setInt64(
        "v1", DemoDatabase::toInt(context.db.selectOne("SELECT MAX(id) FROM classroom_content", {}, "0")));
}

int64_t clockReading(const std::string& text) {
    struct tm clock {};
    return strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &clock) ? static_cast<int64_t>(timegm(&clock)) : 0;
}

// "class_id", "page" from 1, "page_size": the campaign works handed in by the class's pupils, newest first,
// as the activity service lists them ("submit_time" is the local clock reading counted as if it were UTC);
// members only.
DemoReply campaignWorks(const DemoRequest& request, DemoContext& context) {
    const int64_t classId = request.intParam("class_id");
    if (!IsMember(context, classId))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its campaign works.");
    const std::optional<DemoPaging> paging =
        DemoPaging::Of(request, {"page", "page_size", 1, DemoPaging::kMaxPageSize});
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    // Both bounds are numbers checked here, written into the statement as such.
    const std::string sql =
        "SELECT w.id, w.campaign_id, w.campaign_name, w.user_id, c.school_id, w.content, w.submit_time, "
        "w.finished, w.likes, w.cnt_comment FROM campaign_works w JOIN classes c ON c.id = w.class_id "
        "WHERE w.class_id = ? AND w.del = 0 ORDER BY w.id DESC LIMIT " +
        std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    for (const DbRow& row : context.db.select(sql.c_str(), {classId})) {
        auto* work = new vqJson();
        work->setInt64("ua_id", DemoDatabase::toInt(row[0]));
        work->setInt64("active_id", DemoDatabase::toInt(row[1]));
        work->setStdString("active_name", row[2]);
        work->setInt64("user_id", DemoDatabase::toInt(row[3]));
        work->setInt64("class_id", classId);
        work->setInt64("school_id", DemoDatabase::toInt(row[4]));
        work->setStdString("ua_content", WithBaseUrl(row[5], context.baseUrl));
        work->setInt64("submit_time", clockReading(row[6]));
        work->setInt("active_state", DemoDatabase::toInt(row[7]) ? 3 : 2);
        work->setInt64("good", DemoDatabase::toInt(row[8]));
        work->setInt64("cnt_comment", DemoDatabase::toInt(row[9]));
        body.appendObjectToArray("data", work, true);
    }
    return JsonReply(body);
}

// "active" the campaign, "ua" the work: a campaign work leaves the class feed when its author or a teacher of
// its class deletes it.
DemoReply removeCampaignWork(const DemoRequest& request, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT user_id, class_id FROM campaign_works WHERE id = ? AND campaign_id = ? AND del = 0",
        {request.intParam("ua"), request.intParam("active")});
    if (rows.empty())
        return ErrorReply(kResultNotAllowed, "There is no such work.");
    if (DemoDatabase::toInt(rows[0][0]) != context.userId &&
        !teaches(context, DemoDatabase::toInt(rows[0][1])))
        return ErrorReply(kResultNotAllowed, "Only its author or a teacher of the class deletes a work.");
    context.db.run("UPDATE campaign_works SET del = 1 WHERE id = ?", {request.intParam("ua")});
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

// v1 the class, v2 the post: the post as the feed lists it, or no "v" when it is gone; members only.
void contentById(vqJson& args, vqJson& reply, DemoContext& context) {
    const int64_t classId = args.getInt64("v1", 0);
    if (!IsMember(context, classId)) {
        Refuse(reply, "Only the class's members see its posts.");
        return;
    }
    reply.setInt("c", kDone);
    const DbRows rows =
        context.db.select((std::string("SELECT ") + kPostColumns +
                           " FROM classroom_content WHERE id = ? AND class_id = ? AND del = 0")
                              .c_str(),
                          {args.getInt64("v2", 0), classId});
    if (!rows.empty())
        reply.setObject("v", postJson(context, rows[0]), true);
}

constexpr int64_t kMaxSignPage = 200;

std::string localDay(time_t seconds) {
    struct tm clock {};
    localtime_r(&seconds, &clock);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &clock);
    return text;
}

// The sign-ins of a class on one day (zid, signdt1 = signdt2, pidx from 1, psize up to 200): the daily
// roll's times on that day, only those passed already, and the day's stored signs of the pupils off the roll,
// newest first, as the server writes its dates.
DemoReply classSignIns(const DemoRequest& request, DemoContext& context) {
    // The sign-in screen's class log spans days: the pupils' stored signs answer it.
    if (request.param("signdt1") != request.param("signdt2"))
        return ClassSignLog(request, context);
    const int64_t classId = request.intParam("zid");
    const std::string day = requestDay(request.param("signdt1"));
    const std::optional<int64_t> page = BoundedNumber(request.param("pidx"), 1, 1000);
    const std::optional<int64_t> size = BoundedNumber(request.param("psize"), 1, kMaxSignPage);
    if (day.empty() || day != requestDay(request.param("signdt2")) || !page || !size)
        return ErrorReply(kResultBadRequest, "Ask for one day's sign-ins a page at a time.");
    if (!IsMember(context, classId) && !showsVisitors(context, classId, "IsShowSign"))
        return ErrorReply(kResultNotAllowed, "Only the class's members see its sign-ins.");
    const time_t seconds = std::time(nullptr);
    const std::string today = localDay(seconds);
    DbRows rows;
    if (day <= today) {
        const std::string latest =
            day < today ? "24:00:00" : context.db.selectOne("SELECT time('now', 'localtime')", {});
        // A pupil off the roll signs himself: his stored sign of the day is one of the class's sign-ins.
        rows = context.db.select(
            "SELECT student_id, signer_id, sign_type, at FROM ("
            "SELECT student_id, signer_id, sign_type, "
            "CAST(strftime('%s', ?1 || ' ' || sign_time, 'utc') AS INTEGER) AS at "
            "FROM class_sign_roll WHERE class_id = ?2 AND sign_time <= ?3 "
            "UNION ALL SELECT s.pupil_id, s.signer_id, s.sign_type, s.sign_time FROM pupil_signs s "
            "JOIN users u ON u.id = s.pupil_id WHERE u.class_id = ?2 AND s.day = ?1 AND s.sign_type = 1 "
            "AND NOT EXISTS (SELECT 1 FROM class_sign_roll r WHERE r.class_id = ?2 AND "
            "r.student_id = s.pupil_id AND r.sign_type = 1)) ORDER BY at DESC LIMIT ?4 OFFSET ?5",
            {day, classId, latest, *size, (*page - 1) * *size});
    }
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt64("total_rows", static_cast<int64_t>(rows.size()));
    data->setEmptyArray("detailed_inf");
    for (const DbRow& row : rows) {
        auto* entry = new vqJson();
        entry->setInt64("stu_user_id", DemoDatabase::toInt(row[0]));
        entry->setInt64("user_id", DemoDatabase::toInt(row[1]));
        entry->setInt64("sign_type", DemoDatabase::toInt(row[2]));
        // The roll's times are local; the date counts UTC milliseconds.
        const int64_t at = DemoDatabase::toInt(row[3]);
        entry->setStdString("sign_datetime", "/Date(" + std::to_string(at * 1000) + "+0800)/");
        data->appendObjectToArray("detailed_inf", entry, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddClassMomentsRoutes(DemoRouter& router) {
    router.addRemoteCall(kSpacePath, "get_class_room_info", classInfo);
    router.addRemoteCall(kSpacePath, "get_class_room_info2", classInfo);
    router.addRemoteCall(kSpacePath, "get_content_list_by_categorys", contentList);
    router.addRemoteCall(kSpacePath, "delete_content", deleteContent);
    router.addRemoteCall(kSpacePath, "get_content_comments_by_page_new", comments);
    router.addRemoteCall(kSpacePath, "save_content_comments", saveComment);
    router.addRemoteCall(kSpacePath, "delete_comment", deleteComment);
    router.addRemoteCall(kSpacePath, "set_zone_space_thumb_up", thumbUp);
    router.addRemoteCall(kSpacePath, "get_thumb_up_list", thumbList);
    router.addRemoteCall(kSpacePath, "publish_content", publishContent);
    router.addRemoteCall(kSpacePath, "save_private_flag", savePrivateFlag);
    router.addRemoteCall(kSpacePath, "get_content_by_id", contentById);
    router.add("GET", "/rest/zonesign/getZoneSignDetailedInfo.ashx", DemoAccess::Session, classSignIns);
    router.add("POST", "/rest/activity/getclsdata.ashx", DemoAccess::Session, campaignWorks);
    router.add("GET", "/rest/activity/removewk.ashx", DemoAccess::Session, removeCampaignWork);
}

}  // namespace demo
