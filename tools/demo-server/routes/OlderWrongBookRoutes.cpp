// The older wrong-question book's list: the questions pupils entered for themselves or that were sent to
// a class, read by the pupil, the pupil's parents and the class's teachers and classmates.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMaxId = 2147483647;
constexpr int64_t kMaxPageSize = 50;
constexpr size_t kMaxClasses = 20;

// A class of the caller: taught by them, their own, or one of their children's.
bool InClass(DemoContext& context, int64_t classId) {
    return !context.db
                .selectOne(
                    "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM users WHERE id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ? "
                    "AND u.class_id = ?",
                    {context.userId, classId, context.userId, classId, context.userId, classId})
                .empty();
}

bool MaySeeUser(DemoContext& context, int64_t userId) {
    if (userId == context.userId)
        return true;
    if (!context.db
             .selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?",
                        {context.userId, userId})
             .empty())
        return true;
    const int64_t classId =
        DemoDatabase::toInt(context.db.selectOne("SELECT class_id FROM users WHERE id = ?", {userId}, "0"));
    return classId > 0 && InClass(context, classId);
}

// The "-"-joined class ids; null when one is not a number.
std::optional<std::vector<int64_t>> ClassIds(const std::string& text) {
    std::vector<int64_t> ids;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, '-');) {
        const auto id = BoundedNumber(part, 1, kMaxId);
        if (!id || ids.size() == kMaxClasses)
            return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

DemoReply read(const DemoRequest& request, DemoContext& context) {
    const auto paging = DemoPaging::Of(request, {"page_index", "page_size", 1, kMaxPageSize});
    const std::string uidText = request.param("uid");
    const auto userId = uidText.empty() ? std::optional<int64_t>(0) : BoundedNumber(uidText, 1, kMaxId);
    const auto classes = ClassIds(request.param("cls"));
    const std::string courseText = request.param("course");
    const std::string stateText = request.param("state");
    const auto course = courseText.empty() ? std::optional<int64_t>(0) : BoundedNumber(courseText, 0, kMaxId);
    const auto state = stateText.empty() ? std::optional<int64_t>(0) : BoundedNumber(stateText, 0, 3);
    if (!paging || !userId || !classes || !course || !state)
        return ErrorReply(kResultBadRequest, "The range, the filters or the page are not known.");
    if (*userId != 0 && !MaySeeUser(context, *userId))
        return ErrorReply(kResultNotAllowed, "You may not see this user's wrong questions.");
    for (int64_t classId : *classes)
        if (!InClass(context, classId))
            return ErrorReply(kResultNotAllowed, "This is not your class.");
    vqJson body;
    body.setEmptyArray("data");
    // Only own and class ranges hold questions here: favourites, grades, help requests and areas are empty.
    if (*userId == 0 && classes->empty())
        return JsonReply(body);
    std::string classList;
    for (int64_t classId : *classes)
        classList += (classList.empty() ? "" : ",") + std::to_string(classId);
    const std::string sql =
        "SELECT comm_id, user_id, proxy_user_id, class_id, school_id, course, ext_state, common_type, "
        "in_time, content FROM older_wrong_questions WHERE (? = 0 OR user_id = ?) AND (? = '' OR class_id IN "
        "(SELECT value FROM json_each('[' || ? || ']'))) AND (? = 0 OR course = ?) AND (? = 0 OR ext_state = "
        "?) "
        "ORDER BY comm_id DESC LIMIT ? OFFSET ?";
    AppendRows(&body, "data",
               context.db.select(sql.c_str(), {*userId, *userId, classList, classList, *course, *course,
                                               *state, *state, paging->size, paging->offset()}),
               {{"comm_id", DemoColumn::Int},
                {"user_id", DemoColumn::Int},
                {"proxy_user_id", DemoColumn::Int},
                {"class_id", DemoColumn::Int},
                {"school_id", DemoColumn::Int},
                {"course", DemoColumn::Int},
                {"ext_state", DemoColumn::Int},
                {"common_type", DemoColumn::Int},
                {"in_time", DemoColumn::Int},
                {"content"}});
    return JsonReply(body);
}

}  // namespace

void AddOlderWrongBookRoutes(DemoRouter& router) {
    router.add("POST", "/rest/wrong/read.ashx", DemoAccess::Session, read);
}

}  // namespace demo
