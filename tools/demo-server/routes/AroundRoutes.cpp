// Where the signed-in user is: the demo places every user at their school.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>

namespace demo {
namespace {

DemoReply myGps(const DemoRequest&, DemoContext& context) {
    DbRows rows = context.db.select(
        "SELECT s.lon, s.lat FROM users u JOIN schools s ON s.id = u.school_id WHERE u.id = ? AND s.lon <> ''",
        {context.userId});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "Nothing is known of where you are.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setDouble("lon", std::strtod(rows[0][0].c_str(), nullptr));
    data->setDouble("lat", std::strtod(rows[0][1].c_str(), nullptr));
    return JsonReply(body);
}

}  // namespace

void AddAroundRoutes(DemoRouter& router) {
    router.add("GET", "/around/mygps", DemoAccess::Session, myGps);
}

}  // namespace demo
