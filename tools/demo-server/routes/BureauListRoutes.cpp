// The bureau's lists: the platform's apps, the bureau's administrators of each app (granted and withdrawn only
// by the bureau's managers, and only to its members), and how many schools each area under the caller's
// bureau has.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoBureauAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// Shows and changes who administers a bureau's apps, and counts schools by area. Each handler
// settles the caller's standing before it reads or writes the data asked for. The app list and the
// school counts find the bureau from the caller's membership, while the administrator calls take
// it from the request and test it. Granting and withdrawing share ChangeAsked, which checks
// everything and hands back a Change, so the tables are written only after all ids have passed.
// The grants in bureau_app_admins are what adminList gives back per app.
constexpr int64_t kMaxId = 2147483647;
// Used both as the most ids a request may name and as the row limit of the app and manager lists.
constexpr size_t kMaxIds = 500;
// Either bit makes a manager, since the query asks whether role & 6 is not zero: role 5 qualifies
// through its 4, role 1 does not.
constexpr int64_t kManagerBits = 2 | 4;
constexpr int64_t kHomeApp = 11;

// The bureau the caller belongs to; nullopt for none.
std::optional<int64_t> OwnBureau(DemoContext& context) {
    // Someone who belongs to several bureaus gets the one with the lowest area id, so repeated
    // calls work for the same bureau. The join leaves out memberships whose institution is not of
    // type 1.
    DbRows rows = context.db.select(
        "SELECT b.area_id FROM bureau_members b JOIN doc_institutions i ON i.id = b.area_id AND i.type = 1 "
        "WHERE b.user_id = ? ORDER BY b.area_id LIMIT 1",
        {context.userId});
    if (rows.empty())
        return std::nullopt;
    return DemoDatabase::toInt(rows[0][0]);
}

