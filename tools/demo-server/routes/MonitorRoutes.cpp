// The campus cameras: the area's schools with their cameras for an area manager (role 4, the schools of the
// manager's county), the cameras of the user's own school, a school's cameras for its own members and its
// area manager, and one camera's stream addresses for those who may see it. The demo's cameras stream a
// seeded clip looped as a live one; the player sends no session, so each address carries a ticket of the
// asking session, and every fetch checks again that the session lives and its user may see the camera; the
// playlist names its segments with short-lived access values of the ticket's user.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kAreaManagerRole = 4;
constexpr const char* kStreamPrefix = "/cameras/";
constexpr const char* kCameraClip = "lesson-hls-1";
constexpr const char* kDeviceColumns =
    "id, school_id, name, serial, channel_no, area_type, sound_on, address, hd_address";

struct Viewer {
    int64_t role = 0;
    int64_t schoolId = 0;
    int64_t county = 0;
};

Viewer viewerOf(DemoContext& context, int64_t userId) {
    Viewer viewer;
    DbRows rows = context.db.select(
        "SELECT u.role, u.school_id, COALESCE(s.county, 0) FROM users u LEFT JOIN schools s ON s.id = "
        "u.school_id "
        "WHERE u.id = ?",
        {userId});
    if (!rows.empty()) {
        viewer.role = DemoDatabase::toInt(rows[0][0]);
        viewer.schoolId = DemoDatabase::toInt(rows[0][1]);
        viewer.county = DemoDatabase::toInt(rows[0][2]);
    }
    return viewer;
}

Viewer viewerOf(DemoContext& context) {
    return viewerOf(context, context.userId);
}

bool maySee(DemoContext& context, const Viewer& viewer, int64_t schoolId) {
    if (schoolId == viewer.schoolId)
        return true;
    if (viewer.role != kAreaManagerRole)
        return false;
    return !context.db.select("SELECT 1 FROM schools WHERE id = ? AND county = ?", {schoolId, viewer.county})
                .empty();
}

// pageIndex from 1, pageSize up to 1000; areaType 0 (all), 1 or 2.
struct ListQuery {
    int64_t offset = 0;
    int64_t size = 0;
    int64_t areaType = 0;
};

std::optional<ListQuery> listQueryOf(const DemoRequest& request) {
    DemoPaging::Fields fields;
    fields.page = "pageIndex";
    fields.size = "pageSize";
    fields.maxSize = 1000;
    std::optional<DemoPaging> paging = DemoPaging::Of(request, fields);
    std::optional<int64_t> area =
        request.has("areaType") ? BoundedNumber(request.param("areaType"), 0, 2) : 0;
    if (!paging || !area)
        return std::nullopt;
    return ListQuery{paging->offset(), paging->size, *area};
}

void appendDevice(vqJson* school, const DbRow& row) {
    auto* device = new vqJson();
    device->setInt64("Id", DemoDatabase::toInt(row[0]));
    device->setInt64("SchoolId", DemoDatabase::toInt(row[1]));
    device->setStdString("DeviceName", row[2]);
    device->setStdString("DeviceSerial", row[3]);
    device->setInt64("ChannelNo", DemoDatabase::toInt(row[4]));
    device->setInt64("AreaType", DemoDatabase::toInt(row[5]));
    device->setBool("IsOpenSound", DemoDatabase::toInt(row[6]) != 0);
    device->setStdString("ValidateCode", "");
    school->appendObjectToArray("DeviceList", device, true);
}

// The school's cameras as the one "Data" element the client reads.
DemoReply schoolDevices(DemoContext& context, int64_t schoolId, const ListQuery& query) {
    DbRows rows = context.db.select((std::string("SELECT ") + kDeviceColumns +
                                     " FROM monitor_devices WHERE school_id = ? AND (? = 0 OR area_type = ?) "
                                     "ORDER BY id LIMIT ? OFFSET ?")
                                        .c_str(),
                                    {schoolId, query.areaType, query.areaType, query.size, query.offset});
    auto* school = new vqJson();
    school->setInt64("SchoolId", schoolId);
    school->setEmptyArray("DeviceList");
    for (const DbRow& row : rows)
        appendDevice(school, row);
    vqJson body;
    body.getObject("data", true)->appendObjectToArray("Data", school, true);
    return JsonReply(body);
}

