#include "tools/demo-server/routes/DemoImportAccounts.h"

#include "tools/demo-server/DemoPasswords.h"

#include <cctype>

namespace demo::DemoImports {
namespace {

// New accounts start with this password, as a reset gives.
constexpr const char* kFirstPassword = "123456";

// A free login name made of the prefix and a number.
std::string FreeLoginName(DemoContext& context, const char* prefix) {
    int64_t next = DemoDatabase::toInt(context.db.selectOne("SELECT COALESCE(MAX(id), 0) + 1 FROM users", {}));
    std::string login;
    do {
        login = prefix + std::to_string(next++);
    } while (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ?", {login}).empty());
    return login;
}


}  // namespace

std::string MobileDigits(const std::string& phone) {
    std::string digits = phone;
    for (const char* prefix : {"+86", "0086", "0"}) {
        const std::string start = prefix;
        if (digits.size() == 11 + start.size() && digits.compare(0, start.size(), start) == 0) {
            digits = digits.substr(start.size());
            break;
        }
    }
    if (digits.size() != 11 || digits[0] != '1')
        return {};
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return digits;
}

bool IsMobile(const std::string& phone) {
    return !MobileDigits(phone).empty();
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

int64_t AddAccount(DemoContext& context, const char* prefix, const std::string& loginName, const std::string& name,
                   int64_t role, int64_t gender, const std::string& phone, int64_t schoolId, int64_t classId) {
    const std::string login = prefix ? FreeLoginName(context, prefix) : loginName;
    context.db.run(
        "INSERT INTO users(login_name, name, role, gender, phone, school_id, class_id, password_hash) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
        {login, name, role, gender, phone, schoolId, classId, DemoPasswords::HashTyped(kFirstPassword)});
    return DemoDatabase::toInt(context.db.selectOne("SELECT id FROM users WHERE login_name = ?", {login}, "0"));
}


}  // namespace demo::DemoImports
