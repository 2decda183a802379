// The comment service of content items: comments and replies with paging, likes of the content and of
// comments, counts, and bars on users from an app's comments. The writer and the liker are always the
// session's user. Comments belong to the items of the apps that take them: a school notice, which its
// receivers and managers read and, once its author opened it to comments, write in; an article of the
// school news, which the users of its school read and write in; a released article of the news channels,
// which every signed-in user reads and, unless its comments are off, writes in; an art-show or campaign
// work of a class, which the class's members read and write in, and whose author and the class's teachers
// delete comments on; a live lesson or meeting, which every signed-in user reads and writes in, as every
// one opens its detail. Any other item takes none.

#include "base/vqJson.h"
#include "tools/demo-server/DemoNoticeAccess.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoClassSpaceCalls.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace demo {
namespace {

constexpr int kMaxPageSize = 100;
constexpr size_t kMaxCommentBytes = 4000;
constexpr size_t kMaxContentIdBytes = 64;
// One count request names the items of one list page at most.
constexpr size_t kMaxCountedItems = 100;
constexpr int64_t kNoticesApp = 1005;
constexpr int64_t kSchoolNewsApp = 1041;
// The portal of the same articles, whose replies come from the message centre as well.
constexpr int64_t kSchoolNewsPortalApp = 1104;
// The articles of the news channels.
constexpr int64_t kChannelNewsApp = 1065;
constexpr int64_t kArtShowApp = 1033;
constexpr int64_t kCampaignWorksApp = 1036;
constexpr int64_t kLiveLessonsApp = 1068;

enum class Use { Read, Write };

bool isClassWorkApp(int64_t appId) {
    return appId == kArtShowApp || appId == kCampaignWorksApp;
}

// The author and the class of a class's art-show or campaign work still shown; empty when there is none.
DbRows classWork(DemoContext& context, int64_t appId, const std::string& workId) {
    return context.db.select(appId == kArtShowApp
                                 ? "SELECT user_id, class_id FROM talent WHERE id = ? AND del = 0"
                                 : "SELECT user_id, class_id FROM campaign_works WHERE id = ? AND del = 0",
                             {workId});
}

// Whether the session's user deletes any comment on a class's work: its author and the class's teachers.
bool managesWorkComments(DemoContext& context, int64_t appId, const std::string& workId) {
    const DbRows work = classWork(context, appId, workId);
    if (work.empty())
        return false;
    return DemoDatabase::toInt(work[0][0]) == context.userId ||
           !context.db
                .selectOne("SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ?",
                           {context.userId, DemoDatabase::toInt(work[0][1])})
                .empty();
}

// The refusal for the session's user using the comments of an item that way; nullopt when allowed.
std::optional<DemoReply> refusal(DemoContext& context, int64_t appId, const std::string& contentId, Use use) {
    if (contentId.empty() || contentId.size() > kMaxContentIdBytes)
        return ErrorReply(kResultBadRequest, "A comment names the item it belongs to.");
    bool sees = false;
    bool writes = false;
    if (appId == kNoticesApp) {
        const DemoNoticeAccess notice(context.db, context.userId);
        sees = notice.MaySee(contentId);
        writes = sees && notice.TakesComments(contentId);
    } else if (appId == kSchoolNewsApp || appId == kSchoolNewsPortalApp) {
        sees = writes = !context.db
                             .selectOne("SELECT 1 FROM news_articles a JOIN news_columns c ON c.column_id = "
                                        "a.column_id JOIN users u ON u.school_id = c.school_id WHERE "
                                        "a.information_id = ? AND u.id = ?",
                                        {contentId, context.userId}, "")
                             .empty();
    } else if (appId == kChannelNewsApp) {
        // Every signed-in user reads a released article; its author turns its comments off.
        const DbRows article = context.db.select(
            "SELECT vote_on FROM news_channel_articles WHERE news_id = ? AND news_status = 1 AND "
            "del_status = 0",
            {contentId});
        sees = !article.empty();
        writes = sees && DemoDatabase::toInt(article[0][0]) == 1;
    } else if (isClassWorkApp(appId)) {
        const DbRows work = classWork(context, appId, contentId);
        sees = writes =
            !work.empty() && DemoClassSpaceCalls::IsMember(context, DemoDatabase::toInt(work[0][1]));
    } else if (appId == kLiveLessonsApp) {
        // The lessons whose detail opens: a series' parts are shown inside their series.
        sees = writes =
            !context.db
                 .selectOne("SELECT 1 FROM live_lessons WHERE id = ? AND del = 0 AND series_id = ''",
                            {contentId}, "")
                 .empty();
    }
    if (!sees)
        return ErrorReply(kResultNotFound, "No such item takes comments.");
    if (use == Use::Write && !writes)
        return ErrorReply(kResultNotAllowed, "This item takes no comments.");
    return std::nullopt;
}

std::optional<DemoReply> refusal(const DemoRequest& request, DemoContext& context, Use use) {
    return refusal(context, request.intParam("app_id"), request.param("content_id"), use);
}

// Pages count from 1 ("start_page"); the newest-first list reads only the size.
std::optional<DemoPaging> paging(const DemoRequest& request) {
    return DemoPaging::Of(request, {"start_page", "page_size", 1, kMaxPageSize});
}

// The records of a page: id, writer, addressee, text, time, level, replies, likes and the asker's like.
const char* const kRecordColumns =
    "SELECT c.id, c.from_user, c.to_user, c.comment, c.rec_time, c.level, "
    "(SELECT COUNT(*) FROM comments r WHERE r.parent_id = c.id), "
    "(SELECT COUNT(*) FROM comment_thumbs t WHERE t.comment_id = c.id), "
    "(SELECT COUNT(*) FROM comment_thumbs t WHERE t.comment_id = c.id AND t.user_id = ?), c.parent_id "
    "FROM comments c WHERE c.app_id = ? AND c.content_id = ? AND c.parent_id = ? ";

DemoReply listReply(const DbRows& rows) {
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    ret->appendArrayNode("list", nullptr);
    AppendRows(ret, "list", rows,
               {{"id", DemoColumn::Int},
                {"from_user", DemoColumn::Int},
                {"to_user", DemoColumn::Int},
                {"comment"},
                {"rec_time"},
                {"level", DemoColumn::Int},
                {"comment_cnt", DemoColumn::Int},
                {"thumb_cnt", DemoColumn::Int},
                {"my_thumb_cnt", DemoColumn::Int},
                {"to_comment", DemoColumn::Int}});
    return JsonReply(body);
}

DbValues pageKeys(const DemoRequest& request, DemoContext& context) {
    return {context.userId, request.intParam("app_id"), request.param("content_id"),
            request.intParam("comment_id")};
}

// Newest first after "start_id" (0: from the newest), or oldest first with "asc"; "include" keeps the start.
DemoReply getComments(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> page = paging(request);
    if (!page)
        return DemoPaging::Refusal();
    if (std::optional<DemoReply> refused = refusal(request, context, Use::Read))
        return *refused;
    const int64_t startId = request.intParam("start_id");
    const bool ascending = request.intParam("asc") == 1;
    const bool include = request.intParam("include") == 1;
    std::string sql = kRecordColumns;
    if (startId > 0)
        sql += ascending ? (include ? "AND c.id >= ? " : "AND c.id > ? ")
                         : (include ? "AND c.id <= ? " : "AND c.id < ? ");
    sql += ascending ? "ORDER BY c.id LIMIT ?" : "ORDER BY c.id DESC LIMIT ?";
    DbValues values = pageKeys(request, context);
    if (startId > 0)
        values.emplace_back(std::in_place_type<int64_t>, startId);
    values.emplace_back(std::in_place_type<int64_t>, page->size);
    return listReply(context.db.select(sql.c_str(), values));
}

// Most liked first; pages count from 1.
DemoReply getCommentsByThumb(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> page = paging(request);
    if (!page)
        return DemoPaging::Refusal();
    if (std::optional<DemoReply> refused = refusal(request, context, Use::Read))
        return *refused;
    DbValues values = pageKeys(request, context);
    values.emplace_back(std::in_place_type<int64_t>, page->size);
    values.emplace_back(std::in_place_type<int64_t>, page->offset());
    return listReply(context.db.select(
        (std::string(kRecordColumns) + "ORDER BY 8 DESC, c.id DESC LIMIT ? OFFSET ?").c_str(), values));
}

DemoReply addComment(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("comment");
    if (text.empty() || text.size() > kMaxCommentBytes)
        return ErrorReply(kResultBadRequest, "A comment needs a text of at most 4000 bytes.");
    if (std::optional<DemoReply> refused = refusal(request, context, Use::Write))
        return *refused;
    const int64_t parentId = request.intParam("comment_id");
    if (parentId > 0 && context.db.selectOne("SELECT COUNT(*) FROM comments WHERE id = ? AND app_id = ? AND "
                                             "content_id = ?",
                                             {parentId, request.intParam("app_id"), request.param("content_id")},
                                             "0") == "0")
        return ErrorReply(kResultNotFound, "The comment replied to is gone.");
    const std::optional<int64_t> level = BoundedNumber(request.param("level").empty() ? "0" : request.param("level"), 0, 1);
    const int64_t toUser = request.intParam("to_user");
    if (!level || (toUser != 0 && context.db.selectOne("SELECT 1 FROM users WHERE id = ?", {toUser}, "").empty()))
        return ErrorReply(kResultBadRequest, "A comment answers a user of the platform at level 0 or 1.");
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", std::localtime(&now));
    std::string id;
    const bool stored = context.db.transaction([&] {
        id = context.db.run("INSERT INTO comments(app_id, content_id, parent_id, from_user, to_user, comment, "
                            "rec_time, level) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                            {request.intParam("app_id"), request.param("content_id"), parentId, context.userId,
                             toUser, text, std::string(when), *level})
                 ? context.db.selectOne("SELECT last_insert_rowid()", {})
                 : "";
        return !id.empty();
    });
    if (!stored)
        return ErrorReply(kResultBadRequest, "The comment could not be stored.");
    vqJson body;
    vqJson* comment = body.getObject("ret", true)->getObject("comment", true);
    comment->setInt64("id", DemoDatabase::toInt(id));
    comment->setInt64("from_user", context.userId);
    comment->setInt64("to_user", toUser);
    comment->setStdString("comment", text);
    comment->setString("rec_time", when);
    comment->setInt64("level", *level);
    comment->setInt64("to_comment", parentId);
    comment->setInt("comment_cnt", 0);
    comment->setInt("thumb_cnt", 0);
    comment->setInt("val", 10);
    return JsonReply(body);
}

