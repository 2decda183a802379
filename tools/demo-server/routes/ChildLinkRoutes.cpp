// A parent's linked children: the list, linking a pupil by login name and password, unlinking, and setting a
// linked child's password. Only a parent acts, and only on the parent's own children.

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// Manages the rows of the parents table, each of which joins one parent to one child, and takes
// them as the proof of what a parent may do. bindChild adds a row once the pupil's own login name
// and password have been shown, and unbindChild removes it. parentOf looks for the row of the
// session's user; it guards unlinking and password setting, and keeps bindChild from linking a
// child twice. Once a link is gone, the right to set that child's password goes with it.
constexpr int64_t kPupilType = 1;
constexpr int64_t kParentType = 2;
// Values of "result" in the child list, where 0 means an empty list.
constexpr int kListed = 1;
constexpr int kNoChildren = 0;
constexpr int64_t kMostChildren = 6;
constexpr size_t kFewestPassword = 6;
constexpr size_t kMostPassword = 15;
constexpr size_t kMostLoginBytes = 32;

// A user without a row reads as type 0 and so is no parent. Only bindChild asks this; the other
// handlers go by the link rows.
bool isParent(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne("SELECT user_type FROM users WHERE id = ?", {context.userId}, "0")) ==
           kParentType;
}

bool parentOf(DemoContext& context, int64_t childId) {
    return !context.db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, childId}, "")
                .empty();
}

DemoReply childList(const DemoRequest& request, DemoContext& context) {
    if (request.param("action") != "getchildbypid")
        return ErrorReply(kResultBadRequest, "Unknown action.");
    // The left joins keep a child who has no class or school in the list, with 0 and empty names
    // in those places. Rows follow the order of their rowids.
    const DbRows rows = context.db.select(
        "SELECT u.id, u.name, u.login_name, u.gender, COALESCE(c.id, 0), COALESCE(c.name, ''), COALESCE(s.id, 0), "
        "COALESCE(s.name, '') FROM parents p JOIN users u ON u.id = p.child_id LEFT JOIN classes c ON c.id = u.class_id "
        "LEFT JOIN schools s ON s.id = c.school_id WHERE p.parent_id = ? ORDER BY p.rowid",
        {context.userId});
    vqJson body;
    // With no rows the loop below adds nothing, so the reply holds "result" alone, without "data".
    body.setInt("result", rows.empty() ? kNoChildren : kListed);
    for (const DbRow& row : rows) {
        auto* child = new vqJson();
        child->setInt64("user_id", DemoDatabase::toInt(row[0]));
        child->setStdString("user_uname", row[1]);
        child->setStdString("user_loginname", row[2]);
        child->setInt64("user_gender", DemoDatabase::toInt(row[3]));
        child->setInt64("clszone_id", DemoDatabase::toInt(row[4]));
        child->setStdString("clszone_name", row[5]);
        child->setInt64("schzone_id", DemoDatabase::toInt(row[6]));
        child->setStdString("schzone_name", row[7]);
        child->setInt64("parzone_id", 0);
        body.appendObjectToArray("data", child, true);
    }
    return JsonReply(body);
}

DemoReply bindChild(const DemoRequest& request, DemoContext& context) {
    const std::string login = request.param("login_name");
    const int64_t role = request.intParam("parent_role");
    // The password must arrive in its 32-character sent form; a plain one of at most 15 characters
    // is refused here.
    if (request.param("action") != "bind" || login.empty() || login.size() > kMostLoginBytes || role < 1 || role > 7 ||
        request.param("password").size() != 32)
        return ErrorReply(kResultBadRequest, "The link needs a login name, a password and a relation of 1 to 7.");
    if (!isParent(context))
        return ErrorReply(kResultNotAllowed, "Only a parent links children.");
    // The type filter means only a pupil's account can be linked, even if the login name and
    // password of another kind of account are right.
    const DbRows child = context.db.select("SELECT id, password_hash FROM users WHERE login_name = ? AND user_type = ?",
                                           {login, kPupilType});
    // The empty test must come first, as child[0] needs a row. An unknown login name and a wrong
    // password get the same answer, so the reply doesn't tell which names exist.
    if (child.empty() || !DemoPasswords::Matches(child[0][1], request.param("password")))
        return ErrorReply(kResultWrongPassword, "The pupil's login name or password is wrong.");
    const int64_t childId = DemoDatabase::toInt(child[0][0]);
    // Asked before the count, so a parent with six children who links one of them again is told
    // about the duplicate, not the limit.
    if (parentOf(context, childId))
        return ErrorReply(kResultNotAllowed, "This child is linked already.");
    // With five links the sixth is added; with six the next is refused.
    if (DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM parents WHERE parent_id = ?", {context.userId},
                                                 "0")) >= kMostChildren)
        return ErrorReply(kResultNotAllowed, "No more children can be linked.");
    context.db.run("INSERT INTO parents (parent_id, child_id) VALUES (?, ?)", {context.userId, childId});
    return OkReply();
}

DemoReply unbindChild(const DemoRequest& request, DemoContext& context) {
    const int64_t childId = request.intParam("uid");
    if (!parentOf(context, childId))
        return ErrorReply(kResultNotAllowed, "This is not your child.");
    // Only this parent's row goes; another parent's link to the same child stays.
    context.db.run("DELETE FROM parents WHERE parent_id = ? AND child_id = ?", {context.userId, childId});
    return OkReply();
}

bool printablePassword(const std::string& password) {
    if (password.size() < kFewestPassword || password.size() > kMostPassword)
        return false;
    // 33 to 126 are the visible ASCII characters, so spaces, control characters and bytes of
    // multi-byte UTF-8 are refused. What passes has one byte per character, which makes the size
    // limits true character counts.
    for (unsigned char c : password)
        if (c < 33 || c > 126)
            return false;
    return true;
}

// The child's other sessions end with the new password.
DemoReply presetPassword(const DemoRequest& request, DemoContext& context) {
    const int64_t childId = request.intParam("uid");
    const std::string password = request.param("pwd");
    if (!parentOf(context, childId))
        return ErrorReply(kResultNotAllowed, "This is not your child.");
    if (!printablePassword(password))
        return ErrorReply(kResultBadRequest, "A password has 6 to 15 letters, digits or symbols.");
    // The new password comes as plain text, so it is first put into the form clients send and then
    // hashed, giving the kind of value bindChild compares against.
    context.db.run("UPDATE users SET password_hash = ? WHERE id = ?",
                   {DemoPasswords::HashSent(DemoPasswords::AsSent(password)), childId});
    // Runs after the new hash is written, and on the child's id, so the parent's own session is
    // not the one being closed.
    context.sessions.closeOthers(childId, "");
    return OkReply();
}

}  // namespace

// Each handler takes the parent from the session, and the form names only the child.
void AddChildLinkRoutes(DemoRouter& router) {
    router.add("POST", "/rest/clsinvitation/getChildInfByParId.ashx", DemoAccess::Session, childList);
    router.add("POST", "/api/bindchild.ashx", DemoAccess::Session, bindChild);
    router.add("POST", "/rest/relation/unbind.ashx", DemoAccess::Session, unbindChild);
    router.add("POST", "/rest/account/presetpwd.ashx", DemoAccess::Session, presetPassword);
}

}  // namespace demo
