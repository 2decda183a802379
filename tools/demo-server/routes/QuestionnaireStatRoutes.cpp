// The statistics of a current-design survey: counts of its answers by question and option, the
// submissions per school, class and respondent, and the written answers of a fill-in question, filtered by
// up to five chosen answers. Computed from the seeded and sent answers at every request.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

// This caps the size in bytes of the "json" parameter, 16384, and both handlers that parse it
// compare the size first, so longer text never reaches the parser.
constexpr size_t kMaxRequestText = 16u << 10;
constexpr size_t kMaxConditions = 5;
constexpr int kMaxAnswersPage = 100;
// SubmittedUsers uses this as its limit when the caller asks for all ids, and it also cuts larger
// counts down to it.
constexpr int64_t kMaxListed = 10000;
// These four are the scope types of a request. The first three can be asked for, while kRespondent
// appears only as a level of the reply, below a class.
constexpr int kWhole = 0;
constexpr int kSchool = 16;
constexpr int kClass = 32;
constexpr int kRespondent = 128;

// A receiver holds a unique_ptr, so it can be moved but not copied, and the helpers take the
// vector by reference. The pointer is set from construction on and can be dereferenced even for
// someone who has not answered.
struct Receiver {
    int64_t id = 0;
    int64_t school = 0;
    int64_t klass = 0;
    bool submitted = false;
    std::unique_ptr<vqJson> answers = std::make_unique<vqJson>();
};

// Both numbers are zero-based positions: the question within the survey and the option within that
// question.
struct Condition {
    size_t question = 0;
    int option = 0;
};

// Answers are matched to questions by position, so the index must be the question's place in the
// survey. A missing array, an index past its end or an element that is no object gives an empty
// list, which callers treat as nothing chosen.
std::vector<int> ChoicesOf(vqJson& answers, size_t question) {
    std::vector<int> choices;
    std::vector<vqJsonNode*>* all = answers.getArray("answers");
    if (!all || question >= all->size())
        return choices;
    if (vqJson* answer = (*all)[question]->getObject())
        answer->getIntVector("choice", &choices);
    return choices;
}

// The conditions are joined by "and", and an empty list lets everybody through. Someone who chose
// options 0 and 2 meets a condition on option 2, and two conditions on the same question require
// both options.
bool Meets(Receiver& receiver, const std::vector<Condition>& conditions) {
    for (const Condition& condition : conditions) {
        const std::vector<int> choices = ChoicesOf(*receiver.answers, condition.question);
        if (std::find(choices.begin(), choices.end(), condition.option) == choices.end())
            return false;
    }
    return true;
}

// The id is ignored for the whole survey. An unknown type matches nobody, though SurveyStatistics
// refuses such types beforehand.
bool InScope(const Receiver& receiver, int type, int64_t id) {
    return type == kWhole || (type == kSchool && receiver.school == id) ||
           (type == kClass && receiver.klass == id);
}

// The receivers of the survey with their school, class and answers.
std::vector<Receiver> ReceiversOf(DemoContext& context, const std::string& questid) {
    // The left join keeps receivers who have not answered, with empty text in place of their
    // answers. The order by user id gives WrittenAnswers a steady sequence to cut its pages from.
    std::vector<Receiver> receivers;
    const DbRows rows = context.db.select(
        "SELECT r.user_id, u.school_id, u.class_id, COALESCE(a.answers, '') FROM questionnaire_receivers r "
        "JOIN users u ON u.id = r.user_id LEFT JOIN questionnaire_answers a ON a.questid = r.questid AND "
        "a.user_id = r.user_id WHERE r.questid = ? ORDER BY r.user_id",
        {questid});
    receivers.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        receivers[i].id = std::stoll(rows[i][0]);
        receivers[i].school = std::stoll(rows[i][1]);
        receivers[i].klass = std::stoll(rows[i][2]);
        // Someone counts as submitted only if the stored text is there and parses, so unreadable
        // answers are treated like none.
        receivers[i].submitted = !rows[i][3].empty() && receivers[i].answers->parse(rows[i][3].c_str());
    }
    return receivers;
}

// Which scope type lists the scopes one level below the type asked for.
int LevelBelow(int type) {
    return type == kWhole ? kSchool : type == kSchool ? kClass : kRespondent;
}

