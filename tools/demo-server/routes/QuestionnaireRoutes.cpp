// Surveys of the current design: the questionnaires a user is asked to answer and those the user published,
// the templates by type, the answers sent (once, while the survey runs, checked against its questions) and
// a respondent's own answers, a survey's questions and its author's delete.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace demo {
namespace {

// Lists surveys and templates, takes answers, and lets respondents and authors read or delete what
// is theirs. The lists share PageOf for the page bounds and SurveyObject for turning a stored body
// into a reply item with figures worked out for the reader. An answer passes from AnswerSubmitted
// through CheckAnswers into questionnaire_answers as JSON text, and UserAnswer later parses that
// text again. Access follows from context.userId compared with the receiver rows and the creator
// column, so handlers test it before they give out or change a survey.
constexpr int64_t kMaxPage = 50;
constexpr size_t kMaxAnswersText = 64u << 10;
// Measured in bytes, whereas a question's minimum for free text is measured in characters.
constexpr size_t kMaxBlank = 4000;

// "begin" and "count" of a page request, bounded.
void PageOf(const DemoRequest& request, int64_t* begin, int64_t* count) {
    *begin = std::max<int64_t>(0, request.intParam("begin"));
    *count = std::clamp<int64_t>(request.intParam("count"), 1, kMaxPage);
}

// The survey object of a row (questid, body), its id, question count and the reader's answered flag and
// answer count added.
vqJson* SurveyObject(DemoContext& context, const std::string& questid, const std::string& body) {
    // Allocated here and not deleted here: the callers pass the pointer on to appendObjectToArray.
    auto* survey = new vqJson();
    // A body that does not parse is cleared instead of dropped, so the row still yields an item
    // with its questid, a question count of 0 and its figures.
    if (!survey->parse(body.c_str()))
        survey->clear(true);
    survey->setStdString("questid", questid);
    // Counted from the body at each reading, so a questioncount stored in the text is overwritten.
    std::vector<vqJsonNode*>* questions = survey->getArray("questions");
    survey->setInt("questioncount", questions ? static_cast<int>(questions->size()) : 0);
    // This flag concerns the reader alone, while submitcount below covers the answers of all
    // users.
    const std::string answered =
        context.db.selectOne("SELECT 1 FROM questionnaire_answers WHERE questid = ? AND user_id = ?",
                             {questid, context.userId}, "");
    survey->getObject("status", true)->setInt("usersubmit", answered.empty() ? 0 : 1);
    survey->setInt("submitcount",
                   std::stoi(context.db.selectOne(
                       "SELECT COUNT(*) FROM questionnaire_answers WHERE questid = ?", {questid}, "0")));
    return survey;
}

// Each row must start with questid and body, in that order. total is the size of the whole list,
// not of the page: for 120 surveys with begin 100 and count 50, quests holds 20 items and total
// says 120. It must be numeric text, since std::stoi throws otherwise.
DemoReply ListReplyOf(DemoContext& context, const DbRows& rows, const std::string& total) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setInt("total", std::stoi(total));
    data->setEmptyArray("quests");
    for (const DbRow& row : rows)
        data->appendObjectToArray("quests", SurveyObject(context, row[0], row[1]), true);
    return JsonReply(body);
}

// The total counts receiver rows without joining questionnaires, so it agrees with the list as
// long as each receiver row has its survey; DeleteSurvey removes both for this reason. The page
// values are bound as count, then begin, to match LIMIT and OFFSET.
DemoReply ReceivedList(const DemoRequest& request, DemoContext& context) {
    int64_t begin = 0;
    int64_t count = 0;
    PageOf(request, &begin, &count);
    const DbRows rows = context.db.select(
        "SELECT q.questid, q.body FROM questionnaires q JOIN questionnaire_receivers r ON r.questid = "
        "q.questid "
        "WHERE r.user_id = ? ORDER BY q.created DESC LIMIT ? OFFSET ?",
        {context.userId, count, begin});
    return ListReplyOf(context, rows,
                       context.db.selectOne("SELECT COUNT(*) FROM questionnaire_receivers WHERE user_id = ?",
                                            {context.userId}, "0"));
}

// Goes by the creator column, so authors find their surveys here whether or not they are among the
// receivers.
DemoReply PublishedList(const DemoRequest& request, DemoContext& context) {
    int64_t begin = 0;
    int64_t count = 0;
    PageOf(request, &begin, &count);
    const DbRows rows = context.db.select(
        "SELECT questid, body FROM questionnaires WHERE creator = ? ORDER BY created DESC LIMIT ? OFFSET ?",
        {context.userId, count, begin});
    return ListReplyOf(
        context, rows,
        context.db.selectOne("SELECT COUNT(*) FROM questionnaires WHERE creator = ?", {context.userId}, "0"));
}

