// The full-text search of the talent show (its works as the talent list gives them), class moments and
// blogs, and the blog records the blog search hands on. Whatever the query says, only the three known
// tables are searched, deleted items never show, private blogs only to their writer and a class's moments
// only to its members; the words go into fixed statements as bound values.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/DemoTalentWorks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int64_t kMaxCount = 50;
constexpr size_t kMaxIds = 100;
constexpr size_t kMaxKeywordBytes = 200;

// The words of the query's Match clauses, and the value of its Term on a field.
struct SearchQuery {
    std::string keyword;
    int64_t classId = 0;
};

void ReadClauses(vqJson* query, const char* list, SearchQuery* out) {
    std::vector<vqJsonNode*>* clauses = query ? query->getArray(list) : nullptr;
    if (!clauses)
        return;
    for (vqJsonNode* node : *clauses) {
        if (node->kind != vqJsonNode::kObject)
            continue;
        vqJson* clause = node->value.object;
        const std::string type = clause->getString("Type", "");
        const std::string field = clause->getString("FieldName", "");
        if (type == "Match" && out->keyword.empty())
            out->keyword = clause->getString("Text", "");
        else if (type == "Term" && field == "class_id")
            out->classId = clause->getInt64("Term", 0);
    }
}

// A LIKE pattern that matches the word anywhere, its own wildcards taken literally.
std::string ContainsPattern(const std::string& word) {
    std::string pattern = "%";
    for (char c : word) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

bool IsClassMember(DemoContext& context, int64_t classId) {
    return classId > 0 &&
           !context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND class_id = ? "
                                 "UNION SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? "
                                 "UNION SELECT 1 FROM parents p JOIN users c ON c.id = p.child_id "
                                 "WHERE p.parent_id = ? AND c.class_id = ?",
                                 {context.userId, classId, context.userId, classId, context.userId, classId})
                .empty();
}

DemoReply Rows(const DbRows& rows, const std::vector<DemoColumn>& columns) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    AppendRows(data, "rows", rows, columns);
    if (!data->getArray("rows"))
        data->parse(R"({"rows":[]})");
    return JsonReply(body);
}

// Found works in the form the talent list gives them, so that the show's own cells are made of them.
DemoReply Works(const DbRows& rows, const std::string& baseUrl) {
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("rows");
    for (const DbRow& row : rows)
        data->appendObjectToArray("rows", TalentWorkJson(row, baseUrl), true);
    return JsonReply(body);
}

DemoReply search(const DemoRequest& request, DemoContext& context) {
    vqJson query;
    if (!query.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The search is not a JSON object.");
    SearchQuery asked;
    vqJson* clauses = query.getObject("Query", false);
    ReadClauses(clauses, "Must", &asked);
    ReadClauses(clauses, "Should", &asked);
    if (asked.keyword.empty() || asked.keyword.size() > kMaxKeywordBytes)
        return ErrorReply(kResultBadRequest, "A search needs a word.");
    const int64_t begin = query.getInt64("Begin", 0);
    if (begin < 0 || begin > DemoPaging::kMaxOffset)
        return DemoPaging::Refusal();
    const int64_t count = std::clamp<int64_t>(query.getInt64("Count", 5), 1, kMaxCount);
    const std::string table = query.getString("TableName", "");
    const std::string pattern = ContainsPattern(asked.keyword);
    if (table == "talent")
        return Works(context.db.select((std::string("SELECT ") + kTalentWorkColumns + " FROM " + kTalentWorkTables +
                                        " WHERE t.del = 0 AND t.content <> '' AND t.title LIKE ? ESCAPE '\\' "
                                        "ORDER BY t.id DESC LIMIT ? OFFSET ?")
                                           .c_str(),
                                       {pattern, count, begin}),
                     context.baseUrl);
    if (table == "classroom_content") {
        if (!IsClassMember(context, asked.classId))
            return ErrorReply(kResultNotAllowed, "Only the class's members search its moments.");
        return Rows(context.db.select("SELECT id, class_id, publisher_uid, content, type, thumb_num, comment_num, "
                                      "create_time FROM classroom_content WHERE del = 0 AND class_id = ? AND "
                                      "content_text LIKE ? ESCAPE '\\' ORDER BY id DESC LIMIT ? OFFSET ?",
                                      {asked.classId, pattern, count, begin}),
                    {{"id", DemoColumn::Int}, {"class_id", DemoColumn::Int}, {"publisher_uid", DemoColumn::Int},
                     {"content"}, {"type", DemoColumn::Int}, {"thumb_num", DemoColumn::Int},
                     {"comment_num", DemoColumn::Int}, {"create_time"}});
    }
    if (table == "blog") {
        return Rows(context.db.select("SELECT id FROM blog WHERE del = 0 AND (is_private = 0 OR user_id = ?) AND "
                                      "(title LIKE ? ESCAPE '\\' OR summary LIKE ? ESCAPE '\\') "
                                      "ORDER BY id DESC LIMIT ? OFFSET ?",
                                      {context.userId, pattern, pattern, count, begin}),
                    {{"id", DemoColumn::Int}});
    }
    return ErrorReply(kResultBadRequest, "No such table can be searched.");
}

// The records of the blogs named, in the order asked, as far as the user may read them.
DemoReply blogRecords(const DemoRequest& request, DemoContext& context) {
    vqJson asked;
    std::vector<const char*> ids;
    if (!asked.parse(request.body.c_str()) || !asked.getArray("id_list") ||
        asked.getStringVector("id_list", &ids) > static_cast<int>(kMaxIds))
        return ErrorReply(kResultBadRequest, "The blogs are asked by a list of ids.");
    vqJson body;
    for (const char* id : ids) {
        const DbRows rows = context.db.select(
            "SELECT id, user_id, title, summary, create_time FROM blog WHERE id = ? AND del = 0 AND "
            "(is_private = 0 OR user_id = ?)",
            {DemoDatabase::toInt(id), context.userId});
        AppendRows(&body, "data", rows,
                   {{"id", DemoColumn::Int}, {"user_id", DemoColumn::Int}, {"title"}, {"summary"}, {"create_time"}});
    }
    if (!body.getArray("data"))
        body.parse(R"({"data":[]})");
    return JsonReply(body);
}

}  // namespace

void AddSearchRoutes(DemoRouter& router) {
    router.add("POST", "/search/search", DemoAccess::Session, search);
    router.add("POST", "/rest/blog/gettalents.ashx", DemoAccess::Session, blogRecords);
}

}  // namespace demo
