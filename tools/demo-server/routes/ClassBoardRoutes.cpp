// The class-board API: a class-display board asks for its vendor configuration and for the class it is
// bound to, before it signs in with its device account, then looks up the cards read at it and sends the
// attendance its page records; it keeps a copy of the school's users with their names and face pictures.
// A board is known by its vendor and device ids; what it learns of users needs its device account's session
// and stays within that account's school.

#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

// The board forgets a card's user after a minute; a sign-in code for that user is good as long.
constexpr int64_t kCardUserSeconds = 60;
constexpr int64_t kBoardCodeSeconds = 60;

struct BoardId {
    int vendorId = 0;
    int deviceId = 0;
    std::string serial;
};

bool parseBoardId(const DemoRequest& request, BoardId* id) {
    vqJson body;
    if (!body.parse(request.body.c_str()))
        return false;
    id->vendorId = body.getInt("vendorid", 0);
    id->deviceId = body.getInt("deviceid", 0);
    id->serial = body.getString("deviceserial", "");
    return true;
}

DemoReply queryVendorConfig(const DemoRequest& request, DemoContext& context) {
    BoardId id;
    if (!parseBoardId(request, &id))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    const std::string config = context.db.selectOne(
        "SELECT config FROM class_boards WHERE vendor_id = ? AND device_id = ?",
        {int64_t{id.vendorId}, int64_t{id.deviceId}}, "");
    if (config.empty())
        return ErrorReply(kResultNotFound, "This board is not known.");
    vqJson body;
    body.setStdString("config", config);
    return JsonReply(body);
}

// The class of a bound board; a board that is not bound yet answers without "classid". The serial the
// board reports is kept, as the binding screen shows it.
DemoReply queryDeviceClassInfo(const DemoRequest& request, DemoContext& context) {
    BoardId id;
    if (!parseBoardId(request, &id))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    const DbValues key = {int64_t{id.vendorId}, int64_t{id.deviceId}};
    DbRows rows = context.db.select(
        "SELECT b.class_id, c.school_id, c.grade, b.city_code, b.card_vendor, b.school_version, b.face_grant "
        "FROM class_boards b LEFT JOIN classes c ON c.id = b.class_id WHERE b.vendor_id = ? AND b.device_id = ?",
        key);
    if (rows.empty())
        return ErrorReply(kResultNotFound, "This board is not known.");
    context.db.run("UPDATE class_boards SET device_serial = ? WHERE vendor_id = ? AND device_id = ?",
                   {id.serial, int64_t{id.vendorId}, int64_t{id.deviceId}});
    const DbRow& row = rows.front();
    vqJson body;
    if (std::atoi(row[0].c_str()) > 0) {
        body.setInt("classid", std::atoi(row[0].c_str()));
        body.setInt("schoolid", std::atoi(row[1].c_str()));
        body.setInt("grade", std::atoi(row[2].c_str()));
        body.setStdString("citycode", row[3]);
        body.setInt("cardVendor", std::atoi(row[4].c_str()));
        body.setInt("schoolVersion", std::atoi(row[5].c_str()));
        body.setInt("facegrant", std::atoi(row[6].c_str()));
    }
    return JsonReply(body);
}

// The pupil of the board's school a card of the board's card vendor belongs to. That user becomes the one
// the board's session may ask a sign-in code for, for a short while.
DemoReply queryCardUserInfo(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    DbRows rows = context.db.select(
        "SELECT u.id, u.class_id, u.school_id, u.name, u.phone, u.role FROM class_cards c "
        "JOIN users u ON u.id = c.user_id WHERE c.card_vendor = ? AND c.card = ? AND u.school_id = ?",
        {int64_t{query.getInt("vendorid", 0)}, std::string(query.getString("cardid", "")),
         context.boardSchoolId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "This card is not known.");
    const DbRow& row = rows.front();
    context.db.run("INSERT OR REPLACE INTO board_card_users (token, user_id, presented) VALUES (?, ?, ?)",
                   {context.token, DemoDatabase::toInt(row[0]), context.sessions.now()});
    vqJson body;
    vqJson* user = body.getObject("userinfo", true);
    user->setInt("user_id", std::atoi(row[0].c_str()));
    user->setInt("class_id", std::atoi(row[1].c_str()));
    user->setInt("school_id", std::atoi(row[2].c_str()));
    user->setStdString("name", row[3]);
    user->setStdString("phone_no", row[4]);
    user->setInt("role", std::atoi(row[5].c_str()));
    return JsonReply(body);
}

// A record names its picture by a reference, never by the picture's bytes.
constexpr size_t kMaxAttendanceBytes = 4096;
constexpr size_t kMaxAttendanceField = 512;
// Records kept, the oldest giving way, unless the settings ("attendance_kept") say otherwise.
constexpr int64_t kDefaultAttendanceKept = 100000;

bool boundedAttendance(vqJson& record) {
    for (const char* field : {"cardid", "serial", "image"}) {
        if (std::string(record.getString(field, "")).size() > kMaxAttendanceField)
            return false;
    }
    return *record.getString("cardid", "");
}

// A card presented at a board, kept as the board sent it.
DemoReply swipeCard(const DemoRequest& request, DemoContext& context) {
    vqJson record;
    if (request.body.size() > kMaxAttendanceBytes || !record.parse(request.body.c_str()) ||
        !boundedAttendance(record))
        return ErrorReply(kResultBadRequest, "The record names no card, or is longer than a record is.");
    const std::string kept = context.db.meta("attendance_kept");
    context.db.run("DELETE FROM attendance WHERE rowid <= (SELECT MAX(rowid) FROM attendance) - ? + 1",
                   {kept.empty() ? kDefaultAttendanceKept : DemoDatabase::toInt(kept)});
    context.db.run("INSERT INTO attendance (card, vendor_id, device_id, serial, check_type, image, time) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {std::string(record.getString("cardid", "")), int64_t{record.getInt("vendorid", 0)},
                    int64_t{record.getInt("deviceid", 0)}, std::string(record.getString("serial", "")),
                    int64_t{record.getInt("checkType", 0)}, std::string(record.getString("image", "")),
                    record.getInt64("time", 0)});
    return OkReply();
}

