// What the lesson detail screen asks of the lesson server beyond the lesson itself: buying (a free lesson,
// replay or series is signed up for at once, code 2; a priced one answers the number of the order centre's
// order that the points payment pays, code 1, and paying it signs the user up; owners do not buy their own
// lessons), the replay start that only the owner stores, and the attendee list of an ended meeting that only
// its owner exports. Every call needs a session.

#include "base/vqText.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoLiveLessons.h"
#include "tools/demo-server/routes/DemoPayOrders.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr const char* kPath = "/live2/newlive/newlive.ashx";
constexpr int kDone = 200;
constexpr int kRefused = 600;
constexpr int kBought = 2;
constexpr int kToPay = 1;
constexpr int kSubLessons = 3;
// A series has no more parts than this.
constexpr size_t kMaxParts = 200;
// A replay start beyond a day is no position of a recording.
constexpr int64_t kMaxReplayPos = 24 * 3600;
constexpr int kMeeting = 2;
constexpr size_t kMaxAttendees = 5000;

void refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

DbRow firstRow(DemoContext& context, const char* sql, const DbValues& values) {
    const DbRows rows = context.db.select(sql, values);
    return rows.empty() ? DbRow() : rows[0];
}

// The lessons a call buys and their price: the chosen parts of a series (kind 3), else the lesson itself.
bool collect(vqJson& args, DemoContext& context, const std::string& id, const DbRow& lesson,
             std::vector<std::string>* ids, int64_t* price, const char** failure) {
    std::vector<int> parts;
    args.getIntVector("v3", &parts);
    std::vector<int> replays;
    args.getIntVector("v4", &replays);
    parts.insert(parts.end(), replays.begin(), replays.end());
    if (args.getInt("v2", 1) != kSubLessons || parts.empty()) {
        ids->push_back(id);
        *price = DemoDatabase::toInt(lesson[1]);
        return true;
    }
    if (parts.size() > kMaxParts) {
        *failure = "Too many lessons in one order.";
        return false;
    }
    for (int part : parts) {
        const DbRow row = firstRow(
            context, "SELECT id, live_price FROM live_lessons WHERE series_id = ? AND sub_id = ? AND del = 0",
            {id, static_cast<int64_t>(part)});
        if (row.empty()) {
            *failure = "There is no such part of the series.";
            return false;
        }
        ids->push_back(row[0]);
        *price += DemoDatabase::toInt(row[1]);
    }
    return true;
}

}  // namespace

void LiveBuy(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v1", "");
    const DbRow lesson = firstRow(
        context,
        "SELECT owner, live_price, name, teacher_name FROM live_lessons WHERE id = ? AND del = 0 AND series_id = ''",
        {id});
    if (lesson.empty()) {
        refuse(reply, "There is no such lesson.");
        return;
    }
    if (DemoDatabase::toInt(lesson[0]) == context.userId) {
        refuse(reply, "You host this lesson.");
        return;
    }
    std::vector<std::string> ids;
    int64_t price = 0;
    const char* failure = "";
    if (!collect(args, context, id, lesson, &ids, &price, &failure)) {
        refuse(reply, failure);
        return;
    }
    bool paid = false;
    if (price > 0) {
        const std::string orderNo = DemoPayOrders::LessonOrder(context, ids, lesson[2], lesson[3], price, &paid);
        if (orderNo.empty()) {
            refuse(reply, "The order could not be made.");
            return;
        }
        if (!paid) {
            vqJson* v = reply.getObject("v", true);
            v->setStdString("v1", orderNo);
            v->setInt("v2", kToPay);
            reply.setInt("c", kDone);
            return;
        }
    }
    for (const std::string& bought : ids)
        if (!context.db.run("INSERT OR IGNORE INTO live_members (live_id, user_id) VALUES (?, ?)",
                            {bought, context.userId})) {
            refuse(reply, "The lesson could not be booked.");
            return;
        }
    vqJson* v = reply.getObject("v", true);
    v->setString("v1", "");
    v->setInt("v2", kBought);
    reply.setInt("c", kDone);
}

namespace {

int64_t ownerOf(DemoContext& context, const std::string& id, int64_t* type) {
    const DbRow row = firstRow(
        context, "SELECT owner, live_type, live_state FROM live_lessons WHERE id = ? AND del = 0", {id});
    if (row.empty())
        return 0;
    if (type)
        *type = DemoDatabase::toInt(row[1]) * 10 + DemoDatabase::toInt(row[2]);
    return DemoDatabase::toInt(row[0]);
}

void setReplayPos(vqJson& args, vqJson& reply, DemoContext& context) {
    const std::string id = args.getString("v1", "");
    const int64_t seconds = args.getInt64("v2", -1);
    if (ownerOf(context, id, nullptr) != context.userId || context.userId == 0) {
        refuse(reply, "Only the lesson's host sets where its replay starts.");
        return;
    }
    const bool stored =
        seconds >= 0 && seconds <= kMaxReplayPos &&
        context.db.run("INSERT OR REPLACE INTO live_replay_pos (live_id, pos) VALUES (?, ?)", {id, seconds});
    reply.getObject("v", true)->setBool("v1", stored);
    reply.setInt("c", kDone);
}

// The attendees of an ended meeting as a spreadsheet the office programs open (an HTML table).
DemoReply exportAttendees(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("live_id");
    int64_t kind = 0;
    DemoReply reply;
    if (ownerOf(context, id, &kind) != context.userId || kind / 10 != kMeeting || kind % 10 != 3) {
        reply.status = 403;
        reply.contentType = "text/plain";
        return reply;
    }
    std::string body = "<table><tr><th>Name</th><th>Login</th></tr>";
    const DbRows rows = context.db.select(
        "SELECT u.name, u.login_name FROM live_members m JOIN users u ON u.id = m.user_id WHERE m.live_id = "
        "? "
        "ORDER BY u.id LIMIT ?",
        {id, static_cast<int64_t>(kMaxAttendees)});
    for (const DbRow& row : rows)
        body += "<tr><td>" + vq_markup_escape(row[0]) + "</td><td>" + vq_markup_escape(row[1]) + "</td></tr>";
    body += "</table>";
    reply.contentType = "application/vnd.ms-excel";
    reply.body = body;
    return reply;
}

}  // namespace

void AddLiveBuyRoutes(DemoRouter& router) {
    router.addRemoteCall(kPath, "to_buy", LiveBuy);
    router.addRemoteCall(kPath, "set_replay_pos", setReplayPos);
    router.add("GET", "/statistic/statistic/ExportLiveUser", DemoAccess::Session, exportAttendees);
}

}  // namespace demo
