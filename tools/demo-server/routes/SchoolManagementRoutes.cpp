// School management: a school's branch schools. Only the school's own staff see its data; every value is
// bound and every number bounded.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>

namespace demo {
namespace {

constexpr int64_t kMaxZoneId = 1LL << 31;

// The school named by the field when the caller works there; nullopt otherwise.
std::optional<int64_t> OwnSchoolNamed(const DemoRequest& request, DemoContext& context, const char* field) {
    const std::optional<int64_t> school = BoundedNumber(request.param(field), 1, kMaxZoneId);
    if (!school || context.db
                       .selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3",
                                  {context.userId, *school})
                       .empty())
        return std::nullopt;
    return school;
}

vqJson* SchoolEntry(const DbRow& row) {
    auto* school = new vqJson();
    school->setInt64("zone_id", DemoDatabase::toInt(row[0]));
    school->setStdString("name", row[1]);
    school->setInt64("parent_center_school_id", DemoDatabase::toInt(row[2]));
    school->setBool("is_center", DemoDatabase::toInt(row[3]) != 0);
    school->setChildInt64("area", "province", DemoDatabase::toInt(row[4]));
    school->setChildInt64("area", "city", DemoDatabase::toInt(row[5]));
    school->setChildInt64("area", "county", DemoDatabase::toInt(row[6]));
    school->setInt64("member_count", DemoDatabase::toInt(row[7]));
    return school;
}

// The schools bound below a centre school.
DemoReply branchSchools(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> school = OwnSchoolNamed(request, context, "zone_id");
    if (!school)
        return ErrorReply(kResultNotAllowed, "This is not your school.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("school_infos");
    for (const DbRow& row : context.db.select(
             "SELECT s.id, s.name, s.parent_id, s.center, s.province, s.city, s.county, "
             "(SELECT COUNT(*) FROM users u WHERE u.school_id = s.id) FROM schools s WHERE s.parent_id = ? "
             "ORDER BY s.id",
             {*school}))
        data->appendObjectToArray("school_infos", SchoolEntry(row), true);
    return JsonReply(body);
}

}  // namespace

void AddSchoolManagementRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/getbranchschoollist", DemoAccess::Session, branchSchools);
}

}  // namespace demo
