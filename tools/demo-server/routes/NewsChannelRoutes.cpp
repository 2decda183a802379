// The channel news: who may manage a channel and how many of its articles wait for audit, the channels a
// user follows and the channels of the user's school and areas that are still being built, a channel's
// columns, the drafts its authors save, a user's own and audit counts, an author's own articles and a
// manager's audit lists.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/NewsChannelAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// "manager_channel_id" and "audit_news_cnt" are sent only when a channel exists. A role of 1
// without them means that the user holds the power but manages no channel yet.
DemoReply newsLogin(const DemoRequest&, DemoContext& context) {
    const int64_t channel = ManagedNewsChannel(context);
    auto* data = new vqJson();
    // A holder of the channel power manages a channel, or may create one while none is theirs.
    const bool manager = channel || !PowerAreas(context, 1065).empty();
    data->setInt("hasmanager_role", manager ? 1 : 0);
    if (channel) {
        data->setInt64("manager_channel_id", channel);
        data->setInt(
            "audit_news_cnt",
            static_cast<int>(DemoDatabase::toInt(context.db.selectOne(
                "SELECT COUNT(*) FROM news_channel_articles WHERE channel_id = ? AND news_status = 0 "
                "AND del_status = 0",
                {channel}, "0"))));
    }
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// Every channel with whether the user follows it and has new articles in it.
DemoReply channelRelation(const DemoRequest&, DemoContext& context) {
    // The user id stands in the ON clause, not in a WHERE, so channels he does not follow stay in
    // the result. For them f.user_id is NULL, which gives "attention" 0 and, through COALESCE,
    // "hasnew" 0.
    const DbRows rows = context.db.select(
        "SELECT c.channel_id, c.name, c.type, c.image, c.first_image, c.synopsis, c.province, c.city, "
        "c.county, "
        "c.zone_id, f.user_id IS NOT NULL, COALESCE(f.has_new, 0) FROM news_channels c "
        "LEFT JOIN news_channel_followers f ON f.channel_id = c.channel_id AND f.user_id = ? "
        "ORDER BY c.channel_id LIMIT 500",
        {context.userId});
    vqJson body;
    // The names are paired with the selected columns by position, so both lists must change
    // together: the eleventh, f.user_id IS NOT NULL, goes out as "attention".
    AppendRows(&body, "data", rows,
               {{"channel_id", DemoColumn::Int},
                {"channel_name"},
                {"channel_type", DemoColumn::Int},
                {"channel_img"},
                {"channel_firstimg"},
                {"channel_synopsis"},
                {"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int},
                {"zone_id", DemoColumn::Int},
                {"attention", DemoColumn::Int},
                {"hasnew", DemoColumn::Int}});
    return JsonReply(body);
}

// The channels still being built for the user's school and its areas.
DemoReply recommendedChannels(const DemoRequest&, DemoContext& context) {
    // If the inner SELECT yields no school, the comparison is with NULL, no plan matches and the
    // list is empty.
    const DbRows rows = context.db.select(
        "SELECT r.type, r.zone_id, r.province, r.city, r.county FROM news_channel_plans r "
        "WHERE r.school_id = (SELECT school_id FROM users WHERE id = ?) ORDER BY r.id LIMIT 500",
        {context.userId});
    vqJson body;
    AppendRows(&body, "data", rows,
               {{"channel_type", DemoColumn::Int},
                {"zone_id", DemoColumn::Int},
                {"province", DemoColumn::Int},
                {"city", DemoColumn::Int},
                {"county", DemoColumn::Int}});
    return JsonReply(body);
}

// The columns of a channel; every signed-in user may read them.
DemoReply columnList(const DemoRequest& request, DemoContext& context) {
    return NewsChannelColumnsReply(context, request.intParam("chaid"));
}

// The form of a saved article, each text bounded.
struct ArticleForm {
    int64_t channel = 0;
    int64_t column = 0;
    int64_t range = 0;
    std::string title, source, cover, abstract, detail;
    int64_t voteOn = 0, goodOn = 0;

    // The limits count bytes, not characters: a title of 200 bytes holds 66 characters of three
    // bytes each in UTF-8.
    static constexpr size_t kLargestTitle = 200;
    static constexpr size_t kLargestSource = 120;
    static constexpr size_t kLargestAbstract = 400;
    static constexpr size_t kLargestCover = 4096;
    static constexpr size_t kLargestDetail = 1 << 20;

    // Fills the form first and judges it afterwards, so on false it holds values out of bounds and
    // must not be used. Of the texts only the title is required; whether the channel and the
    // column exist is left to mayWriteTo.
    static bool Read(const DemoRequest& request, ArticleForm* form) {
        form->channel = request.intParam("chaid");
        form->column = request.intParam("colid");
        form->range = request.intParam("range");
        form->title = request.param("title");
        form->source = request.param("nsour");
        form->cover = request.param("nimg");
        form->abstract = request.param("nabst");
        form->detail = request.param("ndet");
        // Any nonzero number becomes 1, so the two flags are stored as nothing but 0 or 1.
        form->voteOn = request.intParam("nvote") ? 1 : 0;
        form->goodOn = request.intParam("ngood") ? 1 : 0;
        return !form->title.empty() && form->title.size() <= kLargestTitle &&
               form->source.size() <= kLargestSource && form->abstract.size() <= kLargestAbstract &&
               form->cover.size() <= kLargestCover && form->detail.size() <= kLargestDetail &&
               form->range > 0 && form->range < 64;
    }
};

// Whether the user may write to the channel's column: a plain column of that channel that takes
// contributions, or any plain column of the channel the user manages.
bool mayWriteTo(DemoContext& context, int64_t channel, int64_t column) {
    // Column and channel are matched together, so a column of another channel is refused even for
    // a manager, and so is a column of any type but 0.
    const DbRows rows = context.db.select(
        "SELECT contribute FROM news_channel_columns WHERE column_id = ? AND channel_id = ? AND type = 0",
        {column, channel});
    if (rows.empty())
        return false;
    // The manager is looked up only when the column takes no contributions.
    return rows[0][0] == "1" || ManagedNewsChannel(context) == channel;
}

int64_t countOf(DemoContext& context, const char* sql, const DbValues& values) {
    return DemoDatabase::toInt(context.db.selectOne(sql, values, "0"));
}

// The values are those of the news_status column. A refused article has 2 there, which gets no
// name here because auditArticle writes it directly in its SQL.
enum ArticleState : int64_t { kInReview = 0, kReleased = 1, kDraft = 3 };

// A new article of the form by the creator in that state; its id, empty when it could not be stored.
std::string insertArticle(DemoContext& context, const ArticleForm& form, int64_t creator,
                          ArticleState state) {
    std::string id;
    // Reading the highest rowid and inserting belong in one transaction, as the id depends on the
    // rows already there: a highest rowid of 41 gives "cn-1041", an empty table "cn-1000".
    const bool stored = context.db.transaction([&] {
        id = "cn-" +
             std::to_string(DemoDatabase::toInt(context.db.selectOne(
                                "SELECT COALESCE(MAX(rowid), 0) FROM news_channel_articles", {}, "0")) +
                            1000);
        // The state is bound twice, once as news_status and once for the CASE, which dates only a
        // released article; drafts and waiting ones start with an empty date.
        return context.db.run(
            "INSERT INTO news_channel_articles (news_id, channel_id, column_id, creator_id, title, "
            "news_status, range, source, title_img, abstract, vote_on, good_on, detail, release_date) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CASE WHEN ? = 1 THEN datetime('now') ELSE '' END)",
            {id, form.channel, form.column, creator, form.title, static_cast<int64_t>(state), form.range,
             form.source, form.cover, form.abstract, form.voteOn, form.goodOn, form.detail,
             static_cast<int64_t>(state)});
    });
    // id is already set when the INSERT fails, so the result of the transaction decides and not
    // the string.
    return stored ? id : std::string();
}

// Writes the form over the article; a state of 0 or 1 sends it to review or releases it.
void updateArticleFields(DemoContext& context, const ArticleForm& form, const std::string& id,
                         std::optional<ArticleState> state) {
    // This statement leaves the state, the creator and the release date alone, so a refused
    // article that is saved without being released stays refused. The row is found by its id only;
    // the callers check the rights beforehand.
    context.db.run(
        "UPDATE news_channel_articles SET channel_id = ?, column_id = ?, title = ?, range = ?, source = ?, "
        "title_img = ?, abstract = ?, vote_on = ?, good_on = ?, detail = ? WHERE news_id = ?",
        {form.channel, form.column, form.title, form.range, form.source, form.cover, form.abstract,
         form.voteOn, form.goodOn, form.detail, id});
    // Tests whether a state was given, not its value: kInReview is 0 and still has to be written.
    // Either state clears the cause of an earlier refusal, but only 1 sets a new release date.
    if (state)
        context.db.run(
            "UPDATE news_channel_articles SET news_status = ?, fail_cause = '', release_date = CASE WHEN ? = "
            "1 "
            "THEN datetime('now') ELSE release_date END WHERE news_id = ?",
            {static_cast<int64_t>(*state), static_cast<int64_t>(*state), id});
}

// The reply of a release: "msg" 1 when the article waits for an audit.
DemoReply releaseReply(ArticleState state) {
    vqJson body;
    body.setInt("result", 0);
    body.setStdString("msg", state == kInReview ? "1" : "0");
    return JsonReply(body);
}

// A draft needs the right to write to the column as well. The new id goes back in "msg"; the
// routes that later change, release or delete the article expect it as "newsid".
DemoReply addArticle(const DemoRequest& request, DemoContext& context) {
    ArticleForm form;
    if (!ArticleForm::Read(request, &form))
        return ErrorReply(1, "The article is incomplete or too long.");
    if (!mayWriteTo(context, form.channel, form.column))
        return ErrorReply(2, "You may not write to this column.");
    const std::string id = insertArticle(context, form, context.userId, kDraft);
    if (id.empty())
        return ErrorReply(3, "The article could not be saved.");
    vqJson body;
    body.setInt("result", 0);
    body.setStdString("msg", id);
    return JsonReply(body);
}

// A new article goes out at once when its channel's manager sends it and waits for his audit otherwise.
// Only the manager releases an article in another user's name (a copy re-published for its author).
DemoReply releaseNewArticle(const DemoRequest& request, DemoContext& context) {
    ArticleForm form;
    if (!ArticleForm::Read(request, &form))
        return ErrorReply(1, "The article is incomplete or too long.");
    if (!mayWriteTo(context, form.channel, form.column))
        return ErrorReply(2, "You may not write to this column.");
    const bool manager = ManagedNewsChannel(context) == form.channel;
    int64_t creator = context.userId;
    // The text is tested rather than the number, so any "creatorid" sent needs a manager, even the
    // user's own id. The right is checked before the user is looked up, so others get the same
    // refusal whether or not that user exists.
    if (!request.param("creatorid").empty()) {
        creator = request.intParam("creatorid");
        if (!manager)
            return ErrorReply(2, "Only the channel's manager releases in another user's name.");
        if (countOf(context, "SELECT COUNT(*) FROM users WHERE id = ?", {creator}) == 0)
            return ErrorReply(1, "The author is unknown.");
    }
    // The state follows from the sender, not from the creator: an article that a manager releases
    // for someone else goes out at once too.
    const ArticleState state = manager ? kReleased : kInReview;
    if (insertArticle(context, form, creator, state).empty())
        return ErrorReply(3, "The article could not be saved.");
    return releaseReply(state);
}

// The part of a stored article by which the rights are judged. The state is a plain number because
// it may also be 2, which ArticleState does not name.
struct StoredArticle {
    int64_t creator = 0;
    int64_t channel = 0;
    int64_t state = 0;
};

// Articles removed or taken off count as gone here, so neither changeArticle nor
// releaseManagedArticle gets to write to them.
std::optional<StoredArticle> storedArticle(DemoContext& context, const std::string& id) {
    const DbRows rows = context.db.select(
        "SELECT creator_id, channel_id, news_status FROM news_channel_articles WHERE news_id = ? AND "
        "del_status = 0",
        {id});
    if (rows.empty())
        return std::nullopt;
    return StoredArticle{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]),
                         DemoDatabase::toInt(rows[0][2])};
}

