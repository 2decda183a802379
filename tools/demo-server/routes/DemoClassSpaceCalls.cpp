#include "tools/demo-server/routes/DemoClassSpaceCalls.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoRouter.h"

#include <algorithm>
#include <iterator>

namespace demo::DemoClassSpaceCalls {
namespace {

struct Level {
    int64_t from;
    const char* name;
};
constexpr Level kLevels[] = {
    {0, "Seedling"}, {100, "Sapling"}, {300, "Young tree"}, {600, "Tall tree"}, {1000, "Forest"}};

}  // namespace

void Refuse(vqJson& reply, const char* message) {
    reply.setInt("c", kRefused);
    reply.setString("msg", message);
}

bool IsMember(DemoContext& context, int64_t classId) {
    return classId > 0 &&
           !context.db
                .selectOne(
                    "SELECT 1 FROM users WHERE id = ? AND class_id = ? "
                    "UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? "
                    "UNION SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                    "WHERE p.parent_id = ? AND c.class_id = ?",
                    {context.userId, classId, context.userId, classId, context.userId, classId})
                .empty();
}

int64_t ClassPoints(DemoContext& context, int64_t classId) {
    return DemoDatabase::toInt(context.db.selectOne(
               "SELECT COUNT(*) FROM classroom_content WHERE class_id = ? AND del = 0", {classId}, "0")) *
           kPointsPerPost;
}

void FillClassLevel(vqJson& level, int64_t points, int step) {
    const int last = static_cast<int>(std::size(kLevels)) - 1;
    int at = 0;
    while (at < last && points >= kLevels[at + 1].from)
        ++at;
    at = std::clamp(at + step, 0, last);
    level.setInt("exp_level", at + 1);
    level.setInt64("exp_value", kLevels[at].from);
    level.setString("level_name", kLevels[at].name);
    level.setString("pic_path", "");
}

}  // namespace demo::DemoClassSpaceCalls
