// The class-board API: a class-display board asks for its vendor configuration and for the class it is
// bound to, before it signs in with its device account, then looks up the cards read at it and sends the
// attendance its page records. A board is known by its vendor and device ids.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <string>

namespace demo {
namespace {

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

// The pupil a card of the board's card vendor belongs to.
DemoReply queryCardUserInfo(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The request is not a JSON object.");
    DbRows rows = context.db.select(
        "SELECT u.id, u.class_id, u.school_id, u.name, u.phone, u.role FROM class_cards c "
        "JOIN users u ON u.id = c.user_id WHERE c.card_vendor = ? AND c.card = ?",
        {int64_t{query.getInt("vendorid", 0)}, std::string(query.getString("cardid", ""))});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "This card is not known.");
    const DbRow& row = rows.front();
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

// A card presented at a board, kept as the board sent it.
DemoReply swipeCard(const DemoRequest& request, DemoContext& context) {
    vqJson record;
    if (!record.parse(request.body.c_str()) || !*record.getString("cardid", ""))
        return ErrorReply(kResultBadRequest, "The record names no card.");
    context.db.run("INSERT INTO attendance (card, vendor_id, device_id, serial, check_type, image, time) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {std::string(record.getString("cardid", "")), int64_t{record.getInt("vendorid", 0)},
                    int64_t{record.getInt("deviceid", 0)}, std::string(record.getString("serial", "")),
                    int64_t{record.getInt("checkType", 0)}, std::string(record.getString("image", "")),
                    record.getInt64("time", 0)});
    return OkReply();
}

}  // namespace

void AddClassBoardRoutes(DemoRouter& router) {
    router.add("POST", "/classshow/api/queryVendorConfig", DemoAccess::Public, queryVendorConfig);
    router.add("POST", "/classshow/api/queryDeviceClassInfo", DemoAccess::Public, queryDeviceClassInfo);
    router.add("POST", "/classshow/api/queryCardUserInfo", DemoAccess::Public, queryCardUserInfo);
    router.add("POST", "/kaoqin/gate/divavuSwipeCard", DemoAccess::Public, swipeCard);
}

}  // namespace demo
