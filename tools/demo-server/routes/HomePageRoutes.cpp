// What the home page asks of the platform: whether an app of the grid may open now, the sign-in name of an
// account the user switches to, and the recommendations for a role and period.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr const char* kFullUserInfoPrefix = "/rest/userinfo/full/";

// An app's state: a web app's page is where it is installed; "v1" lists the blocks the platform holds for
// the app (none when it may open).
DemoReply appRoute(const DemoRequest& request, DemoContext& context) {
    if (request.param("method") != "AppLogin")
        return ErrorReply(kResultNotFound, "unknown method");
    const int64_t appId = request.intParam("app_id");
    vqJson body;
    body.setInt("result", 0);
    vqJson* state = body.getObject("app_info", true);
    state->setInt("app_id", static_cast<int>(appId));
    const DbRows apps = context.db.select("SELECT kind, url FROM apps WHERE id = ?", {appId});
    if (!apps.empty() && apps[0][0] == "web") {
        const std::string page = WithBaseUrl(apps[0][1], context.baseUrl);
        state->setStdString("url", page);
        state->setStdString("install", page);
    }
    AppendRows(&body, "v1",
               context.db.select(
                   "SELECT app_id, 0, open_state, note, duration FROM app_blocks WHERE app_id = ?", {appId}),
               {{"app_id", DemoColumn::Int},
                {"sub_id", DemoColumn::Int},
                {"open_state", DemoColumn::Int},
                {"note"},
                {"duration", DemoColumn::Int}});
    if (!body.getArray("v1")) {
        std::vector<int> none;
        body.addIntVector("v1", &none);
    }
    return JsonReply(body);
}

// "/rest/userinfo/full/<id>": one user with the name its account signs in with ("phoneno": the phone,
// else the login name), for the user, those who may see the user's data and the user's children (whose
// security codes go to a parent's phone); an unknown or malformed id finds nobody.
DemoReply fullUserInfo(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.path.substr(std::string(kFullUserInfoPrefix).size());
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("uig", nullptr);
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
        return JsonReply(body);
    const bool child = !context.db
                            .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                                       {std::stoll(id), context.userId})
                            .empty();
    if (!child && !DemoPersonalData::MaySee(context.db, context.userId, std::stoll(id)))
        return ErrorReply(kResultNotAllowed, "This user's record is not yours to see.");
    AppendRows(&body, "uig",
               context.db.select("SELECT id, name, CASE WHEN phone != '' THEN phone ELSE login_name END "
                                 "FROM users WHERE id = ?",
                                 {std::stoll(id)}),
               {{"uid", DemoColumn::Int}, {"uname"}, {"phoneno"}});
    return JsonReply(body);
}

bool isDate(const std::string& text) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

// The demo school recommends nothing; the query must name a platform role code, the period as two
// dates and, when given, the zone and school as "[zone,school]".
DemoReply recommendations(const DemoRequest& request, DemoContext&) {
    static const std::set<std::string> kRoles = {"1", "2", "4", "10"};
    const std::string school = request.param("sch");
    const bool schoolOk = school.empty() || (school.size() > 4 && school.front() == '[' && school.back() == ']' &&
                                             school.find(',') != std::string::npos);
    if (!kRoles.count(request.param("role")) || !isDate(request.param("dt1")) || !isDate(request.param("dt2")) ||
        request.param("dt1") > request.param("dt2") || !schoolOk)
        return ErrorReply(kResultBadRequest, "role, dt1, dt2 or sch is malformed.");
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("data", nullptr);
    return JsonReply(body);
}

}  // namespace

void AddHomePageRoutes(DemoRouter& router) {
    router.add("POST", "/appstate/route.ashx", DemoAccess::Session, appRoute);
    router.addPrefix("GET", kFullUserInfoPrefix, DemoAccess::Session, fullUserInfo);
    router.add("GET", "/rest/zonegarden/getRecommendInf.ashx", DemoAccess::Session, recommendations);
}

}  // namespace demo
