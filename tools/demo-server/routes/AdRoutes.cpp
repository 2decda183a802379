// The advert show and click reports and the push callback, stored for tests to read back, the zone
// configuration and the platform's own ad service. Adverts come before a sign-in too (the launch advert):
// these routes are public and file a report under the session's user when there is one, else under 0.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>
#include <iterator>
#include <optional>

namespace demo {
namespace {

// Answers the advert calls of a demo server, in two groups. The report handlers check their
// fields, turn them into one JSON text and pass it to store, which adds a row to ad_reports. The
// lookups, adZones and adQuery, read a JSON body, check its numbers with BodyNumber and build the
// reply from database rows. The handlers keep no state of their own between calls, and their
// checks come before the first database call, so a refused request leaves no row.
bool isNumber(const std::string& text) {
    // The ten characters include the sign: "-123456789" passes and "-1234567890" does not. Length
    // is limited, not value, so "9999999999" passes although it needs more than 32 bits.
    if (text.empty() || text.size() > 10)
        return false;
    for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    // A lone minus gets through the loop, which starts after the sign and finds nothing to test.
    return text != "-";
}

// Last step of the three report handlers. The kind ("record", "action" or "push") tells their rows
// apart, and fields must already be finished JSON text, as nothing is checked here.
DemoReply store(const DemoRequest& request, DemoContext& context, const char* kind,
                const std::string& fields) {
    context.db.run("INSERT INTO ad_reports(user_id, kind, fields) VALUES(?, ?, ?)",
                   {context.sessions.userOf(request.cookie("sc1")), std::string(kind), fields});
    return OkReply();
}

// Takes in every form field, also those the handlers do not check, and writes each value as a JSON
// string: a zoneid of 12 is kept as "12", not as a number.
std::string formAsJson(const DemoRequest& request) {
    vqJson fields;
    for (const auto& [name, value] : request.form)
        fields.setStdString(name.c_str(), value);
    std::string text;
    fields.toString(&text);
    return text;
}

// "zoneid", "providerid", "devicetype" (numbers), "ad_id", "param" (a JSON object).
DemoReply adRecord(const DemoRequest& request, DemoContext& context) {
    for (const char* field : {"zoneid", "providerid", "devicetype"}) {
        if (!isNumber(request.param(field)))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a number.");
    }
    vqJson param;
    // A param that parses but has no first node is let through here, whereas pushCallback refuses
    // such a body.
    if (!param.parse(request.param("param").c_str()) ||
        (param.getNodeAt(0) && param.getNodeAt(0)->kind == vqJsonNode::kArray))
        return ErrorReply(kResultBadRequest, "param is not a JSON object.");
    return store(request, context, "record", formAsJson(request));
}

// "action" ("view" or "click"), "pid", "zoneid", "devicetype" (numbers), "ad_id".
DemoReply adAction(const DemoRequest& request, DemoContext& context) {
    const std::string action = request.param("action");
    if (action != "view" && action != "click")
        return ErrorReply(kResultBadRequest, "action is view or click.");
    for (const char* field : {"pid", "zoneid", "devicetype"}) {
        if (!isNumber(request.param(field)))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a number.");
    }
    return store(request, context, "action", formAsJson(request));
}

// The push service's data, as a JSON object body.
DemoReply pushCallback(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!body.parse(request.body.c_str()) || !body.getNodeAt(0) ||
        body.getNodeAt(0)->kind == vqJsonNode::kArray)
        return ErrorReply(kResultBadRequest, "The body is not a JSON object.");
    // The parsed body is printed again, so the row holds the JSON as vqJson writes it, not the
    // bytes that were sent.
    std::string text;
    body.toString(&text);
    return store(request, context, "push", text);
}

// The JSON object body's member as a number within low..high.
std::optional<int64_t> BodyNumber(vqJson& body, const char* key, int64_t low, int64_t high) {
    vqJsonNode* node = body.findNode(key, false);
    // A number sent in quotes, such as "3", is refused like a missing key. Callers get nullopt for
    // either, and for a value out of range, so they cannot tell these apart.
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return std::nullopt;
    const int64_t value = vqJson::Int64Of(node, 0);
    return value >= low && value <= high ? std::optional<int64_t>(value) : std::nullopt;
}

// Fills the caller's body, which BodyNumber then searches. A body without a first node passes here
// and is refused afterwards, when BodyNumber does not find its key.
bool ParseObjectBody(const DemoRequest& request, vqJson& body) {
    return body.parse(request.body.c_str()) &&
           !(body.getNodeAt(0) && body.getNodeAt(0)->kind == vqJsonNode::kArray);
}

constexpr int64_t kMaxZoneId = 0x7fffffff;
constexpr int kMaxZones = 200;
constexpr int kMaxProvidersPerZone = 16;

// Reads the columns by position, so it must follow the provider select in ZoneObject. The entry is
// allocated here and not deleted; ZoneObject passes it on to the array.
vqJson* ProviderEntry(const DbRow& row) {
    auto* entry = new vqJson();
    entry->setInt64("ProviderID", DemoDatabase::toInt(row[0]));
    entry->setInt64("ProviderType", DemoDatabase::toInt(row[1]));
    entry->setInt64("OrderID", DemoDatabase::toInt(row[2]));
    entry->setBool("Guaranteed", DemoDatabase::toInt(row[3]) != 0);
    entry->setStdString("ApiQueryUrl", row[4]);
    return entry;
}

// Runs one provider select for each zone, so a full adZones reply of 200 zones takes 201 selects.
vqJson* ZoneObject(const DbRow& row, DemoContext& context) {
    auto* zone = new vqJson();
    const int64_t zoneId = DemoDatabase::toInt(row[0]);
    zone->setInt64("ZoneID", zoneId);
    zone->setStdString("ZoneKey", row[1]);
    // These names stand in the order of the columns that adZones selects, from the third on:
    // keys[0], "ZoneType", takes row[2] and keys[17], "ImageHeight", takes row[19]. A column added
    // or moved in only one of the two lists would put values under the wrong names.
    const char* keys[] = {"ZoneType", "SlotType", "Priority", "AutoSwitchType", "SwitchDelay", "Width",
                          "Height",   "ShowType", "AppID",    "SubID",          "Page",        "PagePos",
                          "Left",     "Top",      "UnitType", "ShowadFlag",     "ImageWidth",  "ImageHeight"};
    for (size_t i = 0; i < std::size(keys); ++i)
        zone->setInt64(keys[i], DemoDatabase::toInt(row[i + 2]));
    zone->setEmptyArray("providers");
    const DbRows providers = context.db.select(
        "SELECT provider_id, provider_type, order_id, guaranteed, query_path FROM ad_providers "
        "WHERE zone_id = ? ORDER BY provider_id LIMIT ?",
        {zoneId, int64_t{kMaxProvidersPerZone}});
    for (const DbRow& provider : providers)
        zone->appendObjectToArray("providers", ProviderEntry(provider), true);
    return zone;
}

// The zones for a "devicetype" (1 to 4) of the JSON body.
DemoReply adZones(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!ParseObjectBody(request, body) || !BodyNumber(body, "devicetype", 1, 4))
        return ErrorReply(kResultBadRequest, "devicetype is 1 to 4.");
    const DbRows zones = context.db.select(
        "SELECT zone_id, zone_key, zone_type, slot_type, priority, auto_switch_type, switch_delay, "
        "width, height, show_type, app_id, sub_id, page, page_pos, left_pos, top_pos, unit_type, show_flag, "
        "image_width, image_height "
        "FROM ad_zones ORDER BY zone_id LIMIT ?",
        {int64_t{kMaxZones}});
    vqJson reply;
    reply.setEmptyArray("data");
    for (const DbRow& zone : zones)
        reply.appendObjectToArray("data", ZoneObject(zone, context), true);
    return JsonReply(reply);
}