// Each receiver in scope adds to the school, class or person one level down, so a request for
// school 7 returns its classes. The result sits in "scopestat" under the number of the lower
// level, for example "32" for classes.
void AddScopeStat(vqJson* data, std::vector<Receiver>& receivers, int type, int64_t id,
                  const std::vector<Condition>& conditions) {
    const int below = LevelBelow(type);
    std::map<int64_t, int> counts;
    for (Receiver& receiver : receivers) {
        if (!InScope(receiver, type, id))
            continue;
        const int64_t key = below == kSchool  ? receiver.school
                            : below == kClass ? receiver.klass
                                              : receiver.id;
        // Zero stands for no school or class, and such receivers would otherwise be gathered under
        // a zone that does not exist.
        if (key == 0)
            continue;
        // A respondent's value says whether they submitted, whatever the conditions count.
        const bool counted = receiver.submitted && (below == kRespondent || Meets(receiver, conditions));
        // Adding zero still creates the entry, so a class where nobody has submitted is listed
        // with 0 and not left out.
        counts[key] += counted ? 1 : 0;
    }
    vqJson* level = data->getObjectPath("scopestat", std::to_string(below).c_str(), true);
    for (const auto& [key, count] : counts)
        level->setInt(std::to_string(key).c_str(), below == kRespondent ? (count ? 1 : 0) : count);
}

// "questionstat" is written as text: an element without counts (a fill-in question) must stay an empty
// array so that the later questions keep their places.
void AddQuestionStat(vqJson* data, vqJson& survey, std::vector<Receiver>& receivers, int type, int64_t id,
                     const std::vector<Condition>& conditions) {
    std::string text = R"({"questionstat":[)";
    std::vector<vqJsonNode*>* questions = survey.getArray("questions");
    for (size_t q = 0; questions && q < questions->size(); ++q) {
        vqJson* question = (*questions)[q]->getObject();
        std::vector<const char*> options;
        if (question)
            question->getStringVector("options", &options);
        // One counter per option, starting at zero, so unchosen options are still reported. A
        // question without options gets no counters and ends up as [].
        std::vector<int> counts(options.size(), 0);
        for (Receiver& receiver : receivers) {
            if (!receiver.submitted || !InScope(receiver, type, id) || !Meets(receiver, conditions))
                continue;
            // A stored choice outside the option list is skipped, since it would index past the
            // counters.
            for (int choice : ChoicesOf(*receiver.answers, q))
                if (choice >= 0 && static_cast<size_t>(choice) < counts.size())
                    ++counts[static_cast<size_t>(choice)];
        }
        // The comma goes before each element but the first. Three options, then a fill-in
        // question, then two options may give [[2,0,1],[],[4,1]].
        text += q ? ",[" : "[";
        for (size_t i = 0; i < counts.size(); ++i)
            text += (i ? "," : "") + std::to_string(counts[i]);
        text += "]";
    }
    // For the creator, data already holds "scopestat" at this point, so the reply relies on parse
    // adding to the object and not clearing it.
    data->parse((text + "]}").c_str());
}

