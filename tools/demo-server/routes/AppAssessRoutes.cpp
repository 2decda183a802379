// The platform's apps as their pages show them: the introduction ("app_intro.ashx") and the name for the
// partner sign-in ("appinfo.ashx"), and the users' assessments: the summary, the pages of the list, the
// user's own and a new or changed one ("assess.ashx", one per user and app). Every route needs a session and
// names an app of the list.

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace demo {
namespace {

// Serves app descriptions and star ratings from the database. Each handler first calls
// requestedApp, which yields the app's id, name and version or fills in the refusal that the
// handler returns at once. Most of the replies are then wrapped by withData. What assess writes to
// app_assessments is what summary, replyList and ownAssessment read back, so the score scale and
// the time offset used there hold for all of them.
constexpr int64_t kMaxId = INT32_MAX;
// Together with the page size this bounds the offset in replyList: 9999 * 50 = 499950 rows at
// most.
constexpr int64_t kMaxPage = 10000;
constexpr int64_t kMaxPageSize = 50;
constexpr int kTitleChars = 60;
constexpr int kCommentChars = 1000;
constexpr int kNoSuchApp = 8101;
// The client reads the times as the wall clock of UTC+8.
constexpr int64_t kServerTimeOffset = 28800;

struct App {
    int64_t id = 0;
    int64_t version = 0;
    std::string name;
};

// The app the request names under that parameter, or the reply that refuses it.
std::optional<App> requestedApp(const DemoRequest& request, DemoContext& context, const char* name,
                                DemoReply* refusal) {
    // A missing or out-of-range id skips the select and gives the same refusal as an unknown id.
    // The refusal is written only on failure, so callers must test the returned app before using
    // either.
    const std::optional<int64_t> id = BoundedNumber(request.param(name), 1, kMaxId);
    DbRows rows = id ? context.db.select("SELECT name, version FROM apps WHERE id = ?", {*id}) : DbRows{};
    if (rows.empty()) {
        *refusal = ErrorReply(kNoSuchApp, "There is no such app.");
        return std::nullopt;
    }
    return App{*id, DemoDatabase::toInt(rows.front()[1]), rows.front()[0]};
}

// Takes an object the caller has allocated with new and does not delete afterwards; it becomes the
// "data" member beside a result of 0.
DemoReply withData(vqJson* data) {
    vqJson body;
    body.setInt("result", 0);
    body.setObject("data", data, true);
    return JsonReply(body);
}

DemoReply summary(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "app_id", &refusal);
    if (!app)
        return refusal;
    // Scores count half stars, and the integer division rounds them up to whole stars: 7 gives (7
    // + 1) / 2 = 4, and 9 and 10 both give 5. An aggregate without GROUP BY yields one row even
    // when nothing matches, which front() relies on; COALESCE is there because SUM over no rows is
    // NULL.
    const DbRow row = context.db.select(
        "SELECT COALESCE(SUM(score), 0), COUNT(*), SUM((score + 1) / 2 = 1), SUM((score + 1) / 2 = 2), "
        "SUM((score + 1) / 2 = 3), SUM((score + 1) / 2 = 4), SUM((score + 1) / 2 = 5) FROM app_assessments "
        "WHERE app_id = ?",
        {app->id}).front();
    auto* data = new vqJson();
    data->setInt64("score", DemoDatabase::toInt(row[0]));
    data->setInt64("cnt_score", DemoDatabase::toInt(row[1]));
    // The star counts follow the sum and the count, so level_1 is row[2] and level_5 is row[6].
    for (int stars = 1; stars <= 5; ++stars)
        data->setInt64(("level_" + std::to_string(stars)).c_str(), DemoDatabase::toInt(row[1 + stars]));
    return withData(data);
}

DemoReply introduction(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "appid", &refusal);
    if (!app)
        return refusal;
    DbRows rows = context.db.select("SELECT provider, produce, news, images FROM app_intros WHERE app_id = ?",
                                    {app->id});
    // An app without an introduction still gets a reply, with empty texts and an empty picture
    // list.
    const DbRow intro = rows.empty() ? DbRow{"", "", "", "[]"} : rows.front();
    auto* data = new vqJson();
    data->setInt64("app_version", app->version);
    data->setStdString("app_name", app->name);
    data->setStdString("app_provider", intro[0]);
    data->setStdString("app_produce", intro[1]);
    data->setStdString("app_news", intro[2]);
    data->setEmptyArray("app_imagelist");
    vqJson images;
    // The images column holds a bare JSON array; wrapping it in an object lets getArray find it by
    // name.
    const std::string list = "{\"list\":" + WithBaseUrl(intro[3], context.baseUrl) + "}";
    // If the text does not parse, the picture list stays empty and the rest of the reply is still
    // sent. The entries are cloned because images is destroyed on return, while data needs objects
    // of its own.
    if (images.parse(list.c_str()) && images.getArray("list"))
        for (vqJsonNode* node : *images.getArray("list"))
            if (node && node->kind == vqJsonNode::kObject)
                data->appendObjectToArray("app_imagelist", node->value.object->clone(), true);
    return withData(data);
}

