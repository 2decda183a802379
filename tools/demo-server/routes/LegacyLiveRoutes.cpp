// The first design's lesson server: the same seeded lessons as the second design's (no series), listed by
// channel ("v8" the app, "v9" the sub-tag; the user's own lists take 255 for every channel), each naming its
// channel in "additionalContext". Every call needs a session; only the creator deletes a lesson.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoLiveLessons.h"
#include "tools/demo-server/routes/DemoLivePublish.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace demo {
namespace {

constexpr const char* kPath = "/newlive/newlive.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int kSecondDesignMeeting = 2;
constexpr int kMaxPageSize = 20;
constexpr int kOwnLists = 255;
constexpr int64_t kLiveApp = 1068;
// How long a lesson published by this design lasts: its form names no end.
constexpr int64_t kLessonLength = 2 * 3600;
// How many may watch a seeded room at once.
constexpr int kRoomLimit = 200;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

// The shared columns (unambiguous beside live_channels') and the channel, 1068 and 0 without a row.
std::string Columns() {
    return std::string(kLiveLessonColumns) + ", COALESCE(c.app_id, 1068), COALESCE(c.sub_tag, 0)";
}

// A lesson as this design's replies write it: its channel and room limit beside the shared members.
vqJson* LessonOf(DemoContext& context, const DbRow& row) {
    vqJson* lesson = LiveLessonOf(row, context.userId, LiveIsMember(context, row[0]));
    lesson->setInt("limit_num", kRoomLimit);
    vqJson* channel = lesson->getObject("additionalContext", true);
    channel->setInt64("channelAppid", DemoDatabase::toInt(row[14]));
    channel->setInt64("subtag", DemoDatabase::toInt(row[15]));
    return lesson;
}

enum class Kind { Lessons, Meetings };

// "v1" the page from 1, "v2" its size; lessons filter grades ("v4"), subjects ("v5"), states ("v6") and the
// channel; meetings states ("v4"). The user's own lists hold what the user signed up for, or with "v3" = 1
// what the user created.
void listPage(vqJson& args, vqJson& reply, DemoContext& context, Kind kind, bool mine) {
    LiveEndPastLessons(context);
    const int page = std::max(1, args.getInt("v1", 1));
    const int size = std::clamp(args.getInt("v2", 4), 1, kMaxPageSize);
    std::string sql = "SELECT " + Columns() +
                      " FROM live_lessons l LEFT JOIN live_channels c ON c.live_id = l.id"
                      " WHERE l.del = 0 AND l.series_id = '' AND l.live_type " +
                      (kind == Kind::Meetings ? "= 2" : "= 1");
    DbValues values;
    bool valid = true;
    if (kind == Kind::Lessons) {
        valid = LiveAddInFilter(args, "v4", "l.grade", &sql, &values) &&
                LiveAddInFilter(args, "v5", "l.subject", &sql, &values) &&
                LiveAddInFilter(args, "v6", "l.live_state", &sql, &values);
        const int64_t tag = args.getInt64("v9", 0);
        if (!(mine && tag == kOwnLists)) {
            sql += " AND COALESCE(c.app_id, 1068) = ? AND COALESCE(c.sub_tag, 0) = ?";
            values.push_back(args.getInt64("v8", kLiveApp));
            values.push_back(tag);
        }
    } else {
        valid = LiveAddInFilter(args, "v4", "l.live_state", &sql, &values);
    }
    if (!valid) {
        refuse(reply, "Too many filter values.");
        return;
    }
    LiveAddOwnAndPage(args, context, mine, "l.", page, size, &sql, &values);
    vqJson* v = reply.getObject("v", true);
    v->setEmptyArray("v1");
    for (const DbRow& row : context.db.select(sql.c_str(), values))
        v->appendObjectToArray("v1", LessonOf(context, row), true);
    reply.setInt("c", kDone);
}

void detail(vqJson& args, vqJson& reply, DemoContext& context, Kind kind) {
    const std::string id = args.getString("v1", "");
    LiveEndPastLessons(context);
    const DbRows rows =
        context.db.select(("SELECT " + Columns() +
                           " FROM live_lessons l LEFT JOIN live_channels c ON c.live_id = l.id"
                           " WHERE l.id = ? AND l.del = 0 AND l.series_id = '' AND l.live_type <> 4")
                              .c_str(),
                          {id});
    if (rows.empty() ||
        (kind == Kind::Meetings) != (DemoDatabase::toInt(rows[0][1]) == kSecondDesignMeeting)) {
        refuse(reply, "There is no such lesson.");
        return;
    }
    vqJson* lesson = LessonOf(context, rows[0]);
    LiveAddStream(context, rows[0], lesson);
    LiveAddAttachments(context, id, lesson);
    reply.getObject("v", true)->setObject("v1", lesson, true);
    reply.setInt("c", kDone);
}

}  // namespace

void AddLegacyLiveRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "getfilterkey", LiveFilterKeys);
    const std::pair<const char*, std::pair<Kind, bool>> lists[] = {
        {"livelist", {Kind::Lessons, false}},
        {"mylivelist", {Kind::Lessons, true}},
        {"meetinglist", {Kind::Meetings, false}},
        {"usermeetinglist", {Kind::Meetings, true}}};
    for (const auto& [method, list] : lists) {
        const Kind kind = list.first;
        const bool mine = list.second;
        router.addRemoteCall(kPath, method, [kind, mine](vqJson& a, vqJson& r, DemoContext& c) {
            listPage(a, r, c, kind, mine);
        });
    }
    router.addRemoteCall(kPath, "getLiveinfo",
                         [](vqJson& a, vqJson& r, DemoContext& c) { detail(a, r, c, Kind::Lessons); });
    router.addRemoteCall(kPath, "getmeeting",
                         [](vqJson& a, vqJson& r, DemoContext& c) { detail(a, r, c, Kind::Meetings); });
    router.addRemoteCall(kPath, "del_live", LiveDeleteLesson);
    router.addRemoteCall(kPath, "addmeetinguser", LiveAddMeetingUser);
    router.addRemoteCall(kPath, "to_buy", LiveBuy);
    AddLivePublishRoutes(router, kPath, kLessonLength);
}

}  // namespace demo
