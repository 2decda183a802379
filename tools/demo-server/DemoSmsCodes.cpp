#include "tools/demo-server/DemoSmsCodes.h"

#include "tools/demo-server/DemoRouter.h"

namespace demo {

void DemoSmsCodes::Record(DemoContext& context, const std::string& phone, const std::string& purpose) {
    context.db.run("INSERT OR REPLACE INTO sms_sent(phone, purpose) VALUES(?, ?)", {phone, purpose});
}

bool DemoSmsCodes::Take(DemoContext& context, const std::string& phone, const std::string& purpose,
                        const std::string& code) {
    const DbValues sent{phone, purpose};
    if (code.empty() || code != context.db.selectOne("SELECT value FROM meta WHERE key = 'sms_check_code'", {}) ||
        context.db.selectOne("SELECT 1 FROM sms_sent WHERE phone = ? AND purpose = ?", sent).empty())
        return false;
    context.db.run("DELETE FROM sms_sent WHERE phone = ? AND purpose = ?", sent);
    return true;
}

}  // namespace demo
