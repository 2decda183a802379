// The campaign templates of the campaign app (1036): the catalogue of categories, pages of templates by
// category, subcategory and order, and the counts of their views and uses; and the ready-made covers by
// category, their pictures named by "|"-separated references served at "/rest/dl/". Only staff accounts
// (those who may publish campaigns) browse them; a count is taken once per user, template and kind.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

constexpr int64_t kPupilRole = 1;
constexpr int64_t kParentRole = 2;
constexpr int kMaxTemplatePage = 50;
constexpr int64_t kMaxCategoryId = 1000000;

bool MayPublish(DemoContext& context) {
    const int64_t role = DemoDatabase::toInt(
        context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
    return role != 0 && role != kPupilRole && role != kParentRole;
}

DemoReply Refused() {
    return ErrorReply(kResultNotAllowed, "Only those who publish campaigns use the campaign templates.");
}

DemoReply catalogue(const DemoRequest&, DemoContext& context) {
    if (!MayPublish(context))
        return Refused();
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    AppendRows(&body, "data",
               context.db.select("SELECT id, name, parent_id FROM campaign_template_categories ORDER BY id"),
               {{"cate_id", DemoColumn::Int}, {"cate_name"}, {"parent_id", DemoColumn::Int}});
    return JsonReply(body);
}

// "type" a top-level category (0 all), "stype" one of its subcategories (0 all), "order" 1 newest first,
// 2 most used first.
DemoReply templatePage(const DemoRequest& request, DemoContext& context) {
    if (!MayPublish(context))
        return Refused();
    const std::optional<DemoPaging> paging = DemoPaging::Of(request, {"p", "size", 1, kMaxTemplatePage});
    const std::optional<int64_t> type = BoundedNumber(request.param("type"), 0, kMaxCategoryId);
    const std::optional<int64_t> stype = BoundedNumber(request.param("stype"), 0, kMaxCategoryId);
    const std::optional<int64_t> order = BoundedNumber(request.param("order"), 1, 2);
    if (!paging || !type || !stype || !order)
        return ErrorReply(kResultBadRequest, "A page names p, size, type, stype and order 1 or 2.");
    const std::string sql =
        std::string("SELECT id, name, content, join_role, works_type, in_time, cnt_view, cnt_use FROM "
                    "campaign_templates WHERE (?1 = 0 OR category_id = ?1) AND (?2 = 0 OR subcategory_id = ?2) "
                    "ORDER BY ") +
        (*order == 1 ? "in_time DESC, id DESC" : "cnt_use DESC, id DESC") + " LIMIT " +
        std::to_string(paging->size) + " OFFSET " + std::to_string(paging->offset());
    const DbRows rows = context.db.select(sql.c_str(), {*type, *stype});
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const DbRow& row : rows) {
        auto* element = new vqJson();
        element->setInt("tmp_id", static_cast<int>(DemoDatabase::toInt(row[0])));
        element->setString("tmp_name", row[1].c_str());
        element->setString("tmp_content", WithBaseUrl(row[2], context.baseUrl).c_str());
        element->setInt("join_role", static_cast<int>(DemoDatabase::toInt(row[3])));
        element->setInt("active_works_type", static_cast<int>(DemoDatabase::toInt(row[4])));
        element->setInt64("in_time", DemoDatabase::toInt(row[5]));
        element->setInt("cnt_view", static_cast<int>(DemoDatabase::toInt(row[6])));
        element->setInt("cnt_use", static_cast<int>(DemoDatabase::toInt(row[7])));
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// "id" the template, "type" 1 a view, 2 a use.
DemoReply countTemplate(const DemoRequest& request, DemoContext& context) {
    if (!MayPublish(context))
        return Refused();
    const std::optional<int64_t> kind = BoundedNumber(request.param("type"), 1, 2);
    const int64_t id = request.intParam("id");
    if (!kind || context.db.selectOne("SELECT 1 FROM campaign_templates WHERE id = ?", {id}).empty())
        return ErrorReply(kResultNotFound, "A count names a template and type 1 or 2.");
    const bool counted = context.db.transaction([&] {
        if (!context.db.select("SELECT 1 FROM campaign_template_counts WHERE user_id = ? AND template_id = ? "
                               "AND kind = ?",
                               {context.userId, id, *kind})
                 .empty())
            return false;
        return context.db.run("INSERT INTO campaign_template_counts (user_id, template_id, kind) VALUES (?, ?, ?)",
                              {context.userId, id, *kind}) &&
               context.db.run(*kind == 1 ? "UPDATE campaign_templates SET cnt_view = cnt_view + 1 WHERE id = ?"
                                         : "UPDATE campaign_templates SET cnt_use = cnt_use + 1 WHERE id = ?",
                              {id});
    });
    vqJson body;
    body.setInt("result", 0);
    body.setInt("counted", counted ? 1 : 0);
    return JsonReply(body);
}

DemoReply covers(const DemoRequest&, DemoContext& context) {
    if (!MayPublish(context))
        return Refused();
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("data");
    for (const DbRow& row : context.db.select("SELECT type, files FROM campaign_covers ORDER BY id")) {
        auto* element = new vqJson();
        element->setStdString("type", row[0]);
        element->setStdString("file", WithBaseUrl(row[1], context.baseUrl));
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddCampaignTemplateRoutes(DemoRouter& router) {
    router.add("POST", std::string(kActivityApiRoot) + "template/catelog/whole", DemoAccess::Session, catalogue);
    router.add("GET", std::string(kActivityApiRoot) + "template/info/paging", DemoAccess::Session, templatePage);
    router.add("GET", std::string(kActivityApiRoot) + "template/info/times", DemoAccess::Session, countTemplate);
    router.add("GET", std::string(kActivityApiRoot) + "cover", DemoAccess::Session, covers);
}

}  // namespace demo
