// Surveys of the current design, publishing side: the cover pictures a survey may take and publishing a
// survey to the classes a teacher teaches or the schools the teacher administers.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

// Serves the cover pictures for surveys and takes in a teacher's new survey. Publish works in two
// phases: it first checks the text, role, title, times, questions, prize and audience, and a
// refusal at any of these leaves the database as it was; then it inserts the survey, takes the
// prize from the author's coins and records the receivers. CheckQuestions hands back its objection
// as text, while AddReceivers both checks the right to address a scope and gathers the users in
// one set shared by the scopes of a request.
constexpr size_t kMaxSurveyText = 256u << 10;
constexpr size_t kMaxName = 200;
constexpr size_t kMaxQuestions = 200;
constexpr size_t kMaxOptions = 22;
// Applies to each scope on its own, not to the survey as a whole.
constexpr size_t kMaxIds = 200;
// Compared with the publisher's role in users and also a value that scoperoles may hold.
constexpr int kTeacherRole = 3;
constexpr int kSchoolScope = 16;
constexpr int kClassScope = 32;
constexpr int64_t kGoldCoins = 3;
// Caps the coins per prize and the number of prizes separately, so their product is at most
// 1,000,000,000,000 and fits an int64_t.
constexpr int64_t kMaxPrize = 1000000;

DemoReply CoverList(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("image");
    std::vector<std::string> urls;
    for (const DbRow& row : context.db.select("SELECT url FROM questionnaire_covers ORDER BY id LIMIT 100"))
        urls.push_back(WithBaseUrl(row[0], context.baseUrl));
    // The pointers are taken in a second loop, once urls is complete: a push_back that made urls
    // grow would move its strings and could leave earlier c_str() pointers dangling. Keep urls
    // unchanged while texts is in use.
    std::vector<const char*> texts;
    for (const std::string& url : urls)
        texts.push_back(url.c_str());
    data->addStringVector("image", &texts);
    return JsonReply(body);
}

// Why the questions cannot be published; empty when they can.
std::string CheckQuestions(vqJson& survey) {
    std::vector<vqJsonNode*>* questions = survey.getArray("questions");
    if (!questions || questions->empty() || questions->size() > kMaxQuestions)
        return "A survey has 1 to 200 questions.";
    // Stops at the first problem. Messages count from 1, so index 0 is reported as "Question 1".
    for (size_t i = 0; i < questions->size(); ++i) {
        vqJson* question = (*questions)[i]->getObject();
        if (!question || !*question->getString("describe", ""))
            return "Question " + std::to_string(i + 1) + " has no text.";
        const int type = question->getInt("type", 0);
        if (type < 1 || type > 3)
            return "Question " + std::to_string(i + 1) + " is of no known kind.";
        // Kind 3 is answered with free text, so its options are not looked at; kinds 1 and 2 are
        // answered by option index and need at least two to choose from.
        std::vector<vqJsonNode*>* options = question->getArray("options");
        const size_t count = options ? options->size() : 0;
        if (type != 3 && (count < 2 || count > kMaxOptions))
            return "Question " + std::to_string(i + 1) + " needs 2 to 22 options.";
    }
    return "";
}