// The creator asks by any scope and answer; a respondent of a survey whose results are open to its
// respondents sees the whole survey only.
DemoReply SurveyStatistics(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("json");
    vqJson asked;
    if (text.size() > kMaxRequestText || !asked.parse(text.c_str()))
        return ErrorReply(kResultBadRequest, "json is not a statistics request.");
    const std::string questid = asked.getString("questid", "");
    const DbRows rows =
        context.db.select("SELECT creator, body FROM questionnaires WHERE questid = ?", {questid});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "There is no such survey.");
    vqJson survey;
    survey.parse(rows[0][1].c_str());
    // The creator column comes back as text, so the session's user id is turned into text for the
    // comparison.
    const bool creator = rows[0][0] == std::to_string(context.userId);
    const int type = asked.getInt("scopetype", 0);
    const int64_t id = asked.getInt("scopeid", 0);
    std::vector<Condition> conditions;
    if (std::vector<vqJsonNode*>* given = asked.getArray("condition")) {
        if (given->size() > kMaxConditions)
            return ErrorReply(kResultBadRequest, "At most five conditions are taken.");
        for (vqJsonNode* node : *given) {
            vqJson* condition = node->getObject();
            const int question = condition ? condition->getInt("question", -1) : -1;
            // A condition that is no object, or has no question number, ends here as -1. Refusing
            // it also keeps a negative number from becoming a huge size_t.
            if (question < 0)
                return ErrorReply(kResultBadRequest, "A condition names no question.");
            conditions.push_back({static_cast<size_t>(question), condition->getInt("option", -1)});
        }
    }
    if (type != kWhole && type != kSchool && type != kClass)
        return ErrorReply(kResultBadRequest, "No statistics for that scope.");
    std::vector<Receiver> receivers = ReceiversOf(context, questid);
    // Being a receiver is not enough: someone who has not yet submitted cannot see the results.
    const bool respondent = std::any_of(receivers.begin(), receivers.end(), [&](const Receiver& r) {
        return r.id == context.userId && r.submitted;
    });
    vqJson* option = survey.getObject("option", false);
    const bool open = respondent && option && option->getInt("visibletype", 0) == 1;
    // A respondent's request must be for the whole survey and carry no condition, because narrower
    // counts could show how single people answered.
    if (!creator && !(open && type == kWhole && conditions.empty()))
        return ErrorReply(kResultNotAllowed, "Only its author reads these statistics.");
    vqJson reply;
    reply.setInt("result", 0);
    vqJson* data = reply.getObject("data", true);
    // A respondent gets "questionstat" alone; the breakdown by school, class or person is left
    // out.
    if (creator)
        AddScopeStat(data, receivers, type, id, conditions);
    AddQuestionStat(data, survey, receivers, type, id, conditions);
    return JsonReply(reply);
}

// The written answers to one fill-in question (its zero-based "questionid") within a scope and the answer
// conditions, a page at a time, to the survey's author only.
DemoReply WrittenAnswers(const DemoRequest& request, DemoContext& context) {
    const std::string text = request.param("json");
    vqJson asked;
    if (text.size() > kMaxRequestText || !asked.parse(text.c_str()))
        return ErrorReply(kResultBadRequest, "json is not an answers request.");
    const std::string questid = asked.getString("questid", "");
    // The query returns 1 or the empty fallback, so a survey that does not exist and one by
    // somebody else get the same refusal.
    if (context.db
            .selectOne("SELECT 1 FROM questionnaires WHERE questid = ? AND creator = ?",
                       {questid, context.userId}, "")
            .empty())
        return ErrorReply(kResultNotAllowed, "Only its author reads these answers.");
    const int question = asked.getInt("questionid", -1);
    const int begin = std::max(0, asked.getInt("begin", 0));
    // A missing or zero count becomes 1 and larger ones are cut to 100. A negative begin has
    // already become 0.
    const int count = std::clamp(asked.getInt("count", 0), 1, kMaxAnswersPage);
    std::vector<Condition> conditions;
    std::vector<vqJsonNode*>* given = asked.getArray("condition");
    if (question < 0 || (given && given->size() > kMaxConditions))
        return ErrorReply(kResultBadRequest, "No such question or too many conditions.");
    for (size_t i = 0; given && i < given->size(); ++i) {
        vqJson* condition = (*given)[i]->getObject();
        // Unlike SurveyStatistics, this does not refuse an incomplete condition: a missing
        // question becomes 0 and a missing option becomes -1.
        conditions.push_back(
            {static_cast<size_t>(std::max(0, condition ? condition->getInt("question", 0) : 0)),
             condition ? condition->getInt("option", -1) : -1});
    }
    vqJson reply;
    reply.setInt("result", 0);
    vqJson* data = reply.getObject("data", true);
    // The array is created up front so that the reply has "userblanks" even when nobody matches.
    data->setEmptyArray("userblanks");
    int total = 0;
    for (Receiver& receiver : ReceiversOf(context, questid)) {
        if (!receiver.submitted ||
            !InScope(receiver, asked.getInt("scopetype", 0), asked.getInt("scopeid", 0)) ||
            !Meets(receiver, conditions))
            continue;
        std::vector<vqJsonNode*>* answers = receiver.answers->getArray("answers");
        vqJson* answer = answers && static_cast<size_t>(question) < answers->size()
                             ? (*answers)[static_cast<size_t>(question)]->getObject()
                             : nullptr;
        const char* blank = answer ? answer->getString("blank", "") : "";
        // Blank answers are dropped before counting, so they take no place on a page and are not
        // part of the total.
        if (!*blank)
            continue;
        // The counter numbers the matching answers from 0. With begin 10 and count 5, those
        // numbered 10 to 14 are added, and the loop goes on past the page so that "total" covers
        // all matches.
        if (total >= begin && total < begin + count) {
            auto* row = new vqJson();
            row->setInt64("userid", receiver.id);
            row->setString("blank", blank);
            data->appendObjectToArray("userblanks", row, true);
        }
        ++total;
    }
    data->setInt("total", total);
    return JsonReply(reply);
}

