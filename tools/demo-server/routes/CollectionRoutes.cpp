// The collection service: values its users store under an app and a key (the works receivers hand in to
// a notice topic), listed by owner, counted by key and zone, saved again and removed by their owner.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kMaxPageSize = 1000;
constexpr size_t kMaxValueBytes = 100000;
// A count over every zone.
constexpr int64_t kAllZones = -2;

// The length is tested before parsing, so an oversized value is turned away without being parsed.
bool validValue(const std::string& value) {
    vqJson parsed;
    return !value.empty() && value.size() <= kMaxValueBytes && parsed.parse(value.c_str());
}

DemoReply ownValues(const DemoRequest& request, DemoContext& context) {
    // The query below binds the session's user; the owner_id in the request only has to agree with
    // it.
    if (request.intParam("owner_id") != context.userId)
        return ErrorReply(kResultNotAllowed, "Only your own works are listed here.");
    // Pages count from 0 here.
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"page", "page_size", 0, kMaxPageSize});
    // No paging means the page parameters were not accepted, and the refusal comes from the same
    // class that judged them.
    if (!paging)
        return DemoPaging::Refusal();
    vqJson body;
    // Created up front so that "list" is present even when no row is found.
    body.appendArrayNode("list", nullptr);
    // Both bounds are numbers checked here, written into the statement as such.
    const std::string sql = "SELECT id, value FROM collections WHERE app_id = ? AND key = ? AND owner_id = ? ORDER "
                            "BY id LIMIT " + std::to_string(paging->size) + " OFFSET " +
                            std::to_string(paging->offset());
    // Ordering by id gives the pages a fixed sequence, which LIMIT and OFFSET need if consecutive
    // pages are not to overlap or skip rows.
    for (const DbRow& row :
         context.db.select(sql.c_str(), {request.intParam("app_id"), request.param("key"), context.userId})) {
        auto* entry = new vqJson();
        entry->setStdString("id", row[0]);
        entry->setStdString("value", row[1]);
        body.appendObjectToArray("list", entry, true);
    }
    return JsonReply(body);
}

DemoReply counts(const DemoRequest& request, DemoContext& context) {
    vqJson keys;
    std::vector<const char*> names;
    // The parameter is a bare array, so it is wrapped into an object before parsing: ["a","b"]
    // becomes {"keys":["a","b"]}. An array without any text is refused too. names holds plain
    // pointers rather than copies, so keep keys in scope for as long as they are used.
    if (!keys.parse(("{\"keys\":" + request.param("key") + "}").c_str()) || keys.getStringVector("keys", &names) == 0)
        return ErrorReply(kResultBadRequest, "The keys are a JSON array of texts.");
    const int64_t zone = request.intParam("zone_id");
    vqJson body;
    body.appendArrayNode("list", nullptr);
    // Runs one query per key and answers in the order asked, with a key that has no rows counted
    // as 0. Unlike the listing, the count spans all owners, so it gives numbers but no values.
    for (const char* key : names) {
        const std::string count =
            zone == kAllZones
                ? context.db.selectOne("SELECT COUNT(*) FROM collections WHERE app_id = ? AND key = ?",
                                       {request.intParam("app_id"), std::string(key)}, "0")
                : context.db.selectOne("SELECT COUNT(*) FROM collections WHERE app_id = ? AND key = ? AND zone_id = ?",
                                       {request.intParam("app_id"), std::string(key), zone}, "0");
        auto* entry = new vqJson();
        entry->setString("key", key);
        entry->setInt64("count", DemoDatabase::toInt(count));
        body.appendObjectToArray("list", entry, true);
    }
    return JsonReply(body);
}

// A new row is always owned by the signed-in user: a different owner_id is refused, and the id
// bound is the session's.
DemoReply insert(const DemoRequest& request, DemoContext& context) {
    if (request.intParam("owner_id") != context.userId || request.param("key").empty() ||
        !validValue(request.param("value")))
        return ErrorReply(kResultBadRequest, "A work needs its key and a JSON value of your own.");
    // A negative zone is stored as 0, so -2 sent here becomes 0 and no row inserted here carries
    // the number that counts() reads as every zone.
    context.db.run("INSERT INTO collections(app_id, key, owner_id, zone_id, value) VALUES(?, ?, ?, ?, ?)",
                   {request.intParam("app_id"), request.param("key"), context.userId,
                    std::max<int64_t>(0, request.intParam("zone_id")), request.param("value")});
    return OkReply();
}

DemoReply save(const DemoRequest& request, DemoContext& context) {
    if (!validValue(request.param("value")))
        return ErrorReply(kResultBadRequest, "A work needs a JSON value.");
    // Only the value changes; app, key and zone stay as inserted. The owner is part of the
    // condition, so an id belonging to someone else matches no row and is left alone.
    context.db.run("UPDATE collections SET value = ? WHERE id = ? AND owner_id = ?",
                   {request.param("value"), request.intParam("id"), context.userId});
    return OkReply();
}

DemoReply removeValue(const DemoRequest& request, DemoContext& context) {
    // The id alone is not enough: app, key and owner must match as well, or nothing is deleted.
    context.db.run("DELETE FROM collections WHERE id = ? AND app_id = ? AND key = ? AND owner_id = ?",
                   {request.intParam("id"), request.intParam("app_id"), request.param("key"), context.userId});
    return OkReply();
}

}  // namespace

// Each handler relies on context.userId for ownership, which is why all five routes ask for a
// session.
void AddCollectionRoutes(DemoRouter& router) {
    router.add("POST", "/ssp/collection/pget.ashx", DemoAccess::Session, ownValues);
    router.add("POST", "/ssp/collection/pget_stat.ashx", DemoAccess::Session, counts);
    router.add("POST", "/ssp/collection/pinsert.ashx", DemoAccess::Session, insert);
    router.add("POST", "/ssp/collection/psave.ashx", DemoAccess::Session, save);
    router.add("POST", "/ssp/collection/premove.ashx", DemoAccess::Session, removeValue);
}

}  // namespace demo