// Builds exactly two levels: types with parent 0, and under each the types naming it as parent.
// Anything nested deeper is not fetched.
DemoReply TemplateTypes(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("types");
    for (const DbRow& type : context.db.select(
             "SELECT typeid, name FROM questionnaire_template_types WHERE parent = 0 ORDER BY typeid")) {
        auto* item = new vqJson();
        item->setInt("typeid", std::stoi(type[0]));
        item->setStdString("name", type[1]);
        // Set before the children are read, so a type without sub-types still carries an empty
        // list.
        item->setEmptyArray("children");
        for (const DbRow& child : context.db.select(
                 "SELECT typeid, name FROM questionnaire_template_types WHERE parent = ? ORDER BY typeid",
                 {static_cast<int64_t>(std::stoi(type[0]))})) {
            auto* sub = new vqJson();
            sub->setInt("typeid", std::stoi(child[0]));
            sub->setStdString("name", child[1]);
            item->appendObjectToArray("children", sub, true);
        }
        // Appended only after its children are in place, so item is not touched again once it has
        // been handed over.
        data->appendObjectToArray("types", item, true);
    }
    return JsonReply(body);
}

// Filters by type, sorts by use count or creation time, and adds a typequest object with the
// template's own figures to what SurveyObject builds.
DemoReply TemplateList(const DemoRequest& request, DemoContext& context) {
    int64_t begin = 0;
    int64_t count = 0;
    PageOf(request, &begin, &count);
    const int64_t type = request.intParam("typeid");
    // A type takes its sub-types' templates too; 0 takes every template.
    const char* where =
        "WHERE (? = 0 OR t.typeid = ? OR t.typeid IN "
        "(SELECT typeid FROM questionnaire_template_types WHERE parent = ?))";
    // Column names and directions cannot be bound as parameters, so the request only chooses
    // between fixed strings. Any sorttype other than 1 sorts by creation time, and any ordertype
    // other than 1 sorts ascending.
    const std::string order = request.intParam("sorttype") == 1 ? "t.usecount" : "t.created";
    const std::string direction = request.intParam("ordertype") == 1 ? " DESC" : " ASC";
    const std::string sql =
        "SELECT t.questid, t.body, t.usecount, t.readcount, t.created FROM "
        "questionnaire_templates t " +
        std::string(where) + " ORDER BY " + order + direction + " LIMIT ? OFFSET ?";
    // type is bound three times, once for each placeholder in where, ahead of the page values.
    // With typeid 5 and sub-types 6 and 7, the templates of 5, 6 and 7 match; sub-types of 6 do
    // not.
    const DbRows rows = context.db.select(sql.c_str(), {type, type, type, count, begin});
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    // Reuses the same where, so the total counts what the pages list. A change to its placeholders
    // needs both parameter lists changed.
    const std::string countSql = "SELECT COUNT(*) FROM questionnaire_templates t " + std::string(where);
    data->setInt("total", std::stoi(context.db.selectOne(countSql.c_str(), {type, type, type}, "0")));
    data->setEmptyArray("quests");
    for (const DbRow& row : rows) {
        vqJson* item = SurveyObject(context, row[0], row[1]);
        // These figures come from the template's columns, not from its body.
        vqJson* figures = item->getObject("typequest", true);
        figures->setInt("usecount", std::stoi(row[2]));
        figures->setInt("readcount", std::stoi(row[3]));
        figures->setInt64("time", std::stoll(row[4]));
        data->appendObjectToArray("quests", item, true);
    }
    return JsonReply(body);
}

// Why the answers do not fit the survey's questions; empty when they do.
std::string CheckAnswers(vqJson& survey, std::vector<vqJsonNode*>& answers) {
    // Answers carry no question number that is checked; the answer at index i belongs to the
    // question at index i. Equal lengths are therefore required, and they also keep the indexing
    // below in range.
    std::vector<vqJsonNode*>* questions = survey.getArray("questions");
    if (!questions || questions->size() != answers.size())
        return "Answer every question of the survey.";
    for (size_t i = 0; i < answers.size(); ++i) {
        vqJson* question = (*questions)[i]->getObject();
        vqJson* answer = answers[i]->getObject();
        if (!question || !answer)
            return "An answer is not an object.";
        // For free text this is the least number of characters; for a choice it only decides
        // whether the question may be skipped.
        const int least = question->getInt("minimum", 0);
        if (question->getInt("type", 0) == 3) {
            // The upper limit is in bytes and the lower one in characters: with a minimum of 3,
            // "né" takes 3 bytes but is only 2 characters long and is refused.
            const std::string text = answer->getString("blank", "");
            if (text.size() > kMaxBlank || vq_utf8_char_count(text.c_str()) < least)
                return "Answer " + std::to_string(i + 1) + " is too short or too long.";
            continue;
        }
        std::vector<vqJsonNode*>* options = question->getArray("options");
        const int optionCount = options ? static_cast<int>(options->size()) : 0;
        std::vector<int> choice;
        answer->getIntVector("choice", &choice);
        // A choice of exactly [-1] means the question was deliberately skipped, which passes only
        // if the minimum is 0. An empty list is refused either way, and [-1, 0] is no skip, so its
        // -1 fails the range test below.
        const bool none = choice.size() == 1 && choice[0] == -1;
        if (choice.empty() || (none && least > 0))
            return "Question " + std::to_string(i + 1) + " must be answered.";
        // Options are numbered from 0: with 4 options, 0 to 3 pass and 4 is refused.
        for (int option : choice) {
            if (!none && (option < 0 || option >= optionCount))
                return "Answer " + std::to_string(i + 1) + " names no option of its question.";
        }
        if (question->getInt("type", 0) == 1 && choice.size() > 1)
            return "Question " + std::to_string(i + 1) + " takes one option.";
    }
    return "";
}