// The users a scope reaches with the roles asked for; false when the publisher may not address it.
bool AddReceivers(DemoContext& context, int type, const std::vector<int>& ids, const std::set<int>& roles,
                  std::set<int64_t>* receivers) {
    // A refusal may come after earlier ids have already added their users, so a caller must drop
    // the set when this returns false, as Publish does by returning at once.
    for (int id : ids) {
        const int64_t zone = id;
        // A class may be addressed by a teacher who teaches it or by an administrator of the
        // school it belongs to; a school only by its own administrator. Both queries start from
        // the session's user, so nothing the request says about the sender counts.
        const std::string allowed =
            type == kClassScope
                ? context.db.selectOne(
                      "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION SELECT 1 FROM "
                      "users u "
                      "JOIN classes c ON c.school_id = u.school_id WHERE u.id = ? AND u.school_admin = 1 AND "
                      "c.id = ?",
                      {context.userId, zone, context.userId, zone}, "")
                : context.db.selectOne(
                      "SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                      {context.userId, zone}, "");
        if (allowed.empty())
            return false;
        // The column name comes from these two literals because SQL cannot bind a name as a
        // parameter; the id itself is bound.
        const char* column = type == kClassScope ? "class_id" : "school_id";
        for (int role : roles) {
            std::string sql;
            // Role 1 selects the pupils' own rows, role 2 goes through the child to reach the
            // parents, and role 3 finds a class's teachers through teaching but a school's through
            // users. Another number adds nobody.
            if (role == 1)
                sql = std::string("SELECT id FROM users WHERE role = 1 AND ") + column + " = ?";
            else if (role == 2)
                sql = std::string(
                          "SELECT p.parent_id FROM parents p JOIN users u ON u.id = p.child_id WHERE u.") +
                      column + " = ?";
            else if (role == kTeacherRole)
                sql = type == kClassScope ? "SELECT teacher_id FROM teaching WHERE class_id = ?"
                                          : "SELECT id FROM users WHERE role = 3 AND school_id = ?";
            else
                continue;
            // The set keeps a user once: a parent with two children in the class, or a teacher of
            // two addressed classes, becomes one receiver.
            for (const DbRow& row : context.db.select(sql.c_str(), {static_cast<int64_t>(id)}))
                receivers->insert(DemoDatabase::toInt(row[0]));
        }
    }
    return true;
}

DemoReply Publish(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("json");
    vqJson survey;
    // The length is tested first, so an oversized text is never parsed.
    if (text.size() > kMaxSurveyText || !survey.parse(text.c_str()))
        return ErrorReply(kResultBadRequest, "json is not a survey.");
    // The role is read from the database and compared as text; an account without a row yields ""
    // and is refused as well.
    if (context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "") !=
        std::to_string(kTeacherRole))
        return ErrorReply(kResultNotAllowed, "Only teachers publish surveys.");
    const std::string name = survey.getString("name", "");
    if (name.empty() || name.size() > kMaxName)
        return ErrorReply(kResultBadRequest, "A survey needs a title of at most 200 bytes.");
    // Equal times are refused too, and so is a survey that leaves out both, since 0 <= 0.
    if (survey.getInt64("endtime", 0) <= survey.getInt64("starttime", 0))
        return ErrorReply(kResultBadRequest, "A survey must end after it starts.");
    const std::string problem = CheckQuestions(survey);
    if (!problem.empty())
        return ErrorReply(kResultBadRequest, problem);
    // A prize is paid from the author's gold coins.
    const int64_t coins = survey.getInt64("prizecoin", 0);
    const int64_t prizes = survey.getInt64("prizetotal", 0);
    if (coins < 0 || prizes < 0 || coins > kMaxPrize || prizes > kMaxPrize)
        return ErrorReply(kResultBadRequest, "A prize is a number of coins and of prizes.");
    // For example, 5 coins for each of 10 prizes cost 50, which a balance of 50 still covers.
    const int64_t cost = coins * prizes;
    const int64_t balance = DemoDatabase::toInt(
        context.db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                             {context.userId, kGoldCoins}, "0"));
    if (cost > balance)
        return ErrorReply(kResultBadRequest, "The prize costs more gold coins than you have.");
    std::vector<int> roleList;
    survey.getIntVector("scoperoles", &roleList);
    const std::set<int> roles(roleList.begin(), roleList.end());
    std::set<int64_t> receivers;
    std::vector<vqJsonNode*>* scopes = survey.getArray("scopes");
    if (!scopes || scopes->empty())
        return ErrorReply(kResultBadRequest, "A survey needs an audience.");
    for (vqJsonNode* node : *scopes) {
        vqJson* scope = node ? node->getObject() : nullptr;
        std::vector<int> ids;
        const int type = scope ? scope->getInt("scopetype", 0) : 0;
        if (scope)
            scope->getIntVector("scopeids", &ids);
        // A scope that is not an object leaves type 0 and no ids, so it is refused here together
        // with unknown scope types.
        if ((type != kClassScope && type != kSchoolScope) || ids.empty() || ids.size() > kMaxIds)
            return ErrorReply(kResultBadRequest, "This platform publishes to classes and schools.");
        if (!AddReceivers(context, type, ids, roles, &receivers))
            return ErrorReply(kResultNotAllowed, "You may not ask that class or school.");
    }
    // The stored survey is what the lists read: the audience stays with the receivers.
    for (const char* key : {"scopes", "scoperoles", "scopegrades", "templateid"})
        survey.remove(key, true);
    // Overwrites whatever creator the client sent; this and the removals must come before
    // toString, which produces the stored body.
    survey.setInt64("creator", context.userId);
    const int64_t now = std::time(nullptr);
    const int64_t count =
        DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM questionnaires", {}, "0"));
    std::string questid;
    // The count is only a starting guess, as deletions make it fall behind the ids in use. With
    // q2002 and q2003 left after q2001 was deleted, the count is 2, q2003 is tried and found
    // taken, and q2004 is used.
    for (int64_t n = 2001 + count; questid.empty(); ++n) {
        const std::string candidate = "q" + std::to_string(n);
        if (context.db.selectOne("SELECT 1 FROM questionnaires WHERE questid = ?", {candidate}, "").empty())
            questid = candidate;
    }
    std::string body;
    survey.toString(&body);
    context.db.run("INSERT INTO questionnaires(questid, creator, created, body) VALUES(?, ?, ?, ?)",
                   {questid, context.userId, now, body});
    if (cost > 0)
        context.db.run(
            "UPDATE assets SET amount = amount - ?, out_amount = out_amount + ? WHERE user_id = ? AND "
            "currency_id = ?",
            {cost, cost, context.userId, kGoldCoins});
    for (int64_t user : receivers)
        context.db.run("INSERT OR IGNORE INTO questionnaire_receivers(questid, user_id) VALUES(?, ?)",
                       {questid, user});
    vqJson reply;
    reply.setInt("result", 0);
    reply.getObject("data", true)->setStdString("questid", questid);
    return JsonReply(reply);
}

}  // namespace

void AddQuestionnairePublishRoutes(DemoRouter& router) {
    router.add("GET", "/questionnaire/common/getcoverimagelist", DemoAccess::Session, CoverList);
    router.add("POST", "/questionnaire/base/publishquestjson", DemoAccess::Session, Publish);
}

}  // namespace demo