// The users of the board's school above a sign id, in sign-id order; a user's id is its sign id here.
DemoReply userBindList(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    if (query.getInt("schoolid", 0) != context.boardSchoolId)
        return ErrorReply(kResultNotAllowed, "A board lists the users of its own school only.");
    const int size = std::clamp(query.getInt("pagesize", 0), 1, DemoPaging::kMaxPageSize);
    DbRows rows = context.db.select(
        "SELECT u.id, u.school_id, u.class_id, u.role, COALESCE(u.phone, ''), "
        "COALESCE((SELECT card FROM class_cards c WHERE c.user_id = u.id ORDER BY card LIMIT 1), ''), "
        "COALESCE((SELECT face FROM board_faces f WHERE f.user_id = u.id), '') "
        "FROM users u WHERE u.school_id = ? AND u.id > ? ORDER BY u.id LIMIT ?",
        {context.boardSchoolId, int64_t{query.getInt("signid", 0)}, int64_t{size}});
    vqJson body;
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* user = new vqJson();
        user->setInt("userid", std::atoi(row[0].c_str()));
        user->setInt("signid", std::atoi(row[0].c_str()));
        user->setInt("schoolid", std::atoi(row[1].c_str()));
        user->setInt("classid", std::atoi(row[2].c_str()));
        user->setInt("role", std::atoi(row[3].c_str()));
        user->setStdString("phone", row[4]);
        user->setStdString("card", row[5]);
        user->setStdString("face", row[6]);
        user->setInt("isdel", 0);
        body.appendObjectToArray("data", user, true);
    }
    return JsonReply(body);
}

// The names of the users of the board's school asked for, as many as a page holds.
DemoReply userNameList(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    std::vector<vqJsonNode*>* ids = query.parse(request.body.c_str()) ? query.getArray("userids") : nullptr;
    if (!ids)
        return ErrorReply(kResultBadRequest, "The request names no users.");
    vqJson body;
    body.setEmptyArray("namelist");
    for (size_t i = 0; i < ids->size() && i < static_cast<size_t>(DemoPaging::kMaxPageSize); ++i) {
        if ((*ids)[i]->kind != vqJsonNode::kInt && (*ids)[i]->kind != vqJsonNode::kInt64)
            continue;
        const int64_t id = (*ids)[i]->value.i64;
        const std::string name = context.db.selectOne("SELECT name FROM users WHERE id = ? AND school_id = ?",
                                                      {id, context.boardSchoolId});
        if (name.empty())
            continue;
        auto* entry = new vqJson();
        entry->setInt64("userid", id);
        entry->setStdString("name", name);
        body.appendObjectToArray("namelist", entry, true);
    }
    return JsonReply(body);
}

