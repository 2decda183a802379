// The first-design survey service: the surveys a user received (one per receiving zone, with his submit
// time) and published, paged back in publish time. Times are the local-time seconds the service sends.
// A national administrator of the surveys app also lists the surveys sent to areas.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMaxStep = 30;
constexpr int kSurveysAppId = 1026;
// "recv_range" of a survey sent to areas.
constexpr int64_t kAreasRange = 100;

const char* const kSurveyColumns =
    "s.id, s.title, s.pub_time, s.expire_time, s.tag_open, s.publisher, s.recv_range";

vqJson* surveyObject(const DbRow& row) {
    auto* survey = new vqJson();
    survey->setStdString("survey_id", row[0]);
    survey->setStdString("title", row[1]);
    survey->setInt64("pub_time", DemoDatabase::toInt(row[2]));
    survey->setInt64("expire_time", DemoDatabase::toInt(row[3]));
    survey->setInt64("tag_open", DemoDatabase::toInt(row[4]));
    survey->setInt64("publisher", DemoDatabase::toInt(row[5]));
    survey->setInt64("recv_range", DemoDatabase::toInt(row[6]));
    return survey;
}

// The page before "start" (0: the newest), as many as the negative "step" asks.
std::string pageClause(const DemoRequest& request, DbValues* values) {
    // Clamped before it is negated: the most negative number has no opposite.
    const int64_t step = -std::clamp<int64_t>(request.intParam("step"), -kMaxStep, -1);
    const int64_t start = request.intParam("start");
    std::string clause;
    if (start > 0) {
        clause = " AND s.pub_time < ?";
        values->emplace_back(std::in_place_type<int64_t>, start);
    }
    // The bound is a number clamped here, written into the statement as such.
    return clause + " ORDER BY s.pub_time DESC, s.id LIMIT " + std::to_string(step);
}

DemoReply inbox(const DemoRequest& request, DemoContext& context) {
    DbValues values{context.userId};
    const std::string sql =
        std::string("SELECT ") + kSurveyColumns +
        ", r.zone_id, r.submit_time FROM older_surveys s JOIN older_survey_receivers r ON "
        "r.survey_id = s.id WHERE r.user_id = ? AND s.deleted = 0" +
        pageClause(request, &values);
    vqJson body;
    body.setEmptyArray("survey_info");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* survey = surveyObject(row);
        const int64_t zone = DemoDatabase::toInt(row[7]);
        survey->setInt64("zone_id", zone);
        if (DemoDatabase::toInt(row[6]) == kAreasRange)
            survey->setInt64("area_id", zone);
        survey->setInt64("submit_time", DemoDatabase::toInt(row[8]));
        body.appendObjectToArray("survey_info", survey, true);
    }
    return JsonReply(body);
}

DemoReply outbox(const DemoRequest& request, DemoContext& context) {
    DbValues values;
    std::string where;
    if (request.has("province")) {
        // The area tab: only for those who hold the app over the whole platform.
        if (!HasPlatformWidePower(context, kSurveysAppId))
            return ErrorReply(kResultBadRequest, "The surveys of the area are not yours to see.");
        where = "s.recv_range = ?";
        values.emplace_back(std::in_place_type<int64_t>, kAreasRange);
    } else {
        where = "s.publisher = ?";
        values.emplace_back(std::in_place_type<int64_t>, context.userId);
    }
    const std::string sql = std::string("SELECT ") + kSurveyColumns + " FROM older_surveys s WHERE " + where +
                            " AND s.deleted = 0" + pageClause(request, &values);
    vqJson body;
    body.setEmptyArray("survey_info");
    for (const DbRow& row : context.db.select(sql.c_str(), values)) {
        vqJson* survey = surveyObject(row);
        std::vector<int> zones;
        for (const DbRow& zone : context.db.select(
                 "SELECT DISTINCT zone_id FROM older_survey_receivers WHERE survey_id = ? ORDER BY zone_id",
                 {row[0]}))
            zones.push_back(static_cast<int>(DemoDatabase::toInt(zone[0])));
        survey->addIntVector("to", &zones);
        body.appendObjectToArray("survey_info", survey, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddSurveyRoutes(DemoRouter& router) {
    router.add("GET", "/rest/survey/list_inbox.ashx", DemoAccess::Session, inbox);
    router.add("GET", "/rest/survey/list_outbox.ashx", DemoAccess::Session, outbox);
}

}  // namespace demo