// The ids of the survey's respondents who submitted, to its author only; "begin" and "count" (-1 for all)
// page them.
DemoReply SubmittedUsers(const DemoRequest& request, DemoContext& context) {
    const std::string questid = request.param("questid");
    if (context.db
            .selectOne("SELECT 1 FROM questionnaires WHERE questid = ? AND creator = ?",
                       {questid, context.userId}, "")
            .empty())
        return ErrorReply(kResultNotAllowed, "Only its author lists who answered.");
    const int64_t begin = std::max<int64_t>(0, request.intParam("begin"));
    const int64_t count = request.intParam("count");
    // A negative count means the full 10000, and a count of 0 gives no ids but still the total.
    // The user id breaks ties between equal submission times, so that successive pages neither
    // repeat nor skip anyone.
    const DbRows rows = context.db.select(
        "SELECT user_id FROM questionnaire_answers WHERE questid = ? ORDER BY submitted, user_id LIMIT ? OFFSET ?",
        {questid, count < 0 ? kMaxListed : std::min<int64_t>(count, kMaxListed), begin});
    // The total ignores begin and count, so a caller can tell from it whether more pages follow.
    std::string text = R"({"result":0,"data":{"total":)" +
                       context.db.selectOne("SELECT COUNT(*) FROM questionnaire_answers WHERE questid = ?",
                                            {questid}, "0") +
                       R"(,"ids":[)";
    for (size_t i = 0; i < rows.size(); ++i)
        text += (i ? "," : "") + std::to_string(DemoDatabase::toInt(rows[i][0]));
    vqJson reply;
    reply.parse((text + "]}}").c_str());
    return JsonReply(reply);
}

// A school's or class's name, to the author of a survey one of whose receivers belongs to it.
DemoReply ZoneInfo(const DemoRequest& request, DemoContext& context) {
    const int64_t zone = request.intParam("zone");
    // The first placeholder is the creator, and ?2 is used twice, so the zone is bound once for
    // both the school and the class test.
    const bool asked = !context.db
                            .selectOne("SELECT 1 FROM questionnaires q JOIN questionnaire_receivers r ON "
                                       "r.questid = q.questid JOIN users u ON u.id = r.user_id WHERE q.creator = ? "
                                       "AND (u.school_id = ?2 OR u.class_id = ?2) LIMIT 1",
                                       {context.userId, zone}, "")
                            .empty();
    // Zero has to be refused separately, because receivers without a school or class could match
    // it in the query.
    if (zone <= 0 || !asked)
        return ErrorReply(kResultNotAllowed, "That zone is none of your surveys' respondents'.");
    // Schools are looked up first, so if a school and a class share an id, the school's name is
    // returned.
    std::string name = context.db.selectOne("SELECT name FROM schools WHERE id = ?", {zone}, "");
    if (name.empty())
        name = context.db.selectOne("SELECT name FROM classes WHERE id = ?", {zone}, "");
    vqJson reply;
    reply.setInt("result", 0);
    vqJson* data = reply.getObject("data", true);
    data->setInt64("zone_id", zone);
    data->setStdString("zone_name", name);
    return JsonReply(reply);
}

}  // namespace

// The handlers compare context.userId with the survey's creator or respondents, which is why these
// routes ask for a session.
void AddQuestionnaireStatRoutes(DemoRouter& router) {
    router.add("POST", "/questionnaire/stat/getqueststatjson", DemoAccess::Session, SurveyStatistics);
    router.add("POST", "/questionnaire/stat/getquestscopeuserlistjson", DemoAccess::Session, WrittenAnswers);
    router.add("GET", "/questionnaire/base/getsubmmituseridlist", DemoAccess::Session, SubmittedUsers);
    router.add("GET", "/rest/zone/v2.0/info.ashx", DemoAccess::Session, ZoneInfo);
}

}  // namespace demo
