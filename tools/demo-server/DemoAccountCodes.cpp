/*
 * Checks a code against the phones that may have been sent it for the signed-in account. The
 * account's login name and phone, and for a pupil the parents' too, are gathered into one set.
 * Each entry with a sent message for this purpose is then offered to DemoSmsCodes until one takes
 * the code.
 */
#include "tools/demo-server/DemoAccountCodes.h"

#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"

#include <set>

namespace demo {
namespace {

constexpr int64_t kPupil = 1;

std::set<std::string> accountPhones(DemoContext& context) {
    std::set<std::string> phones;
    auto add = [&](const DbRows& rows) {
        for (const DbRow& row : rows)
            for (const std::string& value : row)
                if (!value.empty())
                    phones.insert(value);
    };
    // When the login name is itself the phone, the set keeps it once, so a wrong code is not
    // offered twice for one number.
    add(context.db.select("SELECT login_name, phone FROM users WHERE id = ?", {context.userId}));
    if (context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}) == std::to_string(kPupil))
        add(context.db.select("SELECT u.login_name, u.phone FROM parents p JOIN users u ON u.id = p.parent_id "
                              "WHERE p.child_id = ?",
                              {context.userId}));
    return phones;
}

}  // namespace

bool DemoAccountCodes::Take(DemoContext& context, const std::string& code) {
    bool taken = false;
    for (const std::string& phone : accountPhones(context)) {
        const bool waiting = !context.db
                                  .selectOne("SELECT 1 FROM sms_sent WHERE phone = ? AND purpose = ?",
                                             {phone, std::string(kPurpose)})
                                  .empty();
        // Once a phone has taken the code, the remaining ones are left alone.
        if (waiting && !taken)
            taken = DemoSmsCodes::Take(context, phone, kPurpose, code);
    }
    return taken;
}

}  // namespace demo
