/*
 * Takes school news from the editor into news_articles and on towards the readers.
 * NewsEditingMethod picks the action from "m"; for a new or changed article ReadForm checks the
 * whole form first, so Create and Modify write only values that passed. Publish needs no form: it
 * moves the audit state and time of a stored article. A draft (1) or rejected article (3) goes to
 * the auditors (2) or straight out (4). Modify and Publish first look the article up by its
 * writer, because their UPDATE statements select by id alone.
 */
#include "tools/demo-server/routes/DemoNewsEditing.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoDocuments.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace demo {
namespace {

constexpr int kDraft = 1;
constexpr int kUnderAudit = 2;
constexpr int kPublished = 4;
// The value in the audit_state column, which Publish compares as it is read from the row.
constexpr int kStoredRejected = 3;
constexpr int kPortalApp = 1104;
constexpr int kAuditApp = 11;
constexpr int kAlreadyPassed = 5005;
constexpr int kMaxTextChars = 28;
// These limits count bytes and are tested before parsing, so an oversized value is refused without
// reaching the parser.
constexpr size_t kMaxCoverBytes = 4 * 1024;
constexpr size_t kMaxBodyBytes = 256 * 1024;
constexpr size_t kMaxSegmentBytes = 256;
// Drafts a writer may keep: a client in a loop cannot fill the database.
constexpr int kMaxDrafts = 200;

// The fields of one article as the editor sends them.
struct ArticleForm {
    std::string title, image, source, summary, segment, text;
    int64_t columnId = 0;
    int64_t vote = 1, good = 1;
};

// A UTF-8 character takes at most 4 bytes, so a text over 28 * 4 = 112 bytes is refused by its
// size, before counting. 28 characters of 3 bytes are 84 bytes and pass; so does an empty text.
bool ShortText(const std::string& text) {
    return text.size() <= kMaxTextChars * 4 && vq_utf8_char_count(text.c_str()) <= kMaxTextChars;
}

// The segments as a JSON array of small ids.
bool SegmentList(const std::string& text) {
    // The array is read by key, so the bare list is wrapped first: "[3,7]" becomes {"s":[3,7]}.
    // One element that is not an integer refuses the whole list.
    vqJson list;
    if (text.size() > kMaxSegmentBytes || !list.parse(("{\"s\":" + text + "}").c_str()))
        return false;
    std::vector<vqJsonNode*>* ids = list.getArray("s");
    if (!ids)
        return false;
    for (vqJsonNode* node : *ids)
        if (!node || node->kind != vqJsonNode::kInt)
            return false;
    return true;
}

// Returns the reason of a refusal, or nullopt when the form may be stored. The fields are filled
// before the checks, so the result must be looked at before the form is used.
std::optional<std::string> ReadForm(const DemoRequest& request, DemoContext& context, ArticleForm* form) {
    form->title = request.param("title");
    form->image = request.param("image");
    form->source = request.param("source");
    form->summary = request.param("summary");
    form->segment = request.param("segment");
    form->text = request.param("text");
    form->columnId = request.intParam("columnid");
    // Stored as 0 or 1 whatever number was sent: 5 becomes 1.
    form->vote = request.intParam("vote") != 0 ? 1 : 0;
    form->good = request.intParam("good") != 0 ? 1 : 0;
    // Only the title must be present, as ShortText lets an empty source or summary through.
    if (form->title.empty() || !ShortText(form->title) || !ShortText(form->source) ||
        !ShortText(form->summary))
        return "title, source and summary hold 1 to 28 characters";
    vqJson body;
    if (form->text.size() > kMaxBodyBytes || !body.parse(form->text.c_str()) || !body.getArray("list"))
        return "text is a content document";
    vqJson cover;
    // Only a cover that begins with '{' has to parse; other text is stored as sent. For an empty
    // string [0] reads the terminating zero, so an article without a cover passes.
    if (form->image.size() > kMaxCoverBytes || (form->image[0] == '{' && !cover.parse(form->image.c_str())))
        return "image is a cover";
    if (!SegmentList(form->segment))
        return "segment is a list of ids";
    // The school comes from the user's own row, not from the request. A user whose school is NULL
    // matches no column and is refused.
    const bool ownSchool = context.db.selectOne(
                               "SELECT COUNT(*) FROM news_columns WHERE column_id = ? AND school_id = "
                               "(SELECT school_id FROM users WHERE id = ?)",
                               {form->columnId, context.userId}, "0") != "0";
    if (!ownSchool)
        return "the column is not one of the school";
    return std::nullopt;
}

std::string ContextOf(const std::string& id, int64_t time) {
    return id + "." + std::to_string(time);
}

DemoReply Create(DemoContext& context, const ArticleForm& form) {
    // Only live drafts count, so sending one on or deleting it makes room: with 199 kept another
    // is stored, with 200 it is refused.
    const int drafts = std::atoi(context.db
                                     .selectOne("SELECT COUNT(*) FROM news_articles WHERE creator = ? AND "
                                                "audit_state = ? AND deleted = 0",
                                                {context.userId, int64_t{kDraft}}, "0")
                                     .c_str());
    if (drafts >= kMaxDrafts)
        return ErrorReply(kResultTooManyAttempts, "too many drafts");
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Counts the rows of all writers, those marked deleted too: with 41 rows stored, user 7 gets
    // the id "w7-42".
    const std::string next = context.db.selectOne("SELECT COUNT(*) + 1 FROM news_articles", {}, "1");
    const std::string id = "w" + std::to_string(context.userId) + "-" + next;
    if (!context.db.run("INSERT INTO news_articles (information_id, column_id, title, source, summary, "
                        "published, creator, body, audit_state, image, segments, vote_on, good_on) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {id, form.columnId, form.title, form.source, form.summary, now, context.userId,
                         form.text, int64_t{kDraft}, form.image, form.segment, form.vote, form.good}))
        return ErrorReply(kResultBadRequest, "the article was not stored");
    vqJson body;
    body.setInt("result", 0);
    vqJson* data = body.getObject("data", true);
    data->setStdString("informationid", id);
    // Built from the same time that went into "published": "w7-42" stored at 1700000000 gives
    // "w7-42.1700000000".
    data->setStdString("context", ContextOf(id, now));
    return JsonReply(body);
}