// Its author changes an article that is not out yet, the channel's manager any article of the channel. A
// release sends the author's change to review and puts the manager's out.
DemoReply changeArticle(const DemoRequest& request, DemoContext& context, bool release) {
    ArticleForm form;
    if (!ArticleForm::Read(request, &form))
        return ErrorReply(1, "The article is incomplete or too long.");
    const std::optional<StoredArticle> stored = storedArticle(context, request.param("newsid"));
    if (!stored)
        return ErrorReply(4, "The article is gone.");
    // kReleased is the only state that shuts the author out; he can still change a waiting,
    // refused or draft article.
    const bool author = stored->creator == context.userId && stored->state != kReleased;
    const bool manager = ManagedNewsChannel(context) == stored->channel;
    // Two places are checked: the stored article, by its author or channel, and the channel and
    // column named in the form, which may differ from the stored ones.
    if ((!author && !manager) || !mayWriteTo(context, form.channel, form.column))
        return ErrorReply(2, "You may not change this article.");
    if (!release) {
        updateArticleFields(context, form, request.param("newsid"), std::nullopt);
        return OkReply();
    }
    const ArticleState state = manager ? kReleased : kInReview;
    updateArticleFields(context, form, request.param("newsid"), state);
    return releaseReply(state);
}

// The manager's edit of an article of his channel ("mchaid"): a released one, or one waiting for his
// audit, which the edit passes.
DemoReply releaseManagedArticle(const DemoRequest& request, DemoContext& context, ArticleState before) {
    ArticleForm form;
    if (!ArticleForm::Read(request, &form))
        return ErrorReply(1, "The article is incomplete or too long.");
    const int64_t channel = ManagedNewsChannel(context);
    const std::optional<StoredArticle> stored = storedArticle(context, request.param("newsid"));
    if (!stored)
        return ErrorReply(4, "The article is gone.");
    // The form may move the article to another column but not to another channel. A channel of 0
    // is refused first, since 0 means that the user manages none and could equal a "mchaid" of 0.
    // The comparison with before binds each route to one state: an article that has left review
    // meanwhile is refused by the route for waiting ones.
    if (channel == 0 || channel != request.intParam("mchaid") || stored->channel != channel ||
        form.channel != channel || stored->state != before || !mayWriteTo(context, form.channel, form.column))
        return ErrorReply(2, "Only the channel's manager changes this article.");
    // Setting kReleased dates the article anew even when it was out already, so an edited article
    // moves to the top of columnArticles, which sorts by release date.
    updateArticleFields(context, form, request.param("newsid"), kReleased);
    return releaseReply(kReleased);
}