// The writer deletes a comment, and so do the managers of the notice or the class's work it is on; its
// replies go with it.
DemoReply delComment(const DemoRequest& request, DemoContext& context) {
    const int64_t id = request.intParam("comment_id");
    const DbRows rows =
        context.db.select("SELECT from_user, app_id, content_id FROM comments WHERE id = ?", {id});
    if (rows.empty() || refusal(context, DemoDatabase::toInt(rows[0][1]), rows[0][2], Use::Read))
        return ErrorReply(kResultNotFound, "No such comment.");
    const int64_t appId = DemoDatabase::toInt(rows[0][1]);
    const bool managed = appId == kNoticesApp
                             ? DemoNoticeAccess(context.db, context.userId).Manages(rows[0][2])
                             : isClassWorkApp(appId) && managesWorkComments(context, appId, rows[0][2]);
    if (DemoDatabase::toInt(rows[0][0]) != context.userId && !managed)
        return ErrorReply(kResultNotAllowed, "Only the writer deletes a comment.");
    context.db.run(
        "DELETE FROM comment_thumbs WHERE comment_id = ? OR comment_id IN "
        "(SELECT id FROM comments WHERE parent_id = ?)",
        {id, id});
    context.db.run("DELETE FROM comments WHERE id = ? OR parent_id = ?", {id, id});
    return OkReply();
}