DemoReply Modify(const DemoRequest& request, DemoContext& context, const ArticleForm& form) {
    const std::string id = request.param("informationid");
    const bool own = context.db.selectOne(
                         "SELECT COUNT(*) FROM news_articles WHERE information_id = ? AND "
                         "creator = ? AND deleted = 0",
                         {id, context.userId}, "0") != "0";
    if (!own)
        return ErrorReply(kResultNotAllowed, "only the writer changes an article");
    // The new time replaces the old one in "published", which also moves the article to the top of
    // the writer's list of that state.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (!context.db.run(
            "UPDATE news_articles SET column_id = ?, title = ?, source = ?, summary = ?, body = ?, "
            "image = ?, segments = ?, vote_on = ?, good_on = ?, published = ? WHERE information_id = ?",
            {form.columnId, form.title, form.source, form.summary, form.text, form.image, form.segment,
             form.vote, form.good, now, id}))
        return ErrorReply(kResultBadRequest, "the article was not changed");
    vqJson body;
    body.setInt("result", 0);
    // Here "data" is the context string itself, while Create answers with an object that holds it.
    body.setStdString("data", ContextOf(id, now));
    return JsonReply(body);
}

// The writer sends his draft or rejected article on: it waits for an auditor, or is out at once when the
// writer holds the news powers.
DemoReply Publish(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("informationid");
    const DbRows rows = context.db.select(
        "SELECT audit_state FROM news_articles WHERE information_id = ? AND creator = ? AND deleted = 0",
        {id, context.userId});
    if (rows.empty())
        return ErrorReply(kResultNotAllowed, "only the writer publishes an article");
    const int state = std::atoi(rows[0][0].c_str());
    if (state == kPublished)
        return ErrorReply(kAlreadyPassed, "the article is out already");
    // Either power is enough to skip the audit.
    const bool manager = HoldsAppPower(context, kAuditApp) || HoldsAppPower(context, kPortalApp);
    const int64_t next = manager ? kPublished : kUnderAudit;
    // The state is tested first, so an unknown one leaves the row untouched. An article already
    // waiting may be sent again: it gets a new time and so moves back in the auditors' queue,
    // which is sorted oldest first.
    if ((state != kDraft && state != kStoredRejected && state != kUnderAudit) ||
        !context.db.run("UPDATE news_articles SET audit_state = ?, published = ? WHERE information_id = ?",
                        {next, static_cast<int64_t>(std::time(nullptr)), id}))
        return ErrorReply(kResultBadRequest, "the article was not published");
    vqJson body;
    body.setInt("result", 0);
    return JsonReply(body);
}

}  // namespace

std::optional<DemoReply> NewsEditingMethod(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("m");
    if (method == "PublishInformation")
        return Publish(request, context);
    if (method != "CreateInformation" && method != "ModifyInformation")
        return std::nullopt;
    ArticleForm form;
    // The form is checked before Modify looks at the writer, so a bad form is answered as a bad
    // request even for another user's article.
    if (const std::optional<std::string> refusal = ReadForm(request, context, &form))
        return ErrorReply(kResultBadRequest, *refusal);
    return method == "CreateInformation" ? Create(context, form) : Modify(request, context, form);
}

}  // namespace demo