// The session's user's own counts: the articles written (not deleted) and the articles collected.
DemoReply myStatistics(const DemoRequest&, DemoContext& context) {
    auto* data = new vqJson();
    // Counts articles in any state, drafts and refused ones included.
    data->setInt64(
        "create_cnt",
        countOf(context, "SELECT COUNT(*) FROM news_channel_articles WHERE creator_id = ? AND del_status = 0",
                {context.userId}));
    data->setInt64("collect_cnt",
                   countOf(context, "SELECT COUNT(*) FROM news_channel_collections WHERE user_id = ?",
                           {context.userId}));
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// The audit counts of a channel, told only to its manager; anyone else gets role 0 and no counts.
DemoReply auditStatistics(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = ManagedNewsChannel(context);
    // The zero test matters: ManagedNewsChannel gives 0 for none, and a "mchaid" of 0 would
    // otherwise make the user a manager.
    const bool manager = channel != 0 && channel == request.intParam("mchaid");
    auto* data = new vqJson();
    data->setInt("manager_role", manager ? 1 : 0);
    const char* const sql =
        "SELECT COUNT(*) FROM news_channel_articles WHERE channel_id = ? AND news_status = ? AND del_status "
        "= 0";
    // The three counts share one statement and differ in the state bound: 0 waiting, 1 released, 2
    // refused. For anyone but the manager no query runs.
    data->setInt64("pending_approval_cnt", manager ? countOf(context, sql, {channel, 0}) : 0);
    data->setInt64("pass_cnt", manager ? countOf(context, sql, {channel, 1}) : 0);
    data->setInt64("fail_cnt", manager ? countOf(context, sql, {channel, 2}) : 0);
    vqJson body;
    body.setObject("data", data, true);
    return JsonReply(body);
}

// The states of the author's lists by the words the client sends.
std::optional<int> stateOfWord(const std::string& word) {
    // "review" stands for state 0, so callers must test whether the optional holds a value and not
    // the number itself.
    static const std::map<std::string, int> states = {
        {"passed", 1}, {"review", 0}, {"unpassed", 2}, {"outline", 3}};
    const auto found = states.find(word);
    return found == states.end() ? std::nullopt : std::optional<int>(found->second);
}

// Matched by position with the 23 values kArticleSelect yields. An entry added or moved in one
// must be added or moved in the other, or later fields go out under the wrong names. The author's
// name is selected twice, for "creator_uname" and "creator_username".
const std::vector<DemoColumn>& articleColumns() {
    static const std::vector<DemoColumn> columns = {{"news_id"},
                                                    {"channel_id", DemoColumn::Int},
                                                    {"channel_name"},
                                                    {"column_id", DemoColumn::Int},
                                                    {"column_name"},
                                                    {"news_title"},
                                                    {"title_img"},
                                                    {"news_source"},
                                                    {"news_abstract"},
                                                    {"creator_userid", DemoColumn::Int},
                                                    {"release_date"},
                                                    {"read_cnt", DemoColumn::Int},
                                                    {"del_status", DemoColumn::Int},
                                                    {"news_status", DemoColumn::Int},
                                                    {"fail_cause"},
                                                    {"tag_vote", DemoColumn::Int},
                                                    {"tag_good", DemoColumn::Int},
                                                    {"range", DemoColumn::Int},
                                                    {"news_detail"},
                                                    {"creator_uname"},
                                                    {"creator_username"},
                                                    {"collect_pcnt", DemoColumn::Int},
                                                    {"commet_cnt", DemoColumn::Int}};
    return columns;
}

// Ends in a space so that callers can append a JOIN or WHERE. The join with news_channels drops
// articles whose channel does not exist, while the LEFT JOINs keep those without a known column or
// author and give them empty names. The release date goes out in milliseconds: a release 86400
// seconds after the Unix epoch reads "/Date(86400000+0800)/", an article without a date gets an
// empty text.
constexpr const char* kArticleSelect =
    "SELECT a.news_id, a.channel_id, c.name, a.column_id, COALESCE(l.name, ''), a.title, a.title_img, "
    "a.source, "
    "a.abstract, a.creator_id, CASE WHEN a.release_date = '' THEN '' ELSE '/Date(' || "
    "strftime('%s', a.release_date) || '000+0800)/' END, a.read_cnt, a.del_status, a.news_status, "
    "a.fail_cause, "
    "a.vote_on, "
    "a.good_on, a.range, a.detail, COALESCE(u.name, ''), COALESCE(u.name, ''), "
    "(SELECT COUNT(*) FROM news_channel_collections n WHERE n.news_id = a.news_id), "
    "(SELECT COUNT(*) FROM comments m WHERE m.app_id = 1065 AND m.content_id = a.news_id AND m.parent_id = 0) "
    "FROM news_channel_articles a JOIN news_channels c ON c.channel_id = a.channel_id "
    "LEFT JOIN news_channel_columns l ON l.column_id = a.column_id "
    "LEFT JOIN users u ON u.id = a.creator_id ";

// The session's user's own articles in one state, a page at a time; removed released articles stay listed
// until their author takes them off.
DemoReply myArticles(const DemoRequest& request, DemoContext& context) {
    const std::optional<int> state = stateOfWord(request.param("action"));
    const std::optional<DemoPaging> page = DemoPaging::Of(request, {"pidx", "psize", 1, 50});
    if (!state || !page)
        return ErrorReply(1, "The list asked for is unknown.");
    // del_status is 0 for a live article, 1 for a removed one and 2 for one its author took off
    // the list. The "passed" list therefore leaves out only the last kind, the other lists removed
    // articles too. The alias a makes the condition fit both the count and the page query.
    const std::string where = std::string("WHERE a.creator_id = ? AND a.news_status = ? AND ") +
                              (*state == 1 ? "a.del_status < 2 " : "a.del_status = 0 ");
    auto* data = new vqJson();
    data->setInt64("total",
                   countOf(context, ("SELECT COUNT(*) FROM news_channel_articles a " + where).c_str(),
                           {context.userId, *state}));
    vqJson body;
    body.setObject("data", data, true);
    data->appendArrayNode("news_data", nullptr);
    // Sorted by rowid, so by the order of storing, because drafts and waiting articles may have an
    // empty release date.
    AppendRows(data, "news_data",
               context.db.select((kArticleSelect + where + "ORDER BY a.rowid DESC LIMIT ? OFFSET ?").c_str(),
                                 {context.userId, *state, page->size, page->offset()}),
               articleColumns());
    return JsonReply(body);
}

// The readers a user belongs to, as the weights of a column's range: 4 teachers, 2 parents, 1 pupils.
int64_t readerWeight(DemoContext& context) {
    const int64_t type = countOf(context, "SELECT user_type FROM users WHERE id = ?", {context.userId});
    // Types 1 and 2 are singled out; any other value gets the weight 4.
    return type == 1 ? 1 : type == 2 ? 2 : 4;
}

// The seeded pictures name the platform's own address.
DemoReply WithPictures(DemoReply reply, DemoContext& context) {
    // Works on the finished JSON text, so it has to come after JsonReply.
    reply.body = WithBaseUrl(reply.body, context.baseUrl);
    return reply;
}

// A page of the released articles of a column the user may read, newest first.
DemoReply columnArticles(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> page = DemoPaging::Of(request, {"pidx", "psize", 1, 50});
    if (!page)
        return ErrorReply(1, "The page asked for is unknown.");
    const int64_t channel = request.intParam("chaid");
    const int64_t column = request.intParam("colid");
    // The column must be a visible one of type 0 in that channel. Below 7 the range is a sum of
    // reader weights: 6 is teachers and parents, so a pupil gets 6 & 1 = 0 and is refused, while a
    // parent gets 6 & 2 = 2 and may read. From 7 up everybody may read.
    const bool readable =
        countOf(
            context,
            "SELECT COUNT(*) FROM news_channel_columns WHERE channel_id = ? AND column_id = ? AND type = 0 "
            "AND visible = 1 AND (range >= 7 OR (range % 7) & ? != 0)",
            {channel, column, readerWeight(context)}) > 0;
    if (!readable)
        return ErrorReply(2, "You may not read this column.");
    const std::string where =
        "WHERE a.channel_id = ? AND a.column_id = ? AND a.news_status = 1 AND a.del_status < 2 ";
    auto* data = new vqJson();
    // Counted with the same condition as the page but without a LIMIT, so "total" covers all
    // pages.
    data->setInt64("total",
                   countOf(context, ("SELECT COUNT(*) FROM news_channel_articles a " + where).c_str(),
                           {channel, column}));
    vqJson body;
    body.setObject("data", data, true);
    AppendRows(
        data, "news_data",
        context.db.select((kArticleSelect + where + "ORDER BY a.release_date DESC LIMIT ? OFFSET ?").c_str(),
                          {channel, column, page->size, page->offset()}),
        articleColumns());
    return WithPictures(JsonReply(body), context);
}

// A page of the released articles of every channel, for a channel's manager.
DemoReply allArticles(const DemoRequest& request, DemoContext& context) {
    const std::optional<DemoPaging> page = DemoPaging::Of(request, {"pidx", "psize", 1, 50});
    if (!page)
        return ErrorReply(1, "The page asked for is unknown.");
    // Managing any channel is enough; its number plays no part in the list.
    if (ManagedNewsChannel(context) == 0)
        return ErrorReply(2, "Only a channel's manager reads all news.");
    const std::string where = "WHERE a.news_status = 1 AND a.del_status = 0 ";
    auto* data = new vqJson();
    data->setInt64("total",
                   countOf(context, ("SELECT COUNT(*) FROM news_channel_articles a " + where).c_str(), {}));
    vqJson body;
    body.setObject("data", data, true);
    AppendRows(
        data, "news_data",
        context.db.select((kArticleSelect + where + "ORDER BY a.release_date DESC LIMIT ? OFFSET ?").c_str(),
                          {page->size, page->offset()}),
        articleColumns());
    return WithPictures(JsonReply(body), context);
}

// A page of the managed channel's articles in one audit state, of one column when "colid" is given; only
// the channel's manager asks.
DemoReply auditArticles(const DemoRequest& request, DemoContext& context, std::optional<int> state) {
    const std::optional<DemoPaging> page = DemoPaging::Of(request, {"pidx", "psize", 1, 50});
    // State 3 is refused although stateOfWord knows "outline": drafts are not shown to the
    // channel's manager. The optional is tested for a value before it is read.
    if (!state || *state == 3 || !page)
        return ErrorReply(1, "The list asked for is unknown.");
    const int64_t channel = ManagedNewsChannel(context);
    if (channel == 0 || channel != request.intParam("mchaid"))
        return ErrorReply(2, "Only the channel's manager reads its audit lists.");
    std::string where = "WHERE a.channel_id = ? AND a.news_status = ? AND a.del_status = 0 ";
    // The values must stay in the order of the placeholders. With state 2 and a "colid" of 7 they
    // grow to channel, 2, 7, and the page size and the offset follow for the page query.
    DbValues values = {channel, *state};
    if (!request.param("colid").empty()) {
        where += "AND a.column_id = ? ";
        values.push_back(request.intParam("colid"));
    }
    auto* data = new vqJson();
    // Runs before the page size and the offset are appended, since the count has no placeholders
    // for them.
    data->setInt64(
        "total", countOf(context, ("SELECT COUNT(*) FROM news_channel_articles a " + where).c_str(), values));
    vqJson body;
    body.setObject("data", data, true);
    data->appendArrayNode("news_data", nullptr);
    values.push_back(page->size);
    values.push_back(page->offset());
    // Waiting articles may share an empty release date; the rowid settles such ties, so that pages
    // neither repeat nor skip an article while the data stays unchanged.
    AppendRows(
        data, "news_data",
        context.db.select(
            (kArticleSelect + where + "ORDER BY a.release_date DESC, a.rowid DESC LIMIT ? OFFSET ?").c_str(),
            values),
        articleColumns());
    return WithPictures(JsonReply(body), context);
}

// One article for a detail request: released ones for everybody, an article in review for its author and
// the channel's manager, refused ones and drafts for their author.
DemoReply articleDetail(const DemoRequest& request, DemoContext& context, const char* condition,
                        DbValues values, bool liveOnly = true) {
    // The news id goes to the front because its placeholder precedes those of condition. condition
    // becomes part of the SQL text, so it must be fixed text of the routes; anything from the
    // request or the session belongs in values.
    values.insert(values.begin(), request.param("newsid"));
    const std::string where =
        std::string("WHERE a.news_id = ? AND ") + (liveOnly ? "a.del_status = 0 AND " : "") + condition;
    const DbRows rows = context.db.select((kArticleSelect + where).c_str(), values);
    if (rows.empty())
        return ErrorReply(4, "The article is gone or not yours.");
    vqJson body;
    AppendRows(&body, "list", rows, articleColumns());
    // An empty result was answered above, so there is a front element. The row is cloned because
    // the original still hangs in the list of body, while the reply carries it as a single object.
    vqJson* first = body.getArray("list")->front()->getObject();
    vqJson reply;
    reply.setObject("data", first->clone(), true);
    return JsonReply(reply);
}

// The author takes a removed article off the list.
DemoReply takeOffRemoved(const DemoRequest& request, DemoContext& context) {
    // The query proves the owner and the removed state together, so the UPDATE can go by the id
    // alone. With del_status 2 the article drops out of the "passed" list, which takes values
    // below 2.
    const DbRows rows = context.db.select(
        "SELECT 1 FROM news_channel_articles WHERE news_id = ? AND creator_id = ? AND del_status = 1",
        {request.param("newsid"), context.userId});
    if (rows.empty())
        return ErrorReply(2, "Only a removed article of yours can be taken off.");
    context.db.run("UPDATE news_channel_articles SET del_status = 2 WHERE news_id = ?",
                   {request.param("newsid")});
    return OkReply();
}

// The channel's manager removes a released article of the channel; its author still sees it as removed.
DemoReply managerDelete(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = ManagedNewsChannel(context);
    // The article must be a live one of the managed channel, so repeating a removal is refused.
    if (channel == 0 ||
        countOf(context,
                "SELECT COUNT(*) FROM news_channel_articles WHERE news_id = ? AND channel_id = ? "
                "AND del_status = 0",
                {request.param("newsid"), channel}) == 0)
        return ErrorReply(2, "Only the channel's manager removes its articles.");
    // The row stays and is only marked: a released article then still appears in its author's
    // "passed" list, with "del_status" 1.
    context.db.run("UPDATE news_channel_articles SET del_status = 1 WHERE news_id = ?",
                   {request.param("newsid")});
    return OkReply();
}

// Whether the article waits for the audit of the channel the user manages.
bool waitsForMyAudit(const DemoRequest& request, DemoContext& context) {
    // auditArticle and auditDelete ask this before they update by the id alone, so the conditions
    // on channel, state and del_status must all stand here. Once an article is passed, refused or
    // removed the answer is false, and a second verdict is refused.
    const int64_t channel = ManagedNewsChannel(context);
    return channel != 0 &&
           countOf(context,
                   "SELECT COUNT(*) FROM news_channel_articles WHERE news_id = ? AND channel_id = ? "
                   "AND news_status = 0 AND del_status = 0",
                   {request.param("newsid"), channel}) > 0;
}

// The channel's manager passes (2) or refuses (3, with a bounded cause) an article waiting for audit.
DemoReply auditArticle(const DemoRequest& request, DemoContext& context) {
    constexpr size_t kLargestCause = 200;
    const int64_t verdict = request.intParam("stau");
    const std::string cause = request.param("cause");
    // The length of the cause is checked for both verdicts, in bytes, though the cause is stored
    // only with a refusal.
    if ((verdict != 2 && verdict != 3) || cause.size() > kLargestCause)
        return ErrorReply(1, "The verdict is unknown.");
    if (!waitsForMyAudit(request, context))
        return ErrorReply(2, "Only the channel's manager audits its waiting articles.");
    // The verdicts are not the stored states: verdict 2 passes the article as news_status 1,
    // verdict 3 refuses it as news_status 2. Passing also dates the article, which decides its
    // place in columnArticles.
    if (verdict == 2)
        context.db.run(
            "UPDATE news_channel_articles SET news_status = 1, release_date = datetime('now') WHERE "
            "news_id = ?",
            {request.param("newsid")});
    else
        context.db.run("UPDATE news_channel_articles SET news_status = 2, fail_cause = ? WHERE news_id = ?",
                       {cause, request.param("newsid")});
    return OkReply();
}

// The article keeps news_status 0, and the author's "review" list takes only del_status 0, so it
// vanishes from there, unlike a removed article that was released. Besides the article, "chaid"
// must name the managed channel.
DemoReply auditDelete(const DemoRequest& request, DemoContext& context) {
    if (!waitsForMyAudit(request, context) || request.intParam("chaid") != ManagedNewsChannel(context))
        return ErrorReply(2, "Only the channel's manager removes its waiting articles.");
    context.db.run("UPDATE news_channel_articles SET del_status = 1 WHERE news_id = ?",
                   {request.param("newsid")});
    return OkReply();
}

// The one removal of an article that deletes its row; the others set del_status. An article sent
// to review has left state 3 and cannot be deleted this way, even after a refusal.
DemoReply deleteDraft(const DemoRequest& request, DemoContext& context) {
    const DbRows rows = context.db.select(
        "SELECT 1 FROM news_channel_articles WHERE news_id = ? AND creator_id = ? AND news_status = 3",
        {request.param("newsid"), context.userId});
    if (rows.empty())
        return ErrorReply(2, "Only a draft of yours can be deleted.");
    context.db.run("DELETE FROM news_channel_articles WHERE news_id = ?", {request.param("newsid")});
    return OkReply();
}

// The session's user's collection, newest first; deleted articles stay listed with their state.
DemoReply myCollections(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.appendArrayNode("data", nullptr);
    // kArticleSelect is made a std::string first, as two character pointers cannot be joined with
    // +. The order goes by release date, not by the time of collecting.
    AppendRows(
        &body, "data",
        context.db.select((std::string(kArticleSelect) +
                           "JOIN news_channel_collections k ON k.news_id = a.news_id WHERE k.user_id = ? AND "
                           "a.news_status = 1 ORDER BY a.release_date DESC LIMIT 500")
                              .c_str(),
                          {context.userId}),
        articleColumns());
    return JsonReply(body);
}

// Collects ("ctype" 1) a released article or takes one out of the collection (0).
DemoReply updateCollection(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("newsid");
    const int64_t kind = request.intParam("ctype");
    if (kind == 0) {
        // Taking out needs no check of the article: it also works for one removed since, and when
        // nothing was collected no row is deleted and the reply is the same.
        context.db.run("DELETE FROM news_channel_collections WHERE news_id = ? AND user_id = ?",
                       {id, context.userId});
        return OkReply();
    }
    if (kind != 1 || countOf(context,
                             "SELECT COUNT(*) FROM news_channel_articles WHERE news_id = ? AND "
                             "news_status = 1 AND del_status = 0",
                             {id}) == 0)
        return ErrorReply(2, "Only a released article can be collected.");
    // OR IGNORE skips the insert without an error when a unique key already holds the pair.
    context.db.run("INSERT OR IGNORE INTO news_channel_collections (news_id, user_id) VALUES (?, ?)",
                   {id, context.userId});
    return OkReply();
}

}  // namespace

