// The signed-in user's delivery addresses: list, default, add, change, remove. Each route works only on
// the asking user's own addresses.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <memory>
#include <optional>
#include <string>

namespace demo {
namespace {

// Keeps an address book per user in bm_addresses, with request bodies read into a SentAddress and
// rows written out through Address. Adding and changing share the checks in Read and then call
// MakeDefault when the address is to be the default. The statements filter on or store the
// session's user id, which is how one user's ids stay useless to another. Handlers that take an id
// first confirm that the row belongs to the user, then write.
constexpr int64_t kMaxAddresses = 20;
// Compared with std::string::size, so it limits bytes: a text in a multi-byte encoding reaches it
// with fewer than 200 characters.
constexpr size_t kMaxTextBytes = 200;
// Address reads these columns by position, from row[0] for id to row[11] for detail. A column
// added or moved here must be changed there too.
constexpr const char* kColumns = "id, user_id, uptime, isdefault, username, mobile, phone, postalcode, province, "
                                 "city, county, detail";

// Returns a new object that the caller must hand on or free; it needs a row selected with
// kColumns.
vqJson* Address(const DbRow& row) {
    auto* address = new vqJson();
    address->setStdString("addressid", row[0]);
    address->setInt64("userid", DemoDatabase::toInt(row[1]));
    address->setInt64("uptime", DemoDatabase::toInt(row[2]));
    address->setBool("isdefault", row[3] == "1");
    address->setStdString("username", row[4]);
    address->setStdString("mobile", row[5]);
    address->setStdString("phone", row[6]);
    address->setStdString("postalcode", row[7]);
    address->setInt64("province", DemoDatabase::toInt(row[8]));
    address->setInt64("city", DemoDatabase::toInt(row[9]));
    address->setInt64("county", DemoDatabase::toInt(row[10]));
    address->setStdString("detail", row[11]);
    return address;
}

// The slots of texts and areas follow kTextKeys and kAreaKeys, so texts[3] is the postal code and
// areas[0] the province.
struct SentAddress {
    std::string id;
    bool isdefault = false;
    std::string texts[5];
    int64_t areas[3] = {0, 0, 0};
};
constexpr const char* kTextKeys[] = {"username", "mobile", "phone", "postalcode", "detail"};
constexpr const char* kAreaKeys[] = {"province", "city", "county"};

// Returns nothing for a body that does not parse, a text that is too long or a missing required
// field. The postal code, city and county may be absent, and one of the two phone numbers is
// enough. The id is taken as sent, since only update needs it and checks it there.
std::optional<SentAddress> Read(const DemoRequest& request) {
    vqJson body;
    if (!body.parse(request.body.c_str()))
        return std::nullopt;
    SentAddress sent;
    sent.id = body.getString("addressid", "");
    sent.isdefault = body.getBool("isdefault", false);
    for (size_t i = 0; i < 5; ++i) {
        sent.texts[i] = body.getString(kTextKeys[i], "");
        if (sent.texts[i].size() > kMaxTextBytes)
            return std::nullopt;
    }
    for (size_t i = 0; i < 3; ++i)
        sent.areas[i] = body.getInt64(kAreaKeys[i], 0);
    // A name, a number to call and a street, in a province.
    if (sent.texts[0].empty() || (sent.texts[1].empty() && sent.texts[2].empty()) || sent.texts[4].empty() ||
        sent.areas[0] <= 0)
        return std::nullopt;
    return sent;
}

// One statement sets the flag on the given row and clears it on the user's others, so there is no
// moment with two defaults. The id must already be known as the user's own: a foreign one would
// match no row and clear every flag. It also renews uptime on all of the user's addresses.
void MakeDefault(DemoContext& context, int64_t id) {
    context.db.run("UPDATE bm_addresses SET isdefault = (id = ?), uptime = strftime('%s','now') WHERE user_id = ?",
                   {id, context.userId});
}

DemoReply all(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.appendArrayNode("data", nullptr);
    const std::string sql = std::string("SELECT ") + kColumns + " FROM bm_addresses WHERE user_id = ? ORDER BY id";
    for (const DbRow& row : context.db.select(sql.c_str(), {context.userId}))
        body.appendObjectToArray("data", Address(row), true);
    return JsonReply(body);
}

// Without a default address the reply is still a success, but has no "data" key.
DemoReply byDefault(const DemoRequest&, DemoContext& context) {
    vqJson body;
    const std::string sql =
        std::string("SELECT ") + kColumns + " FROM bm_addresses WHERE user_id = ? AND isdefault = 1 LIMIT 1";
    DbRows rows = context.db.select(sql.c_str(), {context.userId});
    if (!rows.empty()) {
        // moveNodesFrom takes the fields out of the temporary object, and the unique_ptr then
        // frees the object itself.
        std::unique_ptr<vqJson> address(Address(rows[0]));
        body.getObject("data", true)->moveNodesFrom(nullptr, address.get());
    }
    return JsonReply(body);
}

DemoReply add(const DemoRequest& request, DemoContext& context) {
    const std::optional<SentAddress> sent = Read(request);
    if (!sent)
        return ErrorReply(kResultBadRequest, "An address needs a name, a number, a street and a region.");
    // Counted before the insert, so it serves twice: 20 held addresses refuse another, and 0 means
    // that the new one is the first.
    const int64_t held = DemoDatabase::toInt(
        context.db.selectOne("SELECT COUNT(*) FROM bm_addresses WHERE user_id = ?", {context.userId}));
    if (held >= kMaxAddresses)
        return ErrorReply(kResultNotAllowed, "Your address book is full.");
    context.db.run("INSERT INTO bm_addresses (user_id, username, mobile, phone, postalcode, detail, province, city, "
                   "county) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {context.userId, sent->texts[0], sent->texts[1], sent->texts[2], sent->texts[3], sent->texts[4],
                    sent->areas[0], sent->areas[1], sent->areas[2]});
    // Finds the row just inserted as the user's highest id, which relies on ids growing with each
    // insert.
    const int64_t id = DemoDatabase::toInt(context.db.selectOne(
        "SELECT MAX(id) FROM bm_addresses WHERE user_id = ?", {context.userId}));
    // A first address becomes the default even if the request did not ask for it.
    if (sent->isdefault || held == 0)
        MakeDefault(context, id);
    return OkReply();
}

DemoReply update(const DemoRequest& request, DemoContext& context) {
    const std::optional<SentAddress> sent = Read(request);
    // A refused body leaves the id empty as well, so the one test below covers both failures.
    const std::optional<int64_t> id = sent ? BoundedNumber(sent->id, 1, INT64_MAX) : std::nullopt;
    if (!id)
        return ErrorReply(kResultBadRequest, "An address needs a name, a number, a street and a region.");
    // Checked first so that an unknown or foreign id gets an answer of its own; the UPDATE alone
    // would change nothing and still end in OkReply.
    if (context.db.selectOne("SELECT COUNT(*) FROM bm_addresses WHERE id = ? AND user_id = ?",
                             {*id, context.userId}) != "1")
        return ErrorReply(kResultNotFound, "This address is not in your address book.");
    context.db.run("UPDATE bm_addresses SET username = ?, mobile = ?, phone = ?, postalcode = ?, detail = ?, "
                   "province = ?, city = ?, county = ? WHERE id = ? AND user_id = ?",
                   {sent->texts[0], sent->texts[1], sent->texts[2], sent->texts[3], sent->texts[4], sent->areas[0],
                    sent->areas[1], sent->areas[2], *id, context.userId});
    // Sending false does not clear the flag: an address that is the default stays so until another
    // one is chosen.
    if (sent->isdefault)
        MakeDefault(context, *id);
    return OkReply();
}

DemoReply remove(const DemoRequest& request, DemoContext& context) {
    const std::optional<int64_t> id = BoundedNumber(request.param("addressId"), 1, INT64_MAX);
    // A malformed, unknown or foreign id gets the same answer, so the reply does not tell whether
    // someone else's address exists.
    if (!id || context.db.selectOne("SELECT COUNT(*) FROM bm_addresses WHERE id = ? AND user_id = ?",
                                    {*id, context.userId}) != "1")
        return ErrorReply(kResultNotFound, "This address is not in your address book.");
    context.db.run("DELETE FROM bm_addresses WHERE id = ? AND user_id = ?", {*id, context.userId});
    return OkReply();
}

}  // namespace

// The handlers trust context.userId as the owner, so these routes must stay behind
// DemoAccess::Session. Their short names, such as add and remove, are local to this file through
// the unnamed namespace.
void AddBookMallAddressRoutes(DemoRouter& router) {
    router.add("GET", "/bookmall/GetAllUserAddress", DemoAccess::Session, all);
    router.add("GET", "/bookmall/GetDefaultUserAddress", DemoAccess::Session, byDefault);
    router.add("POST", "/bookmall/AddUserAddress", DemoAccess::Session, add);
    router.add("POST", "/bookmall/UpdateUserAddress", DemoAccess::Session, update);
    router.add("GET", "/bookmall/RemoveUserAddress", DemoAccess::Session, remove);
}

}  // namespace demo