// "content_ids": quoted ids separated by commas.
DemoReply contentCounts(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    vqJson* ret = body.getObject("ret", true);
    ret->appendArrayNode("list", nullptr);
    const std::string ids = request.param("content_ids");
    size_t at = 0;
    for (size_t counted = 0; at < ids.size(); ++counted) {
        size_t end = ids.find(',', at);
        if (end == std::string::npos)
            end = ids.size();
        std::string id = ids.substr(at, end - at);
        at = end + 1;
        if (id.size() < 2 || id.front() != '\'' || id.back() != '\'' || counted == kMaxCountedItems)
            return ErrorReply(kResultBadRequest, "content_ids holds at most 100 quoted ids.");
        id = id.substr(1, id.size() - 2);
        if (std::optional<DemoReply> refused = refusal(context, request.intParam("app_id"), id, Use::Read))
            return *refused;
        const DbValues keys = {request.intParam("app_id"), id};
        auto* counts = new vqJson();
        counts->setStdString("content_id", id);
        counts->setInt64(
            "comment_cnt",
            DemoDatabase::toInt(context.db.selectOne(
                "SELECT COUNT(*) FROM comments WHERE app_id = ? AND content_id = ? AND parent_id = 0", keys,
                "0")));
        counts->setInt64(
            "thumb_cnt",
            DemoDatabase::toInt(context.db.selectOne(
                "SELECT COUNT(*) FROM content_thumbs WHERE app_id = ? AND content_id = ?", keys, "0")));
        ret->appendObjectToArray("list", counts, true);
    }
    return JsonReply(body);
}