// When several channels name the user as manager, the one with the lowest channel_id is taken and
// the others do not count. Callers must tell 0 from a real channel before they compare the result
// with a number from the request.
int64_t ManagedNewsChannel(DemoContext& context) {
    return DemoDatabase::toInt(context.db.selectOne(
        "SELECT channel_id FROM news_channels WHERE manager_user_id = ? ORDER BY channel_id LIMIT 1",
        {context.userId}, "0"));
}

int64_t OwnNewsChannel(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = request.intParam("chaid");
    // A "chaid" of 0 is answered without a query, as the result would be 0 either way.
    return channel && channel == ManagedNewsChannel(context) ? channel : 0;
}

DemoReply NewsChannelColumnsReply(DemoContext& context, int64_t channel) {
    // Hidden columns and those of any type are included; the client tells them apart by
    // "if_visible" and "column_type". column_id settles the order where sort_order is equal.
    const DbRows rows = context.db.select(
        "SELECT channel_id, column_id, name, type, visible, contribute, range FROM news_channel_columns "
        "WHERE channel_id = ? ORDER BY sort_order, column_id LIMIT 500",
        {channel});
    vqJson body;
    body.setInt("result", 0);
    AppendRows(&body, "data", rows,
               {{"channel_id", DemoColumn::Int},
                {"column_id", DemoColumn::Int},
                {"column_name"},
                {"column_type", DemoColumn::Int},
                {"if_visible", DemoColumn::Int},
                {"if_contribute", DemoColumn::Int},
                {"range", DemoColumn::Int}});
    return JsonReply(body);
}

