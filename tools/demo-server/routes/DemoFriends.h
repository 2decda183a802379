#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <cstdint>
#include <string>

namespace demo {

// The condition that b is an ordinary friend of a: classmates and the friendships made, without the ones a
// side ended. a and b are the statement's own expressions (a parameter such as "?1" or a column), never
// request text.
inline std::string FriendSql(const std::string& a, const std::string& b) {
    return "((EXISTS(SELECT 1 FROM users fa JOIN users fb ON fa.class_id != 0 AND fa.class_id = fb.class_id "
           "WHERE fa.id = " + a + " AND fb.id = " + b + " AND fa.id != fb.id) OR EXISTS(SELECT 1 FROM "
           "friend_links WHERE user_id = " + a + " AND friend_id = " + b + " AND removed = 0)) AND NOT "
           "EXISTS(SELECT 1 FROM friend_links WHERE user_id = " + a + " AND friend_id = " + b +
           " AND removed = 1))";
}

inline bool AreFriends(DemoContext& context, int64_t a, int64_t b) {
    return context.db.selectOne(("SELECT " + FriendSql("?1", "?2")).c_str(), {a, b}, "0") == "1";
}

}  // namespace demo