DemoReply getThumbs(const DemoRequest& request, DemoContext& context) {
    if (std::optional<DemoReply> refused = refusal(request, context, Use::Read))
        return *refused;
    DbRows rows = context.db.select(
        "SELECT user_id FROM content_thumbs WHERE app_id = ? AND content_id = ? "
        "ORDER BY rowid",
        {request.intParam("app_id"), request.param("content_id")});
    std::vector<int> users;
    for (const DbRow& row : rows)
        users.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
    vqJson body;
    body.getObject("ret", true)->addIntVector("list", &users);
    return JsonReply(body);
}

DemoReply countReply(bool changed) {
    vqJson body;
    body.getObject("ret", true)->setInt("cnt", changed ? 1 : 0);
    return JsonReply(body);
}

DemoReply likeContent(const DemoRequest& request, DemoContext& context, bool like) {
    if (std::optional<DemoReply> refused = refusal(request, context, Use::Read))
        return *refused;
    const DbValues keys = {request.intParam("app_id"), request.param("content_id"), context.userId};
    const bool liked = context.db.selectOne(
                           "SELECT COUNT(*) FROM content_thumbs WHERE app_id = ? AND "
                           "content_id = ? AND user_id = ?",
                           keys, "0") != "0";
    if (like == liked)
        return countReply(false);
    context.db.run(like ? "INSERT INTO content_thumbs(app_id, content_id, user_id) VALUES(?, ?, ?)"
                        : "DELETE FROM content_thumbs WHERE app_id = ? AND content_id = ? AND user_id = ?",
                   keys);
    return countReply(true);
}

// A second like of a comment takes the first back: "cnt" 1 when the user now likes it.
DemoReply likeComment(const DemoRequest& request, DemoContext& context) {
    const DbValues keys = {request.intParam("comment_id"), context.userId};
    const DbRows rows = context.db.select("SELECT app_id, content_id FROM comments WHERE id = ?", {keys[0]});
    if (rows.empty() || refusal(context, DemoDatabase::toInt(rows[0][0]), rows[0][1], Use::Read))
        return ErrorReply(kResultNotFound, "No such comment.");
    if (context.db.selectOne("SELECT COUNT(*) FROM comment_thumbs WHERE comment_id = ? AND user_id = ?", keys,
                             "0") != "0") {
        context.db.run("DELETE FROM comment_thumbs WHERE comment_id = ? AND user_id = ?", keys);
        return countReply(false);
    }
    context.db.run("INSERT INTO comment_thumbs(comment_id, user_id) VALUES(?, ?)", keys);
    return countReply(true);
}