// The own service's ad for "zoneID" and "providerid" of the JSON body, in the normalised description;
// "data" is empty when the zone has none.
DemoReply adQuery(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    // A body that does not parse leaves zoneId empty, and that alone makes the check below refuse
    // the request, whatever the providerid lookup gives. Zero is accepted for both ids.
    const std::optional<int64_t> zoneId =
        ParseObjectBody(request, body) ? BodyNumber(body, "zoneID", 0, kMaxZoneId) : std::nullopt;
    const std::optional<int64_t> providerId = BodyNumber(body, "providerid", 0, kMaxZoneId);
    if (!zoneId || !providerId || !BodyNumber(body, "devicetype", 1, 4))
        return ErrorReply(kResultBadRequest, "zoneID, providerid and devicetype are numbers.");
    // When several ads match the pair, the one with the lowest id is sent, and the loop below runs
    // at most once.
    const DbRows ads = context.db.select(
        "SELECT id, main_image, title, url, middle_image, content, logo FROM ad_items "
        "WHERE zone_id = ? AND provider_id = ? "
        "ORDER BY id LIMIT 1",
        {*zoneId, *providerId});
    vqJson reply;
    reply.setEmptyArray("data");
    for (const DbRow& row : ads) {
        auto* ad = new vqJson();
        ad->setStdString("ID", row[0]);
        ad->setStdString("MainImage", WithBaseUrl(row[1], context.baseUrl));
        ad->setStdString("Title", row[2]);
        ad->setStdString("URL", WithBaseUrl(row[3], context.baseUrl));
        ad->setStdString("MiddleImage", WithBaseUrl(row[4], context.baseUrl));
        ad->setStdString("Content", row[5]);
        ad->setStdString("Logo", WithBaseUrl(row[6], context.baseUrl));
        reply.appendObjectToArray("data", ad, true);
    }
    return JsonReply(reply);
}

}  // namespace

// The two ADRecord paths differ only in "ad4" and "ad2" but need different fields: adRecord wants
// providerid and param, adAction wants action and pid. Exchanging the handlers would refuse valid
// reports.
void AddAdRoutes(DemoRouter& router) {
    router.add("POST", "/ad/ad4/api/adzone", DemoAccess::Public, adZones);
    router.add("POST", "/ad/ad4/api/query", DemoAccess::Public, adQuery);
    router.add("POST", "/ad/ad4/api/ADRecord", DemoAccess::Public, adRecord);
    router.add("POST", "/ad/ad2/api/ADRecord", DemoAccess::Public, adAction);
    router.add("POST", "/ad/adpush/Push/PushCallBack", DemoAccess::Public, pushCallback);
}

}  // namespace demo