DemoReply myDevices(const DemoRequest& request, DemoContext& context) {
    std::optional<ListQuery> query = listQueryOf(request);
    if (!query)
        return DemoPaging::Refusal();
    return schoolDevices(context, viewerOf(context).schoolId, *query);
}

DemoReply schoolDeviceList(const DemoRequest& request, DemoContext& context) {
    std::optional<ListQuery> query = listQueryOf(request);
    std::optional<int64_t> schoolId = BoundedNumber(request.param("schoolId"), 1, INT32_MAX);
    if (!query || !schoolId)
        return DemoPaging::Refusal();
    if (!maySee(context, viewerOf(context), *schoolId))
        return ErrorReply(kResultNotAllowed, "These cameras are not yours to see.");
    return schoolDevices(context, *schoolId, *query);
}

DemoReply areaSchools(const DemoRequest& request, DemoContext& context) {
    std::optional<ListQuery> query = listQueryOf(request);
    if (!query)
        return DemoPaging::Refusal();
    const Viewer viewer = viewerOf(context);
    if (viewer.role != kAreaManagerRole)
        return ErrorReply(kResultNotAllowed, "Only an area manager sees the area's schools.");
    DbRows rows = context.db.select(
        "SELECT s.id, s.name, (SELECT COUNT(*) FROM monitor_devices d WHERE d.school_id = s.id), "
        "(SELECT COUNT(*) FROM users u WHERE u.school_id = s.id) FROM schools s WHERE s.county = ? "
        "ORDER BY s.id LIMIT ? OFFSET ?",
        {viewer.county, query->size, query->offset});
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("Data");
    for (const DbRow& row : rows) {
        auto* school = new vqJson();
        school->setInt64("SchoolId", DemoDatabase::toInt(row[0]));
        school->setStdString("SchoolName", row[1]);
        school->setInt64("DeviceCount", DemoDatabase::toInt(row[2]));
        school->setInt64("MemberCount", DemoDatabase::toInt(row[3]));
        data->appendObjectToArray("Data", school, true);
    }
    return JsonReply(body);
}

// The session's ticket for the camera, the same on every ask; the tickets of the user's ended sessions go.
std::string ticketFor(DemoContext& context, int64_t deviceId) {
    if (!context.db.run(
            "CREATE TABLE IF NOT EXISTS camera_tickets(ticket TEXT PRIMARY KEY, token TEXT NOT NULL, "
            "user_id INTEGER NOT NULL, device_id INTEGER NOT NULL)"))
        return std::string();
    for (const DbRow& row :
         context.db.select("SELECT DISTINCT token FROM camera_tickets WHERE user_id = ?", {context.userId}))
        if (context.sessions.userOf(row[0]) != context.userId)
            context.db.run("DELETE FROM camera_tickets WHERE token = ?", {row[0]});
    const std::string kept = context.db.selectOne(
        "SELECT ticket FROM camera_tickets WHERE token = ? AND device_id = ?", {context.token, deviceId});
    if (!kept.empty())
        return kept;
    const std::string ticket = DemoSessions::NewToken();
    return context.db.run("INSERT INTO camera_tickets(ticket, token, user_id, device_id) VALUES(?, ?, ?, ?)",
                          {ticket, context.token, context.userId, deviceId})
               ? ticket
               : std::string();
}

// Only the demo's own camera streams take a ticket; an address elsewhere stays as seeded.
std::string withTicket(const std::string& address, const DemoContext& context, const std::string& ticket) {
    const std::string own = context.baseUrl + kStreamPrefix;
    return address.rfind(own, 0) == 0 ? address + "?ticket=" + ticket : address;
}

