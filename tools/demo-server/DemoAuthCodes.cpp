/*
 * Looks a code up in one query, then records the outcome: a failure count on a miss, the used mark
 * on a hit.
 */
#include "tools/demo-server/DemoAuthCodes.h"

#include "tools/demo-server/DemoRouter.h"

namespace demo {

bool DemoAuthCodes::Take(DemoContext& context, int64_t userId, const std::string& code) {
    const DbValues key{code, userId};
    // An expires of 0 means no expiry. With the limit at 5, a one-time code with 4 failures still
    // passes and one with 5 does not.
    if (context.db
            .selectOne("SELECT 1 FROM auth_codes WHERE code = ? AND user_id = ? AND (reusable = 1 OR "
                       "(used = 0 AND failures < ? AND (expires = 0 OR expires > ?)))",
                       {code, userId, int64_t{kMaxFailures}, context.sessions.now()})
            .empty()) {
        context.db.run(
            "UPDATE auth_codes SET failures = failures + 1 WHERE user_id = ? AND reusable = 0 AND used = 0",
            {userId});
        return false;
    }
    context.db.run("UPDATE auth_codes SET used = 1 WHERE code = ? AND user_id = ? AND reusable = 0", key);
    return true;
}

}  // namespace demo