// The routes ask for no more than a session. Who may read or change what is decided in the
// handlers, so a new handler has to check the rights itself.
void AddNewsChannelRoutes(DemoRouter& router) {
    router.add("POST", "/edunews/getNewsInfList.ashx", DemoAccess::Session, columnArticles);
    router.add("POST", "/edunews/getAllNewsInfList.ashx", DemoAccess::Session, allArticles);
    router.add("POST", "/edunews/getMyCollectList.ashx", DemoAccess::Session, myCollections);
    router.add("POST", "/edunews/udpCollectNewsInf.ashx", DemoAccess::Session, updateCollection);
    router.add("POST", "/edunews/getMyNewsInfList.ashx", DemoAccess::Session, myArticles);
    router.add(
        "POST", "/edunews/getNewsDetailByID.ashx", DemoAccess::Session,
        [](const DemoRequest& r, DemoContext& c) { return articleDetail(r, c, "a.news_status = 1", {}); });
    // A released article's card, also once removed: the lists of comments and collections show its state.
    router.add("POST", "/edunews/getNewsInfoByID.ashx", DemoAccess::Session,
               [](const DemoRequest& r, DemoContext& c) {
                   // The false switches off the built-in test for del_status 0, which would hide
                   // removed articles; the condition still leaves out those their author took off.
                   return articleDetail(r, c, "a.del_status < 2 AND a.news_status = 1", {}, false);
               });
    router.add("POST", "/edunews/getReviewNewsDetailByID.ashx", DemoAccess::Session,
               [](const DemoRequest& r, DemoContext& c) {
                   // The channel's manager also reads the articles refused in its audit.
                   const int64_t channel = ManagedNewsChannel(c);
                   // The values follow the placeholders: the user, then the channel twice, after
                   // the news id that articleDetail puts in front. A waiting article opens for its
                   // author or the manager, a refused one only for the manager; its author reads
                   // it through the outline route below.
                   return articleDetail(r, c,
                                        "((a.news_status = 0 AND (a.creator_id = ? OR a.channel_id = ?)) OR "
                                        "(a.news_status = 2 AND a.channel_id = ?))",
                                        {c.userId, channel, channel});
               });
    router.add("POST", "/edunews/getOutlineNewsDetailByID.ashx", DemoAccess::Session,
               [](const DemoRequest& r, DemoContext& c) {
                   // State 2 stands next to 3 so that an author can also open his refused articles
                   // here.
                   return articleDetail(r, c, "a.news_status IN (2, 3) AND a.creator_id = ?", {c.userId});
               });
    router.add("POST", "/edunews/delNewsInfByCreaterId.ashx", DemoAccess::Session, takeOffRemoved);
    router.add("POST", "/edunews/delDraftByCreaterId.ashx", DemoAccess::Session, deleteDraft);
    router.add("POST", "/edunews/delNewsInfByManagerId.ashx", DemoAccess::Session, managerDelete);
    router.add("POST", "/edunews/auditNewsInf.ashx", DemoAccess::Session, auditArticle);
    router.add("POST", "/edunews/delNewsInfByAuditId.ashx", DemoAccess::Session, auditDelete);
    router.add("POST", "/edunews/getMyNewStatistics.ashx", DemoAccess::Session, myStatistics);
    router.add("POST", "/edunews/getAuditNewsStatistics.ashx", DemoAccess::Session, auditStatistics);
    router.add("POST", "/edunews/getColumnListByUser.ashx", DemoAccess::Session, columnList);
    // The state is fixed at 0, so "action" plays no part and the list holds the waiting articles.
    router.add("POST", "/edunews/getAuditNewsInfoList.ashx", DemoAccess::Session,
               [](const DemoRequest& r, DemoContext& c) { return auditArticles(r, c, 0); });
    router.add("POST", "/edunews/getMyAuditNewsInfList.ashx", DemoAccess::Session,
               [](const DemoRequest& r, DemoContext& c) {
                   return auditArticles(r, c, stateOfWord(r.param("action")));
               });
    router.add("POST", "/edunews/addNewInfo.ashx", DemoAccess::Session, addArticle);
    // Shares changeArticle with the release route below; false saves the text and leaves the state
    // as it is.
    router.add("POST", "/edunews/updateNewsInfo.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return changeArticle(request, context, false);
               });
    router.add("POST", "/edunews/addNewInfoRelease.ashx", DemoAccess::Session, releaseNewArticle);
    router.add("POST", "/edunews/updateNewsInfoRelease.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return changeArticle(request, context, true);
               });
    // The state passed is the one the article must have beforehand: this route edits released
    // articles, the next one passes waiting ones.
    router.add("POST", "/edunews/updateNewsInfoStatus2.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return releaseManagedArticle(request, context, kReleased);
               });
    router.add("POST", "/edunews/updateNewsInfoStatus1.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return releaseManagedArticle(request, context, kInReview);
               });
    router.add("POST", "/edunews/getNewsLogin.ashx", DemoAccess::Session, newsLogin);
    router.add("POST", "/edunews/getUserChannelRelation.ashx", DemoAccess::Session, channelRelation);
    router.add("POST", "/edunews/getRecChannelListByUser.ashx", DemoAccess::Session, recommendedChannels);
}

}  // namespace demo
