// The server table: which server serves each app, and the paths routed to an app's server.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>

namespace demo {
namespace {

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// "ver" is the version the client holds and "client_version" its own; the demo answers the whole table
// whatever they are, and the client keeps its table when the version is the same.
DemoReply serverTable(const DemoRequest& request, DemoContext& context) {
    for (const char* field : {"ver", "client_version"}) {
        if (request.has(field) && !isNumber(request.param(field)))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a number.");
    }
    vqJson body;
    body.setInt("result", kResultOk);
    body.setInt64("version", DemoDatabase::toInt(context.db.selectOne(
                                 "SELECT value FROM meta WHERE key = 'server_table_version'", {})));
    for (const char* section : {"settings", "path_map"}) {
        DbRows rows = context.db.select(
            "SELECT key, value FROM server_table WHERE section = ? ORDER BY rowid", {std::string(section)});
        for (DbRow& row : rows)
            row[1] = WithBaseUrl(row[1], context.baseUrl);
        AppendRows(&body, section, rows, {{"key"}, {"value"}});
    }
    return JsonReply(body);
}

}  // namespace

void AddServerTableRoutes(DemoRouter& router) {
    router.add("GET", "/rest/common/app_setting.ashx", DemoAccess::Public, serverTable);
}

}  // namespace demo
