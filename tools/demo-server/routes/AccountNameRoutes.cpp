// A user renames the own account: the display name (not pupils and parents, whose names their school keeps)
// and the login name (a pupil's under the login-name rule; never one another account holds, in any case).

#include "base/vqText.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>
#include <string>

namespace demo {
namespace {

constexpr int64_t kPupilType = 1;
constexpr int64_t kParentType = 2;
// This limit counts bytes while the two below count characters: ten characters of four UTF-8 bytes
// each take 40 bytes, so a valid name fits well within it.
constexpr size_t kMostNameBytes = 64;
constexpr int kFewestNameChars = 2;
constexpr int kMostNameChars = 10;
constexpr size_t kMostLoginBytes = 32;
constexpr size_t kFewestPupilLogin = 5;
constexpr size_t kMostPupilLogin = 15;

// With no row for the user the default "0" comes back, which is neither the pupil nor the parent
// type.
int64_t userTypeOf(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT user_type FROM users WHERE id = ?", {context.userId}, "0"));
}

// Works on bytes: space and control characters are refused, while bytes from 0x80 up pass, so
// UTF-8 letters are allowed. An empty text passes too, so the caller tests for that itself.
bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x21 || c == 0x7F)
            return false;
    return true;
}

// The length test comes first, so name[0] is read only from a non-empty name. "ab_12" passes with
// five characters; "1abcd" fails on its leading digit.
bool pupilLoginName(const std::string& name) {
    if (name.size() < kFewestPupilLogin || name.size() > kMostPupilLogin || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

DemoReply rename(const DemoRequest& request, DemoContext& context) {
    const std::string name = request.param("uname");
    const int64_t type = userTypeOf(context);
    if (type == kPupilType || type == kParentType)
        return ErrorReply(kResultNotAllowed, "Your school keeps your name.");
    // A name that sanitising would change is refused, not silently stored in altered form.
    if (name.size() > kMostNameBytes || vq_utf8_sanitize(name) != name ||
        vq_utf8_char_count(name.c_str()) < kFewestNameChars || vq_utf8_char_count(name.c_str()) > kMostNameChars)
        return ErrorReply(kResultBadRequest, "A name has 2 to 10 characters.");
    context.db.run("UPDATE users SET name = ? WHERE id = ?", {name, context.userId});
    return OkReply();
}

DemoReply setLoginName(const DemoRequest& request, DemoContext& context) {
    const std::string name = request.param("login_name");
    if (name.empty() || name.size() > kMostLoginBytes || !printable(name) ||
        (userTypeOf(context) == kPupilType && !pupilLoginName(name)))
        return ErrorReply(kResultBadRequest, "The login name is not valid.");
    // The user's own row is left out, so sending the current login name again succeeds.
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? AND id != ?", {name, context.userId}, "")
             .empty())
        return ErrorReply(kResultNotAllowed, "Another account has this login name.");
    context.db.run("UPDATE users SET login_name = ? WHERE id = ?", {name, context.userId});
    return OkReply();
}

}  // namespace

// Both handlers change the row of context.userId and take no user id from the request, so they
// need a session.
void AddAccountNameRoutes(DemoRouter& router) {
    router.add("POST", "/rest/userinfo/rename.ashx", DemoAccess::Session, rename);
    router.add("POST", "/rest/account/setlgname.ashx", DemoAccess::Session, setLoginName);
}

}  // namespace demo