// How many comments the session's user wrote in an app; another user's count is not told.
DemoReply userCommentCount(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("user_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "Only one's own comments are counted.");
    vqJson body;
    body.setInt("result", 0);
    body.getObject("ret", true)
        ->setInt("cnt", DemoDatabase::toInt(context.db.selectOne(
                            "SELECT COUNT(*) FROM comments WHERE app_id = ? AND from_user = ?",
                            {request.intParam("app_id"), context.userId}, "0")));
    return JsonReply(body);
}

// The session's user's own comments in an app, newest first, a page after "start_id" (0: from the newest),
// each naming what it is on; the refusal says why in "err", where the listing's readers look.
DemoReply userComments(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> page = paging(request);
    std::string refused;
    if (!page)
        refused = "The page size is out of range.";
    else if (request.intParam("user_id") != context.userId)
        refused = "Only one's own comments are listed.";
    if (!refused.empty()) {
        vqJson body;
        body.setInt("result", page ? kResultNotAllowed : kResultBadRequest);
        body.setStdString("err", refused);
        return JsonReply(body);
    }
    DbValues values = {request.intParam("app_id"), context.userId};
    std::string sql =
        "SELECT id, to_user, content_id, comment, rec_time FROM comments WHERE app_id = ? AND "
        "from_user = ? ";
    if (const int64_t startId = request.intParam("start_id"); startId > 0) {
        sql += "AND id < ? ";
        values.emplace_back(std::in_place_type<int64_t>, startId);
    }
    sql += "ORDER BY id DESC LIMIT ?";
    values.emplace_back(std::in_place_type<int64_t>, page->size);
    vqJson body;
    body.setInt("result", 0);
    vqJson* ret = body.getObject("ret", true);
    ret->appendArrayNode("list", nullptr);
    AppendRows(
        ret, "list", context.db.select(sql.c_str(), values),
        {{"id", DemoColumn::Int}, {"to_user", DemoColumn::Int}, {"to_content"}, {"comment"}, {"rec_time"}});
    return JsonReply(body);
}

DemoReply commentService(const DemoRequest& request, DemoContext& context) {
    static const std::map<std::string, DemoHandler> methods = {
        {"get_comments", getComments},
        {"get_comments_by_thumb", getCommentsByThumb},
        {"add_comment", addComment},
        {"del_comment", delComment},
        {"get_content_cnt_bat", contentCounts},
        {"get_thumbs", getThumbs},
        {"add_thumb", [](const DemoRequest& r, DemoContext& c) { return likeContent(r, c, true); }},
        {"del_thumb", [](const DemoRequest& r, DemoContext& c) { return likeContent(r, c, false); }},
        {"add_thumb_cmt", likeComment},
        {"get_user_comment_cnt", userCommentCount},
        {"get_user_comments", userComments},
    };
    auto found = methods.find(request.param("m"));
    if (found == methods.end())
        return ErrorReply(kResultBadRequest, "Unknown method.");
    return found->second(request, context);
}

// A school administrator bars a user from an app's comments for "time" seconds; anyone else is refused.
DemoReply banUser(const DemoRequest& request, DemoContext& context) {
    const bool admin =
        context.db.selectOne("SELECT school_admin FROM users WHERE id = ?", {context.userId}, "0") != "0";
    const int64_t userId = request.intParam("userid");
    const int64_t seconds = request.intParam("time");
    if (!admin)
        return ErrorReply(kResultNotAllowed, "Only the school's administrators may bar users from comments.");
    if (userId <= 0 || userId == context.userId || seconds <= 0)
        return ErrorReply(kResultBadRequest, "A ban needs another user and a time.");
    context.db.run("INSERT INTO comment_bans (app_id, user_id, banned_by, seconds) VALUES (?, ?, ?, ?)",
                   {request.intParam("appid"), userId, context.userId, seconds});
    return OkReply();
}

}  // namespace

void AddCommentRoutes(DemoRouter& router) {
    router.add("GET", "/platform/appban/setappban", DemoAccess::Session, banUser);
    router.add("POST", "/gecomment/comment.ashx", DemoAccess::Session, commentService);
    router.add("POST", "/gecomment/broker.ashx", DemoAccess::Session, commentService);
}

}  // namespace demo
