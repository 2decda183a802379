// The little reporters of a news channel: users its manager lets write the channel's articles, to every
// column or to the ones named. Only the channel's manager lists, adds, changes and removes them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/NewsChannelAccess.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr size_t kLargestLogin = 64;
constexpr size_t kLargestColumnText = 2048;
// The list query in reporters ends at the same 1000 rows, so raising this limit alone would leave
// reporters unlisted.
constexpr int64_t kLargestReporterCount = 1000;
// The column routes hold a channel to 44 columns as well, so a list can name each of them once.
constexpr size_t kLargestColumnCount = 44;

// The unnamed namespace keeps this apart from the function of the same name in the column routes.
DemoReply NotYours() {
    return ErrorReply(1, "You do not manage this channel.");
}

// addReporter uses this to refuse a second entry for a user; updateReporter and deleteReporter use
// it to require that there is one.
bool IsReporter(DemoContext& context, int64_t channel, int64_t user) {
    return context.db.selectOne(
               "SELECT COUNT(*) FROM news_channel_reporters WHERE channel_id = ? AND user_id = ?",
               {channel, user}, "0") != "0";
}

// No reporter leaves the list without "data", as the news service answers.
DemoReply reporters(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    if (!channel)
        return NotYours();
    // The inner join drops a reporter whose user row no longer exists. Ordering by rowid keeps the
    // list in a steady order.
    const DbRows rows = context.db.select(
        "SELECT r.user_id, u.name, u.gender, u.login_name, r.channel_id, r.column_ids FROM "
        "news_channel_reporters "
        "r JOIN users u ON u.id = r.user_id WHERE r.channel_id = ? ORDER BY r.rowid LIMIT 1000",
        {channel});
    vqJson body;
    body.setInt("result", 0);
    // The names below pair with the selected columns by position, so u.name goes out as "uname". A
    // change to the SELECT list needs the same change here.
    if (!rows.empty())
        AppendRows(&body, "data", rows,
                   {{"user_id", DemoColumn::Int},
                    {"uname"},
                    {"gender", DemoColumn::Int},
                    {"login_name"},
                    {"channel_id", DemoColumn::Int},
                    {"column_ids"}});
    return JsonReply(body);
}

DemoReply addReporter(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    if (!channel)
        return NotYours();
    // Each refusal from here on has its own result code, 1 to 5, so a client can tell an unknown
    // login (2) from a user already added (3) or a full channel (4).
    const std::string login = request.param("ulogin");
    if (login.empty() || login.size() > kLargestLogin)
        return ErrorReply(1, "Please give a login name.");
    // The login becomes a user id first, since the reporter table holds ids. The fallback "0"
    // stands for no such user.
    const int64_t user =
        DemoDatabase::toInt(context.db.selectOne("SELECT id FROM users WHERE login_name = ?", {login}, "0"));
    if (!user)
        return ErrorReply(2, "No user has this login name.");
    // Asked before the count, so a present reporter of a full channel is answered with 3 and not
    // 4.
    if (IsReporter(context, channel, user))
        return ErrorReply(3, "This user is a little reporter of the channel already.");
    const int64_t count = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM news_channel_reporters WHERE channel_id = ?", {channel}, "0"));
    if (count >= kLargestReporterCount)
        return ErrorReply(4, "The channel has as many little reporters as it may.");
    // No column_ids are given here, so the table's default applies until updateReporter sets them.
    return context.db.run("INSERT INTO news_channel_reporters (channel_id, user_id) VALUES (?, ?)",
                          {channel, user})
               ? OkReply()
               : ErrorReply(5, "The little reporter could not be added.");
}

// "colids" is a JSON array of the channel's columns; an empty one gives the reporter every column.
bool ReadColumns(const DemoRequest& request, DemoContext& context, int64_t channel, std::string* stored) {
    // Every column has to be asked for as []. An empty text would make {"ids":}, which holds no
    // array and is refused.
    const std::string text = request.param("colids");
    vqJson holder;
    std::vector<int> ids;
    // The size is tested before parsing, and the number of ids read must match the array's size,
    // so an entry that is not read as an int refuses the list instead of being dropped from it.
    if (text.size() > kLargestColumnText || !holder.parse(("{\"ids\":" + text + "}").c_str()) ||
        !holder.getArray("ids") ||
        holder.getIntVector("ids", &ids) != static_cast<int>(holder.getArray("ids")->size()) ||
        ids.size() > kLargestColumnCount)
        return false;
    // One id outside this channel refuses the whole list. An id named twice passes and stays
    // twice.
    for (int column : ids)
        if (context.db.selectOne(
                "SELECT COUNT(*) FROM news_channel_columns WHERE column_id = ? AND channel_id = ?",
                {static_cast<int64_t>(column), channel}, "0") == "0")
            return false;
    // The text to store is written anew from the parsed ids, so the client's own spacing never
    // reaches the table.
    vqJson written;
    written.addIntVector("", &ids);
    // With no ids the comma expression clears the text and returns true, as an empty column_ids
    // stands for every column. Otherwise the outcome of toString decides, and a failure there is
    // answered as columns not accepted.
    return ids.empty() ? (stored->clear(), true) : written.toString(stored);
}

DemoReply updateReporter(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    const int64_t user = request.intParam("uid");
    // A user who is not a reporter of the channel gets the same answer as a caller who does not
    // manage it. The reporter is looked up only once the channel is known.
    if (!channel || !IsReporter(context, channel, user))
        return NotYours();
    std::string columns;
    // An empty result is valid here and is saved as empty text, which lifts an earlier restriction
    // to named columns.
    if (!ReadColumns(request, context, channel, &columns))
        return ErrorReply(1, "The columns are not accepted.");
    return context.db.run(
               "UPDATE news_channel_reporters SET column_ids = ? WHERE channel_id = ? AND user_id = ?",
               {columns, channel, user})
               ? OkReply()
               : ErrorReply(2, "The columns could not be saved.");
}

DemoReply deleteReporter(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    const int64_t user = request.intParam("uid");
    if (!channel || !IsReporter(context, channel, user))
        return NotYours();
    // Both ids are needed: the same user may report for other channels, and those entries stay.
    return context.db.run("DELETE FROM news_channel_reporters WHERE channel_id = ? AND user_id = ?",
                          {channel, user})
               ? OkReply()
               : ErrorReply(2, "The little reporter could not be removed.");
}

}  // namespace

void AddNewsReporterRoutes(DemoRouter& router) {
    router.add("POST", "/edunews/getLittleReporterList.ashx", DemoAccess::Session, reporters);
    router.add("POST", "/edunews/addLittleReporter.ashx", DemoAccess::Session, addReporter);
    router.add("POST", "/edunews/updateLittleReporter.ashx", DemoAccess::Session, updateReporter);
    router.add("POST", "/edunews/delLittleReporter.ashx", DemoAccess::Session, deleteReporter);
}

}  // namespace demo
