// The columns of a news channel as its manager keeps them: listed, added, changed, deleted and put in order.
// Only the channel's manager may, and the home-page column (type 1) is never deleted.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"
#include "tools/demo-server/routes/NewsChannelAccess.h"

#include <string>
#include <vector>

namespace demo {
namespace {

// Bounds both the columns createColumn lets a channel reach and the ids setOrder takes in one
// request.
constexpr int64_t kLargestColumnCount = 44;
constexpr size_t kLargestNameBytes = 24;  // six characters of up to four bytes
constexpr size_t kLargestOrderText = 2048;
constexpr int64_t kAllReaders = 7;

// Counts the UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The two
// bytes C3 A9 count as one character: C3 is counted and A9 is not. The text is not checked for
// being well formed.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The form of a column: its name of 2 to 6 characters, the two switches and some readers.
struct ColumnForm {
    std::string name;
    int64_t visible = 0;
    int64_t contribute = 0;
    int64_t range = 0;

    // A name kept as it stands may be longer than a new one.
    static bool Read(const DemoRequest& request, const std::string& keptName, ColumnForm* out) {
        // The form is filled before anything is checked, so a caller may use it only when Read
        // returns true.
        out->name = request.param("coln");
        out->visible = request.intParam("colv");
        out->contribute = request.intParam("colc");
        out->range = request.intParam("range");
        const size_t characters = CharacterCount(out->name);
        // A new column passes an empty kept name, so its name must meet the length rule. On an
        // update, a stored name of nine characters may come back unchanged while a switch is
        // altered, but a different name of nine characters is refused.
        const bool kept = !keptName.empty() && out->name == keptName;
        // The byte limit is not implied by the character count: two letters followed by thirty
        // continuation bytes count as two characters but take 32 bytes. A well-formed name of six
        // characters fits in 24 bytes at most.
        return (kept || (characters >= 2 && characters <= 6 && out->name.size() <= kLargestNameBytes)) &&
               (out->visible == 0 || out->visible == 1) && (out->contribute == 0 || out->contribute == 1) &&
               out->range >= 1 && out->range <= kAllReaders;
    }
};

// The count comes back as text, hence the comparison with "0". The same "0" is the fallback, so a
// query without a result reads as "not a column of this channel".
bool ColumnOfChannel(DemoContext& context, int64_t column, int64_t channel) {
    return context.db.selectOne(
               "SELECT COUNT(*) FROM news_channel_columns WHERE column_id = ? AND channel_id = ?",
               {column, channel}, "0") != "0";
}

DemoReply NotYours() {
    return ErrorReply(1, "You do not manage this channel.");
}

DemoReply columns(const DemoRequest& request, DemoContext& context) {
    // A channel of 0 means the user may not act on it; the other handlers here test for it in the
    // same way before they touch any column.
    const int64_t channel = OwnNewsChannel(request, context);
    return channel ? NewsChannelColumnsReply(context, channel) : NotYours();
}

DemoReply createColumn(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    if (!channel)
        return NotYours();
    ColumnForm form;
    if (!ColumnForm::Read(request, std::string(), &form))
        return ErrorReply(1, "The column is not accepted.");
    // The count serves twice, as the limit check and as the new column's sort_order. With three
    // columns at positions 0 to 2 the new one gets 3, behind them. A channel of 43 columns may
    // still grow, one of 44 may not.
    const int64_t count = DemoDatabase::toInt(context.db.selectOne(
        "SELECT COUNT(*) FROM news_channel_columns WHERE channel_id = ?", {channel}, "0"));
    if (count >= kLargestColumnCount)
        return ErrorReply(1, "The channel has as many columns as it may.");
    // The type is fixed at 0, so a column added here is never the home-page column that
    // deleteColumn protects.
    return context.db.run(
               "INSERT INTO news_channel_columns (channel_id, name, type, visible, contribute, range, "
               "sort_order) VALUES (?, ?, 0, ?, ?, ?, ?)",
               {channel, form.name, form.visible, form.contribute, form.range, count})
               ? OkReply()
               : ErrorReply(1, "The column could not be saved.");
}

DemoReply updateColumn(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    const int64_t column = request.intParam("colid");
    // A column of another channel gets the same answer as a user without a channel. The later
    // statements name only column_id, so this check is what keeps them inside the manager's
    // channel.
    if (!channel || !ColumnOfChannel(context, column, channel))
        return NotYours();
    ColumnForm form;
    // The stored name must be fetched before the form is read, because Read compares the new name
    // with it.
    const std::string kept =
        context.db.selectOne("SELECT name FROM news_channel_columns WHERE column_id = ?", {column}, "");
    if (!ColumnForm::Read(request, kept, &form))
        return ErrorReply(1, "The column is not accepted.");
    // Type and sort_order are left alone: changing a column neither moves it nor makes it the home
    // page.
    return context.db.run(
               "UPDATE news_channel_columns SET name = ?, visible = ?, contribute = ?, range = ? "
               "WHERE column_id = ?",
               {form.name, form.visible, form.contribute, form.range, column})
               ? OkReply()
               : ErrorReply(1, "The column could not be saved.");
}

DemoReply deleteColumn(const DemoRequest& request, DemoContext& context) {
    const int64_t column = request.intParam("colid");
    // Only the column id is read from the request here; the channel is the one the user manages.
    const int64_t channel = ManagedNewsChannel(context);
    if (!channel || !ColumnOfChannel(context, column, channel))
        return NotYours();
    // The type is looked up before the delete and compared as text, as selectOne returns it.
    if (context.db.selectOne("SELECT type FROM news_channel_columns WHERE column_id = ?", {column}, "0") ==
        "1")
        return ErrorReply(1, "The home-page column stays.");
    return context.db.run("DELETE FROM news_channel_columns WHERE column_id = ?", {column})
               ? OkReply()
               : ErrorReply(1, "The column could not be deleted.");
}

// "colid" lists the channel's columns in their new order, a JSON array of ids.
DemoReply setOrder(const DemoRequest& request, DemoContext& context) {
    const int64_t channel = OwnNewsChannel(request, context);
    if (!channel)
        return NotYours();
    const std::string text = request.param("colid");
    vqJson holder;
    std::vector<int> order;
    // The bare array is wrapped in an object to be parsed: [3,1,2] becomes {"ids":[3,1,2]}. The
    // size test comes first so that oversized text never reaches the parser. The number of ids
    // read must equal the array's size, so one entry that is not read as an int refuses the whole
    // order.
    if (text.size() > kLargestOrderText || !holder.parse(("{\"ids\":" + text + "}").c_str()) ||
        !holder.getArray("ids") ||
        holder.getIntVector("ids", &order) != static_cast<int>(holder.getArray("ids")->size()) ||
        order.size() > static_cast<size_t>(kLargestColumnCount))
        return ErrorReply(1, "The order is not accepted.");
    // Every id is checked before the first write, so one foreign column leaves the order as it
    // was. An empty array passes and changes nothing.
    for (int column : order)
        if (!ColumnOfChannel(context, column, channel))
            return ErrorReply(1, "The order names a column of another channel.");
    const bool stored = context.db.transaction([&] {
        // Positions count from 0: [9,4] puts column 9 at 0 and column 4 at 1. An id named twice
        // ends at its later position, and a column left out keeps its old sort_order. The first
        // failed update ends the loop and makes the transaction's work return false.
        for (size_t position = 0; position < order.size(); ++position)
            if (!context.db.run("UPDATE news_channel_columns SET sort_order = ? WHERE column_id = ?",
                                {static_cast<int64_t>(position), static_cast<int64_t>(order[position])}))
                return false;
        return true;
    });
    return stored ? OkReply() : ErrorReply(1, "The order could not be saved.");
}

}  // namespace

void AddNewsColumnRoutes(DemoRouter& router) {
    router.add("POST", "/edunews/getColumnByChannel.ashx", DemoAccess::Session, columns);
    router.add("POST", "/edunews/createColumnForChannel.ashx", DemoAccess::Session, createColumn);
    router.add("POST", "/edunews/updColumnForChannel.ashx", DemoAccess::Session, updateColumn);
    router.add("POST", "/edunews/delColumnById.ashx", DemoAccess::Session, deleteColumn);
    router.add("POST", "/edunews/setColumnOrderForChannel.ashx", DemoAccess::Session, setOrder);
}

}  // namespace demo