// "/cameras/<serial>/live.m3u8" or ".../hd.m3u8" with the ticket of a session that may still see it.
DemoReply cameraStream(const DemoRequest& request, DemoContext& context) {
    const std::string rest = request.path.substr(std::string(kStreamPrefix).size());
    const size_t slash = rest.find('/');
    const std::string file = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    const std::string ticket = request.param("ticket");
    // A ticket stands for a session: wrong ones count as failed sign-ins from the address.
    DemoSignInThrottle throttle(context, request.remoteAddress);
    if (throttle.addressRefused())
        return ErrorReply(kResultNotAllowed, "Too many tries; please wait a while.", 429);
    if ((file != "live.m3u8" && file != "hd.m3u8") || ticket.empty() || ticket.size() > 128)
        return ErrorReply(kResultNotFound, "No such stream.", 404);
    DbRows rows = context.db.select(
        "SELECT t.token, t.user_id, d.school_id FROM camera_tickets t JOIN monitor_devices d ON d.id = "
        "t.device_id WHERE t.ticket = ? AND d.serial = ?",
        {ticket, rest.substr(0, slash)});
    if (rows.empty()) {
        throttle.failed(0);
        return ErrorReply(kResultNotFound, "No such stream.", 404);
    }
    const int64_t userId = DemoDatabase::toInt(rows[0][1]);
    if (context.sessions.userOf(rows[0][0]) != userId ||
        !maySee(context, viewerOf(context, userId), DemoDatabase::toInt(rows[0][2])))
        return ErrorReply(kResultNotAllowed, "This camera is not yours to see.", 403);
    return LoopedStreamReply(context, kCameraClip, userId);
}

// The addresses of a camera the user may see; the serial and channel must be the camera's.
DemoReply device(const DemoRequest& request, DemoContext& context) {
    std::optional<int64_t> id = BoundedNumber(request.param("id"), 1, INT32_MAX);
    std::optional<int64_t> channel = BoundedNumber(request.param("channelNo"), 0, 1000);
    if (!id || !channel || request.param("deviceSerial").size() > 128)
        return ErrorReply(kResultBadRequest, "Which camera?");
    DbRows rows = context.db.select((std::string("SELECT ") + kDeviceColumns +
                                     " FROM monitor_devices WHERE id = ? AND serial = ? AND channel_no = ?")
                                        .c_str(),
                                    {*id, request.param("deviceSerial"), *channel});
    if (rows.empty() || !maySee(context, viewerOf(context), DemoDatabase::toInt(rows[0][1])))
        return ErrorReply(kResultNotFound, "No such camera.");
    const std::string ticket = ticketFor(context, DemoDatabase::toInt(rows[0][0]));
    if (ticket.empty())
        return ErrorReply(kResultBadRequest, "The camera could not be opened.", 500);
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setStdString("VideoAaddress",
                       withTicket(WithBaseUrl(rows[0][7], context.baseUrl), context, ticket));
    data->setStdString("HdVideoAddress",
                       withTicket(WithBaseUrl(rows[0][8], context.baseUrl), context, ticket));
    data->setBool("IsOpenSound", DemoDatabase::toInt(rows[0][6]) != 0);
    return JsonReply(body);
}

}  // namespace

void AddMonitorRoutes(DemoRouter& router) {
    router.add("GET", "/vedio/Monitor/GetAreaDeviceList", DemoAccess::Session, areaSchools);
    router.add("GET", "/vedio/Monitor/GetMonitorDeviceList", DemoAccess::Session, myDevices);
    router.add("GET", "/vedio/Monitor/GetSchoolDeviceList", DemoAccess::Session, schoolDeviceList);
    router.add("GET", "/vedio/Monitor/GetMonitorDevice", DemoAccess::Session, device);
    // Public to the router: the ticket stands for the session the player does not send.
    router.addPrefix("GET", kStreamPrefix, DemoAccess::Public, cameraStream);
}

}  // namespace demo