// Membership only opens the call; the bureau's id does not affect the result, so the staff of
// every bureau see the same apps.
DemoReply appList(const DemoRequest&, DemoContext& context) {
    if (!OwnBureau(context))
        return ErrorReply(kResultNotAllowed, "Only a bureau's staff list the apps it authorises.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("apps");
    for (const DbRow& row : context.db.select("SELECT id, name FROM apps WHERE id <> ? ORDER BY id LIMIT ?",
                                              {kHomeApp, static_cast<int64_t>(kMaxIds)})) {
        auto* app = new vqJson();
        app->setInt64("app_id", DemoDatabase::toInt(row[0]));
        app->setStdString("app_name", row[1]);
        data->appendObjectToArray("apps", app, true);
    }
    return JsonReply(body);
}

// The bureau named by "bureau" that the caller belongs to or manages.
std::optional<int64_t> BureauAsked(const DemoRequest& request, DemoContext& context) {
    const auto bureau = BoundedNumber(request.param("bureau"), 1, kMaxId);
    // Either standing is enough, so a manager need not be listed as a member. A malformed id stops
    // at the first test and gives the same empty result as a bureau the caller has no part in.
    if (!bureau || (!DemoBureauAccess::IsMemberOf(context, *bureau, context.userId) &&
                    !DemoBureauAccess::Manages(context, *bureau)))
        return std::nullopt;
    return bureau;
}

DemoReply adminList(const DemoRequest& request, DemoContext& context) {
    const auto bureau = BureauAsked(request, context);
    if (!bureau)
        return ErrorReply(kResultNotAllowed, "You are on the staff of no such bureau.");
    // These are the bureau's own managers, found by role in organisation_staff. They are separate
    // from the people granted a single app, who are collected below.
    std::vector<int64_t> admins;
    for (const DbRow& row : context.db.select("SELECT user_id FROM organisation_staff WHERE zone_id = ? AND "
                                              "(role & ?) <> 0 ORDER BY user_id LIMIT ?",
                                              {*bureau, kManagerBits, static_cast<int64_t>(kMaxIds)}))
        admins.push_back(DemoDatabase::toInt(row[0]));
    // Groups the rows by app: (7, 12), (7, 15) and (9, 12) become 7 with 12 and 15, and 9 with 12.
    // An app without administrators has no entry at all, so a client must take a missing key as
    // nobody.
    std::map<int64_t, std::vector<int64_t>> byApp;
    for (const DbRow& row : context.db.select("SELECT app_id, user_id FROM bureau_app_admins WHERE bureau_id = ? "
                                              "ORDER BY app_id, user_id LIMIT 5000",
                                              {*bureau}))
        byApp[DemoDatabase::toInt(row[0])].push_back(DemoDatabase::toInt(row[1]));
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->addInt64Vector("admins", &admins);
    vqJson* appAdmins = data->getObject("appadmins", true);
    // The app ids become the member names of a JSON object, hence the conversion to text.
    for (const auto& [app, users] : byApp)
        appAdmins->addInt64Vector(std::to_string(app).c_str(), &users);
    return JsonReply(body);
}

// Made only by ChangeAsked once all its checks have passed, so the handlers write its ids without
// testing them again.
struct Change {
    int64_t bureau = 0;
    int64_t app = 0;
    std::vector<int64_t> users;
};

// A grant or withdrawal: "bureau" managed by the caller, "appid" an app of the platform, "userids" a JSON
// array of the bureau's members.
std::optional<Change> ChangeAsked(const DemoRequest& request, DemoContext& context, std::string* refusal) {
    const auto bureau = BoundedNumber(request.param("bureau"), 1, kMaxId);
    const auto app = BoundedNumber(request.param("appid"), 1, kMaxId);
    const auto users = BoundedIdArray(request.param("userids"), kMaxIds);
    // The right to manage is judged before the app and the people. A caller without it learns only
    // that, and not whether the app exists or who is a member. Each way out with no result sets
    // the refusal, which the handlers send as it is.
    if (!bureau || !DemoBureauAccess::Manages(context, *bureau)) {
        *refusal = "Only the bureau's managers change who administers its apps.";
        return std::nullopt;
    }
    // The empty results are tested before app is used in the query. That query returns "1" when
    // the app exists, and an empty list of people is refused like a missing one.
    if (!app || !users || users->empty() ||
        context.db.selectOne("SELECT 1 FROM apps WHERE id = ?", {*app}) != "1") {
        *refusal = "Name an app and the people by their ids.";
        return std::nullopt;
    }
    // One person outside the bureau refuses the whole change, so a grant never goes through for
    // only some of those named. This asks once per person, up to 500 times.
    for (int64_t user : *users) {
        if (!DemoBureauAccess::IsMemberOf(context, *bureau, user)) {
            *refusal = "Only the bureau's members administer its apps.";
            return std::nullopt;
        }
    }
    return Change{*bureau, *app, *users};
}

DemoReply setManage(const DemoRequest& request, DemoContext& context) {
    std::string refusal;
    const auto change = ChangeAsked(request, context, &refusal);
    if (!change)
        return ErrorReply(kResultNotAllowed, refusal);
    // All the grants go into one transaction. OR IGNORE passes over a grant that a unique key
    // already holds, so the same request can be sent again without an error.
    context.db.transaction([&] {
        for (int64_t user : change->users)
            context.db.run("INSERT OR IGNORE INTO bureau_app_admins (bureau_id, app_id, user_id) VALUES (?, ?, ?)",
                           {change->bureau, change->app, user});
        return true;
    });
    return OkReply();
}

DemoReply cancelManage(const DemoRequest& request, DemoContext& context) {
    std::string refusal;
    const auto change = ChangeAsked(request, context, &refusal);
    if (!change)
        return ErrorReply(kResultNotAllowed, refusal);
    // The counterpart of setManage, under the same checks and also in one transaction. Withdrawing
    // a grant that does not exist deletes nothing and still answers OK.
    context.db.transaction([&] {
        for (int64_t user : change->users)
            context.db.run("DELETE FROM bureau_app_admins WHERE bureau_id = ? AND app_id = ? AND user_id = ?",
                           {change->bureau, change->app, user});
        return true;
    });
    return OkReply();
}

// "area_ids": a JSON array of area ids; each is answered with the schools in it that lie under the caller's
// bureau.
DemoReply schoolCounts(const DemoRequest& request, DemoContext& context) {
    const auto bureau = OwnBureau(context);
    if (!bureau)
        return ErrorReply(kResultNotAllowed, "Only a bureau's staff count the schools of its areas.");
    const auto areas = BoundedIdArray(request.param("area_ids"), kMaxIds);
    if (!areas)
        return ErrorReply(kResultBadRequest, "Name the areas as a list of their ids.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("area_schcnt");
    // Every area in the checked list gets an entry, with 0 when no school matches, so the client
    // need not tell a missing area from an empty one.
    for (int64_t area : *areas) {
        auto* entry = new vqJson();
        entry->setInt64("area_id", area);
        // A school counts when both the area and the bureau are among its province, city and
        // county. One in province 10, city 20 and county 30 counts for area 30 under bureau 20,
        // but not under bureau 21. The "0" passed as the fallback gives stoll a number to read.
        entry->setInt64("sch_cnt",
                        std::stoll(context.db.selectOne("SELECT COUNT(*) FROM schools WHERE ?1 IN (province, city, "
                                                        "county) AND ?2 IN (province, city, county)",
                                                        {area, *bureau}, "0")));
        data->appendObjectToArray("area_schcnt", entry, true);
    }
    return JsonReply(body);
}

}  // namespace

// The session only tells who is calling; whether that person may act for a bureau is decided
// inside each handler, so a new route here needs its own check.
void AddBureauListRoutes(DemoRouter& router) {
    router.add("POST", "/platform/userpower/getapplist", DemoAccess::Session, appList);
    router.add("POST", "/platform/userpower/getbureauadminlist", DemoAccess::Session, adminList);
    router.add("POST", "/platform/userpower/setbureaumanage", DemoAccess::Session, setManage);
    router.add("POST", "/platform/userpower/cancelbureaumanage", DemoAccess::Session, cancelManage);
    router.add("GET", "/platform/school/getschoolcntbyarea", DemoAccess::Session, schoolCounts);
}

}  // namespace demo
