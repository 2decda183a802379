// The small lists a signed-in client keeps: the comment configuration, banners, the app options and the
// course catalogue.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <memory>
#include <string>

namespace demo {
namespace {

// Every app's comment methods, grouped by app.
DemoReply commentConfig(const DemoRequest& request, DemoContext& context) {
    if (request.param("m") != "get_config_all")
        return ErrorReply(kResultBadRequest, "Unknown method.");
    vqJson body;
    body.appendArrayNode("ret", nullptr);
    for (const DbRow& app :
         context.db.select("SELECT DISTINCT app_id FROM comment_methods ORDER BY app_id")) {
        auto* entry = new vqJson();
        entry->setInt64("app_id", DemoDatabase::toInt(app[0]));
        DbRows methods = context.db.select("SELECT method, url FROM comment_methods WHERE app_id = ?",
                                           {DemoDatabase::toInt(app[0])});
        for (DbRow& method : methods)
            method[1] = WithBaseUrl(method[1], context.baseUrl);
        AppendRows(entry, "method", methods, {{"method"}, {"url"}});
        auto options = std::make_unique<vqJson>();
        const std::string config = context.db.selectOne(
            "SELECT config FROM comment_app_configs WHERE app_id = ?", {DemoDatabase::toInt(app[0])}, "");
        if (!config.empty() && options->parse(config.c_str()))
            entry->setObject("config", options.release(), true);
        body.appendObjectToArray("ret", entry, true);
    }
    return JsonReply(body);
}

// The banners published for the asked schools or for the asked area (0: everywhere at that level).
DemoReply banners(const DemoRequest& request, DemoContext& context) {
    const std::string schools = request.param("sch");
    DbRows rows = context.db.select(
        "SELECT province, city, county, creator_id, school_id, type, image, url, "
        "'/Date(' || created || '000+0800)/' FROM banners WHERE type = ? AND "
        "(school_id = 0 OR instr(',' || trim(?, '[]') || ',', ',' || school_id || ',') > 0) AND "
        "(province = 0 OR province = ?) AND (city = 0 OR city = ?) AND (county = 0 OR county = ?) ORDER BY "
        "id",
        {request.intParam("btype"), schools, request.intParam("pro"), request.intParam("city"),
         request.intParam("area")});
    for (DbRow& row : rows) {
        row[6] = WithBaseUrl(row[6], context.baseUrl);
        row[7] = WithBaseUrl(row[7], context.baseUrl);
    }
    vqJson body;
    AppendRows(&body, "data", rows,
               {{"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int},
                {"creator_userid", DemoColumn::Int},
                {"schzone_id", DemoColumn::Int},
                {"Banner_type", DemoColumn::Int},
                {"img_name"},
                {"banner_url"},
                {"in_time"}});
    return JsonReply(body);
}

// The options of the client app, as the JSON text the platform keeps for it.
DemoReply appOptions(const DemoRequest& request, DemoContext& context) {
    if (request.param("appid") != "11")
        return ErrorReply(kResultNotFound, "No options for that app.");
    vqJson body;
    body.setStdString("data", context.db.selectOne("SELECT value FROM meta WHERE key = 'app_options'", {}));
    return JsonReply(body);
}

}  // namespace

void AddUserListRoutes(DemoRouter& router) {
    router.add("GET", "/gecomment/broker.ashx", DemoAccess::Session, commentConfig);
    router.add("GET", "/rest/zonegarden/getBannerInf.ashx", DemoAccess::Session, banners);
    router.add("GET", "/platform/option/getappoption", DemoAccess::Session, appOptions);
}

}  // namespace demo
