// "/rest/userinfo/simple/<id>": a user's id and display name, for those who know the user through a class
// (classmates, the class's teachers and pupils' parents) and those who may see the user's data.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPersonalData.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

constexpr const char* kSimpleUserInfoPrefix = "/rest/userinfo/simple/";
constexpr size_t kMaxIdDigits = 9;

bool shareAClass(DemoContext& context, int64_t subject) {
    return !context.db
                .selectOne("WITH member(uid, class_id) AS (SELECT id, class_id FROM users WHERE class_id > 0 "
                           "UNION SELECT teacher_id, class_id FROM teaching UNION SELECT p.parent_id, u.class_id "
                           "FROM parents p JOIN users u ON u.id = p.child_id WHERE u.class_id > 0) "
                           "SELECT 1 FROM member a JOIN member b ON a.class_id = b.class_id WHERE a.uid = ? AND "
                           "b.uid = ? LIMIT 1",
                           {context.userId, subject})
                .empty();
}

DemoReply simpleUserInfo(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.path.substr(std::string(kSimpleUserInfoPrefix).size());
    vqJson body;
    body.setInt("result", 0);
    body.setEmptyArray("uig");
    if (id.empty() || id.size() > kMaxIdDigits || id.find_first_not_of("0123456789") != std::string::npos)
        return JsonReply(body);
    const int64_t subject = std::stoll(id);
    if (subject != context.userId && !shareAClass(context, subject) &&
        !DemoPersonalData::MaySee(context.db, context.userId, subject))
        return ErrorReply(kResultNotAllowed, "You do not know this user.");
    AppendRows(&body, "uig", context.db.select("SELECT id, name FROM users WHERE id = ?", {subject}),
               {{"uid", DemoColumn::Int}, {"uname"}});
    return JsonReply(body);
}

}  // namespace

void AddUserInfoRoutes(DemoRouter& router) {
    router.addPrefix("GET", kSimpleUserInfoPrefix, DemoAccess::Session, simpleUserInfo);
}

}  // namespace demo