// Each refusal comes before the single INSERT at the end, so a refused submission stores nothing
// and the user may send it again.
DemoReply AnswerSubmitted(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("json");
    vqJson sent;
    if (text.size() > kMaxAnswersText || !sent.parse(text.c_str()))
        return ErrorReply(kResultBadRequest, "json is not a set of answers.");
    const std::string questid = sent.getString("questid", "");
    // Asked before the survey is loaded, so a user who is not a receiver gets the same reply for
    // an existing survey as for an unknown id.
    if (context.db
            .selectOne("SELECT 1 FROM questionnaire_receivers WHERE questid = ? AND user_id = ?",
                       {questid, context.userId}, "")
            .empty())
        return ErrorReply(kResultNotAllowed, "You are not asked to answer this survey.");
    vqJson survey;
    survey.parse(
        context.db.selectOne("SELECT body FROM questionnaires WHERE questid = ?", {questid}, "{}").c_str());
    const int64_t now = std::time(nullptr);
    vqJson* option = survey.getObject("option", false);
    if (option && (now < option->getInt64("starttime", 0) || now > option->getInt64("endtime", 0)))
        return ErrorReply(kResultBadRequest, "The survey is not running.");
    if (!context.db
             .selectOne("SELECT 1 FROM questionnaire_answers WHERE questid = ? AND user_id = ?",
                        {questid, context.userId}, "")
             .empty())
        return ErrorReply(kResultBadRequest, "You have answered this survey already.");
    std::vector<vqJsonNode*>* answers = sent.getArray("answers");
    // Stands in for a missing answers array, so that case fails the length check in CheckAnswers
    // like any other incomplete submission.
    std::vector<vqJsonNode*> none;
    const std::string problem = CheckAnswers(survey, answers ? *answers : none);
    if (!problem.empty())
        return ErrorReply(kResultBadRequest, problem);
    // The whole object is stored, not just the array, which is why UserAnswer looks for "answers"
    // inside the stored text.
    std::string answersText;
    sent.toString(&answersText);
    context.db.run("INSERT INTO questionnaire_answers(questid, user_id, answers, submitted) VALUES(?, ?, ?, ?)",
                   {questid, context.userId, answersText, now});
    return OkReply();
}

// The survey body's submit type marks an anonymous survey with its second bit.
bool IsAnonymous(const std::string& body) {
    vqJson survey;
    vqJson* option = survey.parse(body.c_str()) ? survey.getObject("option", false) : nullptr;
    // Tests the one bit and ignores the others: 2 and 3 are anonymous, 0, 1 and 4 are not.
    return option && (option->getInt("submittype", 0) & 2) != 0;
}

// Respondents can read their own answers even in an anonymous survey, because IsAnonymous is
// consulted only when an author asks for somebody else's.
DemoReply UserAnswer(const DemoRequest& request, DemoContext& context) {
    const std::string questid = request.param("questid");
    const int64_t userId = request.intParam("userid");
    // An unknown questid gets the same refusal as a survey that may not be read, so the reply does
    // not tell the two apart.
    const DbRows survey =
        context.db.select("SELECT creator, body FROM questionnaires WHERE questid = ?", {questid});
    // The respondent, and the survey's author unless the survey is anonymous.
    if (survey.empty() || (userId != context.userId && (std::to_string(context.userId) != survey[0][0] ||
                                                        IsAnonymous(survey[0][1]))))
        return ErrorReply(kResultNotAllowed, "Those answers are not yours to read.");
    vqJson stored;
    const DbRows rows = context.db.select(
        "SELECT answers, submitted FROM questionnaire_answers WHERE questid = ? AND user_id = ?", {questid, userId});
    // The emptiness test must come first, as rows[0] does not exist without a row.
    if (rows.empty() || !stored.parse(rows[0][0].c_str()))
        return ErrorReply(kResultNotFound, "No answers were sent.");
    vqJson body;
    body.setInt("result", 0);
    vqJson* answers = body.getObjectPath("data", "answers", true);
    answers->setInt64("submittime", std::stoll(rows[0][1]));
    answers->setEmptyArray("answer");
    // The stored array is named "answers", the one in the reply "answer".
    std::vector<vqJsonNode*>* given = stored.getArray("answers");
    for (size_t i = 0; given && i < given->size(); ++i) {
        if (vqJson* answer = (*given)[i]->getObject()) {
            std::string one;
            answer->toString(&one);
            // Each answer is copied through its text because the original belongs to stored, which
            // is destroyed when this method returns. Entries that are not objects are left out.
            auto* copy = new vqJson();
            copy->parse(one.c_str());
            answers->appendObjectToArray("answer", copy, true);
        }
    }
    return JsonReply(body);
}