// The name of an app for the partner sign-in, as "app" beside the result.
DemoReply appInfo(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "app_id", &refusal);
    if (!app)
        return refusal;
    vqJson body;
    body.setInt("result", 0);
    body.getObject("app", true)->setStdString("app_name", app->name);
    return JsonReply(body);
}

DemoReply replyList(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "app_id", &refusal);
    if (!app)
        return refusal;
    // Pages count from 1: page 3 of size 20 skips (3 - 1) * 20 = 40 rows.
    const std::optional<int64_t> page = BoundedNumber(request.param("p"), 1, kMaxPage);
    const std::optional<int64_t> size = BoundedNumber(request.param("size"), 1, kMaxPageSize);
    if (!page || !size)
        return ErrorReply(1, "The page is out of range.");
    vqJson body;
    body.setInt("result", 0);
    // Ordering by id after in_time settles the order of assessments made in the same second, so
    // that rows do not change places between pages. The column descriptions must keep the order of
    // the select.
    AppendRows(&body, "data",
               context.db.select("SELECT app_version, user_id, score, title, comment, in_time FROM app_assessments "
                                 "WHERE app_id = ? ORDER BY in_time DESC, id DESC LIMIT ? OFFSET ?",
                                 {app->id, *size, (*page - 1) * *size}),
               {{"app_version", DemoColumn::Int},
                {"user_id", DemoColumn::Int},
                {"score", DemoColumn::Int},
                {"title"},
                {"comment"},
                {"in_time", DemoColumn::Int}});
    return JsonReply(body);
}

DemoReply ownAssessment(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "app_id", &refusal);
    if (!app)
        return refusal;
    DbRows rows = context.db.select(
        "SELECT score, title, comment FROM app_assessments WHERE app_id = ? AND user_id = ?", {app->id, context.userId});
    auto* data = new vqJson();
    // A user who has not assessed the app gets an empty data object with result 0, not an error.
    if (!rows.empty()) {
        data->setInt64("score", DemoDatabase::toInt(rows.front()[0]));
        data->setStdString("title", rows.front()[1]);
        data->setStdString("comment", rows.front()[2]);
    }
    return withData(data);
}

// The character count sees only a C string and so stops at a NUL byte; the size check covers the
// whole text. Four bytes is the longest UTF-8 character, so a title may have 60 characters and 240
// bytes.
bool fits(const std::string& text, int maxChars) {
    return vq_utf8_char_count(text.c_str()) <= maxChars && text.size() <= static_cast<size_t>(maxChars) * 4;
}

DemoReply assess(const DemoRequest& request, DemoContext& context) {
    DemoReply refusal;
    const std::optional<App> app = requestedApp(request, context, "app_id", &refusal);
    if (!app)
        return refusal;
    // The version may be older than the listed one, down to 0, but not newer.
    const std::optional<int64_t> version = BoundedNumber(request.param("app_version"), 0, app->version);
    const std::optional<int64_t> score = BoundedNumber(request.param("score"), 1, 10);
    const std::string title = request.param("title");
    const std::string comment = request.param("comment");
    if (!version || !score)
        return ErrorReply(1, "Give the app's version and one to five stars.");
    if (title.empty() && comment.empty())
        return ErrorReply(1, "Write a title or a comment.");
    if (!fits(title, kTitleChars) || !fits(comment, kCommentChars))
        return ErrorReply(1, "The title or the comment is too long.");
    const int64_t now = static_cast<int64_t>(std::time(nullptr)) + kServerTimeOffset;
    // The conflict clause needs a unique key on app_id and user_id. A second assessment overwrites
    // the first, and its new in_time moves it to the front of replyList.
    context.db.run(
        "INSERT INTO app_assessments (app_id, user_id, app_version, score, title, comment, in_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (app_id, user_id) DO UPDATE SET app_version = excluded.app_version, "
        "score = excluded.score, title = excluded.title, comment = excluded.comment, in_time = excluded.in_time",
        {app->id, context.userId, *version, *score, title, comment, now});
    return OkReply();
}

}  // namespace

// ownAssessment and assess use context.userId without checking it, so they depend on the Session
// access given here.
void AddAppAssessRoutes(DemoRouter& router) {
    router.add("POST", "/rest/appassess/summary.ashx", DemoAccess::Session, summary);
    router.add("POST", "/rest/appassess/replylist.ashx", DemoAccess::Session, replyList);
    router.add("GET", "/rest/appassess/myreply.ashx", DemoAccess::Session, ownAssessment);
    router.add("POST", "/rest/appassess/assess.ashx", DemoAccess::Session, assess);
    router.add("POST", "/rest/userapp/app_intro.ashx", DemoAccess::Session, introduction);
    router.add("POST", "/rest/userapp/appinfo.ashx", DemoAccess::Session, appInfo);
}

}  // namespace demo