// The face picture of a user of the board's school, in Base64.
DemoReply downloadImage(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    DbRows rows = context.db.select(
        "SELECT d.data FROM board_faces f JOIN files d ON d.id = f.file_id JOIN users u ON u.id = f.user_id "
        "WHERE f.user_id = ? AND f.face = ? AND u.school_id = ?",
        {int64_t{query.getInt("userid", 0)}, std::string(query.getString("image", "")),
         context.boardSchoolId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "This picture is not known.");
    int size = static_cast<int>(rows[0][0].size());
    std::unique_ptr<char, decltype(&std::free)> text(
        vq_base64_encode(reinterpret_cast<const unsigned char*>(rows[0][0].data()), &size), &std::free);
    vqJson body;
    body.setString("image", text ? text.get() : "");
    return JsonReply(body);
}

// A one-time code with which the board signs in the user of the card just presented; only the user whose card
// this board's session looked up last, within the last minute, gets one, once per presentation, so the route
// hands out no sign-in for anybody else. The code is good for a minute.
DemoReply grantUserLoginToken(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    const int64_t userId = query.getInt("userid", 0);
    const int64_t now = context.sessions.now();
    if (context.db
            .selectOne("SELECT 1 FROM board_card_users WHERE token = ? AND user_id = ? AND presented > ?",
                       {context.token, userId, now - kCardUserSeconds})
            .empty())
        return ErrorReply(kResultNotAllowed, "No card of this user was presented at this board just now.");
    context.db.run("DELETE FROM board_card_users WHERE token = ?", {context.token});
    const std::string code = "board-" + DemoSessions::NewToken();
    if (!context.db.run("INSERT INTO auth_codes (code, user_id, expires) VALUES (?, ?, ?)",
                        {code, userId, now + kBoardCodeSeconds}))
        return ErrorReply(kResultBadRequest, "No code could be made.");
    vqJson body;
    body.setStdString("authcode", code);
    return JsonReply(body);
}

// Whether any class of the school has a board bound, asked by one of the school's administrators.
DemoReply schoolDeviceOwnStatus(int64_t school, DemoContext& context) {
    if (context.db
            .selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                       {context.userId, school})
            .empty())
        return ErrorReply(kResultNotAllowed, "Only the school's administrators ask for all its boards.");
    if (context.db
            .selectOne("SELECT 1 FROM class_boards b JOIN classes c ON c.id = b.class_id WHERE c.school_id = ?",
                       {school})
            .empty())
        return ErrorReply(kResultNotFound, "No class of the school has a class-display board.");
    return OkReply();
}

// Whether a class of the school has a board bound, asked by one of the class's teachers; class 0 (sent as
// a JSON body by the school's management) asks for the whole school.
DemoReply queryClassDeviceOwnStatus(const DemoRequest& request, DemoContext& context) {
    vqJson json;
    const bool jsonBody = !request.body.empty() && request.body.size() <= 4096 && json.parse(request.body.c_str());
    const int64_t classId = jsonBody ? json.getInt64("classid", -1) : request.intParam("classid");
    const int64_t schoolId = jsonBody ? json.getInt64("schoolid", 0) : request.intParam("schoolid");
    if (jsonBody && classId == 0)
        return schoolDeviceOwnStatus(schoolId, context);
    const DbValues asked = {classId, schoolId, context.userId};
    const bool teaches = !context.db
                              .selectOne(
                                  "SELECT 1 FROM classes c WHERE c.id = ?1 AND c.school_id = ?2 AND "
                                  "(EXISTS (SELECT 1 FROM teaching t WHERE t.class_id = ?1 AND "
                                  "t.teacher_id = ?3) OR EXISTS (SELECT 1 FROM users u WHERE u.id = ?3 "
                                  "AND u.role = 3 AND u.class_id = ?1))",
                                  asked)
                              .empty();
    if (!teaches)
        return ErrorReply(kResultNotAllowed, "This class is not yours.");
    if (context.db.selectOne("SELECT 1 FROM class_boards WHERE class_id = ?", {asked[0]}).empty())
        return ErrorReply(kResultNotFound, "The class has no class-display board.");
    return OkReply();
}

}  // namespace

void AddClassBoardRoutes(DemoRouter& router) {
    router.add("POST", "/classshow/api/queryclassdeviceownstatus", DemoAccess::Session,
               queryClassDeviceOwnStatus);
    router.add("POST", "/classshow/api/queryVendorConfig", DemoAccess::Public, queryVendorConfig);
    router.add("POST", "/classshow/api/queryDeviceClassInfo", DemoAccess::Public, queryDeviceClassInfo);
    router.add("POST", "/classshow/api/queryCardUserInfo", DemoAccess::Board, queryCardUserInfo);
    router.add("POST", "/kaoqin/gate/divavuSwipeCard", DemoAccess::Session, swipeCard);
    router.add("POST", "/classshow/api/userbindlist", DemoAccess::Board, userBindList);
    router.add("POST", "/classshow/api/usernameList", DemoAccess::Board, userNameList);
    router.add("POST", "/classshow/api/downloadImage", DemoAccess::Board, downloadImage);
    router.add("POST", "/classshow/api/grantUserLoginToken", DemoAccess::Board, grantUserLoginToken);
}

}  // namespace demo