// The questions of a survey its receivers, its author or (a template) any user reads.
DemoReply QuestionList(const DemoRequest& request, DemoContext& context) {
    const std::string questid = request.param("questid");
    // The numbered parameters let two bound values fill four places: ?1 is the questid and ?2 the
    // reader.
    std::string body = context.db.selectOne(
        "SELECT q.body FROM questionnaires q WHERE q.questid = ?1 AND (q.creator = ?2 OR EXISTS (SELECT 1 "
        "FROM "
        "questionnaire_receivers r WHERE r.questid = ?1 AND r.user_id = ?2))",
        {questid, context.userId}, "");
    // Reached for an unknown id and also for a survey this user may not read; unless a template
    // has that id, both end in the same "not found" reply.
    if (body.empty())
        body =
            context.db.selectOne("SELECT body FROM questionnaire_templates WHERE questid = ?", {questid}, "");
    vqJson survey;
    if (body.empty() || !survey.parse(body.c_str()))
        return ErrorReply(kResultNotFound, "There is no such survey for you.");
    vqJson reply;
    reply.setInt("result", 0);
    vqJson* data = reply.getObject("data", true);
    data->setStdString("questid", questid);
    data->setEmptyArray("questions");
    if (std::vector<vqJsonNode*>* questions = survey.getArray("questions")) {
        for (vqJsonNode* question : *questions) {
            std::string text;
            // Copied by way of text, since survey is local and its nodes do not outlive this call.
            if (vqJson* object = question->getObject(); object && object->toString(&text)) {
                auto* copy = new vqJson();
                copy->parse(text.c_str());
                data->appendObjectToArray("questions", copy, true);
            }
        }
    }
    return JsonReply(reply);
}

// Its author deletes a survey with its receivers and answers.
DemoReply DeleteSurvey(const DemoRequest& request, DemoContext& context) {
    const std::string questid = request.param("questid");
    if (context.db
            .selectOne("SELECT 1 FROM questionnaires WHERE questid = ? AND creator = ?",
                       {questid, context.userId}, "")
            .empty())
        return ErrorReply(kResultNotAllowed, "Only its author deletes a survey.");
    // The && chain stops at the first delete that fails. The survey row goes last, so after a
    // failure it is still there, the author check above still passes and the request can be
    // repeated.
    const bool deleted = context.db.run("DELETE FROM questionnaire_answers WHERE questid = ?", {questid}) &&
                         context.db.run("DELETE FROM questionnaire_receivers WHERE questid = ?", {questid}) &&
                         context.db.run("DELETE FROM questionnaires WHERE questid = ?", {questid});
    return deleted ? OkReply() : ErrorReply(kResultBadRequest, "The survey could not be deleted.");
}

}  // namespace

// The handlers use context.userId without testing it, so they depend on DemoAccess::Session; a
// route opened to the public would need its own check.
void AddQuestionnaireRoutes(DemoRouter& router) {
    router.add("POST", "/questionnaire/base/getquestionlist", DemoAccess::Session, QuestionList);
    router.add("GET", "/questionnaire/base/deletequest", DemoAccess::Session, DeleteSurvey);
    router.add("POST", "/questionnaire/base/getuserquestlist", DemoAccess::Session, ReceivedList);
    router.add("POST", "/questionnaire/base/getuserpublishlist", DemoAccess::Session, PublishedList);
    router.add("GET", "/questionnaire/common/gettemplatetype", DemoAccess::Session, TemplateTypes);
    router.add("POST", "/questionnaire/common/gettemplatelist", DemoAccess::Session, TemplateList);
    router.add("POST", "/questionnaire/base/submitanswerjson", DemoAccess::Session, AnswerSubmitted);
    router.add("POST", "/questionnaire/base/getuseranswer", DemoAccess::Session, UserAnswer);
}

}  // namespace demo
