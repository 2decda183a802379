// The official-document service: the institution a user acts for (a bureau the user belongs to, else the
// school the user administers), its received and sent documents, signing, the readers a received document
// was passed on to, composing a document for institutions, passing one on to the institution's own users,
// more receivers of a document already out, the institution lists a bureau addresses, and the institutions'
// document administrators. Every route acts only for the caller's own institution.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoCustomGroups.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo {
namespace {

// Answers document requests by tying the session's user to an institution, checking that
// institution's or user's rights with SQL lookups, and then reading or writing rows. A document is
// one row in official_docs; its institutions hang off it in official_doc_receivers and its single
// users in official_doc_readers, and a signer of 0 in either means not signed yet. InstitutionOf
// and MaySee guard the document routes, while MayAdminister and MembersOf guard the administrator
// routes. Nothing is kept in memory between requests, so the tables are the only shared state. The
// numeric kinds below also stand as literals in several SQL texts and must change together with
// them.
constexpr int kBureau = 1;
constexpr int kSchool = 2;
constexpr int kGroup = 3;
// Kind for a single person in "dest_insts" and the read list. It lies outside the range
// ReadReceivers accepts, so a new document can't name a user as a receiver; users come in through
// official_doc_readers. The UNION query in readList writes the same 4 as a literal.
constexpr int kUser = 4;
// Largest signed 32-bit value, used as the upper bound for ids that arrive as request parameters.
// The ids are still carried as int64_t, the type the database calls take.
constexpr int64_t kMaxId = 2147483647;
constexpr size_t kMaxTitleBytes = 512;
// 262144 bytes. It bounds the content text itself and also the whole body of the smaller JSON
// requests; createDocument allows its body twice as much.
constexpr size_t kMaxContentBytes = 256 * 1024;
// Bounds the receivers or readers named in one request, and also serves as the row LIMIT of the
// bureau and school lists, which are cut off there without a sign in the reply.
constexpr size_t kMaxReceivers = 5000;
// A document passed on to readers is listed for them with this relation.
constexpr int kReaderRelation = 2;

// An institution is known by id and kind together. InstitutionOf yields only bureaus and schools,
// while ReadReceivers also fills in groups, so code that handles the caller's own institution
// needs no group case.
struct Institution {
    int64_t id = 0;
    int type = 0;
};

// The bureau the user belongs to, else the school the user administers.
std::optional<Institution> InstitutionOf(DemoDatabase& db, int64_t userId) {
    // The bureau is looked up first, so a user who is both bureau staff and a school administrator
    // acts for the bureau. For someone in several bureaus the lowest id wins, which keeps the
    // answer the same from one request to the next. The join leaves out memberships whose area has
    // no institution row of type 1.
    DbRows bureau = db.select(
        "SELECT i.id FROM bureau_members b JOIN doc_institutions i ON i.id = b.area_id AND i.type = 1 "
        "WHERE b.user_id = ? ORDER BY i.id LIMIT 1",
        {userId});
    if (!bureau.empty())
        return Institution{DemoDatabase::toInt(bureau[0][0]), kBureau};
    // A school counts only through its school_admin flag, so an ordinary teacher ends up with no
    // institution and can still reach documents as a reader.
    DbRows school = db.select(
        "SELECT i.id FROM users u JOIN doc_institutions i ON i.id = u.school_id AND i.type = 2 "
        "WHERE u.id = ? AND u.school_admin = 1",
        {userId});
    if (!school.empty())
        return Institution{DemoDatabase::toInt(school[0][0]), kSchool};
    // Callers must test for this before using the result. Some refuse the request, while
    // receivedList and signDocument go on with the reader part alone.
    return std::nullopt;
}

DemoReply NoInstitution() {
    return ErrorReply(kResultNotAllowed, "Your account acts for no institution.");
}

// The document's fields as the lists send them, under "doc_info".
vqJson* DocInfo(DemoDatabase& db, const DbRow& doc) {
    // The row must start with the columns of kDocColumns in that order, since they are read by
    // position: 0 to 2 are id, title and content, 3 and 4 the source, 5 the referred document, 6
    // the time. The object is newly allocated, and the lists hand it on with setObject.
    auto* info = new vqJson();
    const int64_t docId = DemoDatabase::toInt(doc[0]);
    info->setInt64("doc_id", docId);
    info->setStdString("title", doc[1]);
    info->setStdString("content", doc[2]);
    info->setChildInt64("src_inst", "id", DemoDatabase::toInt(doc[3]));
    info->setChildInt64("src_inst", "type", DemoDatabase::toInt(doc[4]));
    info->setInt64("ref_doc_id", DemoDatabase::toInt(doc[5]));
    info->setInt64("create_time", DemoDatabase::toInt(doc[6]));
    // Set before the loops so that a document without receivers still carries an empty array
    // instead of lacking the key.
    info->setEmptyArray("dest_insts");
    for (const DbRow& row : db.select("SELECT inst_id, inst_type, signer FROM official_doc_receivers WHERE doc_id = ? "
                                      "ORDER BY inst_type, inst_id",
                                      {docId})) {
        auto* receiver = new vqJson();
        receiver->setInt64("id", DemoDatabase::toInt(row[0]));
        receiver->setInt64("type", DemoDatabase::toInt(row[1]));
        // The signer column holds the id of the user who signed, but the lists tell only whether
        // someone did: 0 stays 0 and a signer of 57 becomes 1. readList is the route that gives
        // out the id itself.
        receiver->setInt64("signer", DemoDatabase::toInt(row[2]) > 0 ? 1 : 0);
        info->appendObjectToArray("dest_insts", receiver, true);
    }
    // Readers join the same "dest_insts" array after the institutions. Their kind is what tells
    // them apart, because a user id and an institution id may be the same number.
    for (const DbRow& row :
         db.select("SELECT user_id, signer FROM official_doc_readers WHERE doc_id = ? ORDER BY user_id", {docId})) {
        auto* reader = new vqJson();
        reader->setInt64("id", DemoDatabase::toInt(row[0]));
        reader->setInt("type", kUser);
        reader->setInt64("signer", DemoDatabase::toInt(row[1]) > 0 ? 1 : 0);
        info->appendObjectToArray("dest_insts", reader, true);
    }
    return info;
}

// Seven columns, so a column that a query adds after them is row[7]. Adding or moving one here
// shifts the positions used in DocInfo and in receivedList.
constexpr const char* kDocColumns =
    "d.id, d.title, d.content, d.src_id, d.src_type, d.ref_doc_id, d.create_time";

DemoReply institutionOfUser(const DemoRequest& request, DemoContext& context) {
    // Compared as text with the session's user id, so the parameter can only confirm the caller
    // and not choose another user. A missing user_id is refused as well.
    if (request.param("user_id") != std::to_string(context.userId))
        return ErrorReply(kResultNotAllowed, "You may ask only for your own institution.");
    vqJson body;
    // Without an institution the reply has no "data" at all but is not an error, which lets a
    // client tell "none" from a refused request.
    if (std::optional<Institution> own = InstitutionOf(context.db, context.userId)) {
        body.setChildInt64("data", "type", own->type);
        body.setChildInt64("data", "id", own->id);
    }
    return JsonReply(body);
}

// The documents sent to the own institution, and those passed on to the user.
DemoReply receivedList(const DemoRequest&, DemoContext& context) {
    // The two halves are independent. A document sent to the institution and also passed on to
    // this user appears twice, once with rel_type 0 and once with kReaderRelation, each with its
    // own signer in "doc_check". Each half is sorted newest first, but the array as a whole is
    // not.
    vqJson body;
    body.setEmptyArray("data");
    if (std::optional<Institution> own = InstitutionOf(context.db, context.userId)) {
        const std::string sql = std::string("SELECT ") + kDocColumns +
                                ", r.signer FROM official_docs d JOIN official_doc_receivers r ON r.doc_id = d.id "
                                "WHERE r.inst_id = ? ORDER BY d.create_time DESC";
        for (const DbRow& row : context.db.select(sql.c_str(), {own->id})) {
            auto* element = new vqJson();
            element->setInt("rel_type", 0);
            element->setObject("doc_info", DocInfo(context.db, row), true);
            // Index 7 is r.signer, the one column after the seven of kDocColumns. It is the
            // institution's signer here and the reader's own mark in the second loop.
            element->setChildInt64("doc_check", "check_user", DemoDatabase::toInt(row[7]));
            body.appendObjectToArray("data", element, true);
        }
    }
    const std::string readerSql = std::string("SELECT ") + kDocColumns +
                                  ", r.signer FROM official_docs d JOIN official_doc_readers r ON r.doc_id = d.id "
                                  "WHERE r.user_id = ? ORDER BY d.create_time DESC";
    for (const DbRow& row : context.db.select(readerSql.c_str(), {context.userId})) {
        auto* element = new vqJson();
        element->setInt("rel_type", kReaderRelation);
        element->setObject("doc_info", DocInfo(context.db, row), true);
        element->setChildInt64("doc_check", "check_user", DemoDatabase::toInt(row[7]));
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// Unlike receivedList, this refuses a user without an institution, since a reader has nothing sent
// to show. Elements carry no "doc_check", because the signatures belong to the receivers and are
// found in "dest_insts".
DemoReply sentList(const DemoRequest&, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    if (!own)
        return NoInstitution();
    vqJson body;
    body.setEmptyArray("data");
    const std::string sql =
        std::string("SELECT ") + kDocColumns + " FROM official_docs d WHERE d.src_id = ? ORDER BY d.create_time DESC";
    for (const DbRow& row : context.db.select(sql.c_str(), {own->id})) {
        auto* element = new vqJson();
        element->setInt("rel_type", 0);
        element->setObject("doc_info", DocInfo(context.db, row), true);
        body.appendObjectToArray("data", element, true);
    }
    return JsonReply(body);
}

// Signs for the own institution, or marks the document read for a reader it was passed on to.
DemoReply signDocument(const DemoRequest& request, DemoContext& context) {
    // An id that is not a number from 1 to kMaxId gives an empty result, which has to be ruled out
    // before docId is dereferenced in the queries.
    const auto docId = BoundedNumber(request.param("doc_id"), 1, kMaxId);
    if (!docId)
        return ErrorReply(kResultBadRequest, "The document is named by its id.");
    bool done = false;
    if (std::optional<Institution> own = InstitutionOf(context.db, context.userId)) {
        // Being a receiver is checked apart from the update, because the update changes no row
        // once someone has signed, and that must still count as success. The first signature
        // stays: if user 7 signs and colleague 9 follows, signer remains 7 and both get an OK
        // reply.
        done = context.db.selectOne("SELECT 1 FROM official_doc_receivers WHERE doc_id = ? AND inst_id = ?",
                                    {*docId, own->id}) == "1";
        if (done)
            context.db.run("UPDATE official_doc_receivers SET signer = ? WHERE doc_id = ? AND inst_id = ? AND "
                           "signer = 0",
                           {context.userId, *docId, own->id});
    }
    // Runs whether or not the institution part matched, so a user who is both signer and reader
    // settles both with one call. The mark is the reader's own id, so repeating the call writes
    // the same value again.
    if (context.db.selectOne("SELECT 1 FROM official_doc_readers WHERE doc_id = ? AND user_id = ?",
                             {*docId, context.userId}) == "1") {
        done = true;
        context.db.run("UPDATE official_doc_readers SET signer = ? WHERE doc_id = ? AND user_id = ?",
                       {context.userId, *docId, context.userId});
    }
    return done ? OkReply() : ErrorReply(kResultNotFound, "This document was not sent to you.");
}

// Whether the user's institution sent or received the document.
bool MaySee(DemoDatabase& db, int64_t docId, const Institution& own) {
    // Being only a reader is not enough here; the institution itself must be the source or a
    // receiver. readList, createDocument and supplement use this before they reveal or build on a
    // document.
    return db.selectOne("SELECT 1 FROM official_docs WHERE id = ? AND src_id = ?", {docId, own.id}) == "1" ||
           db.selectOne("SELECT 1 FROM official_doc_receivers WHERE doc_id = ? AND inst_id = ?", {docId, own.id}) ==
               "1";
}

DemoReply readList(const DemoRequest& request, DemoContext& context) {
    const auto docId = BoundedNumber(request.param("doc_id"), 1, kMaxId);
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    // The order matters: both optionals are tested before MaySee dereferences them. A bad id, no
    // institution and a document out of reach share one answer, so the reply doesn't tell which it
    // was.
    if (!docId || !own || !MaySee(context.db, *docId, *own))
        return ErrorReply(kResultNotAllowed, "You may not see who read this document.");
    vqJson body;
    body.setEmptyArray("data");
    // Every receiver with who signed or read for it: the institutions, then the readers.
    const DbRows rows = context.db.select(
        "SELECT inst_id, inst_type, signer FROM official_doc_receivers WHERE doc_id = ?1"
        " UNION ALL SELECT user_id, 4, signer FROM official_doc_readers WHERE doc_id = ?1",
        {*docId});
    for (const DbRow& row : rows) {
        auto* receiver = new vqJson();
        receiver->setChildInt64("inst", "id", DemoDatabase::toInt(row[0]));
        receiver->setChildInt64("inst", "type", DemoDatabase::toInt(row[1]));
        receiver->setInt64("check_user", DemoDatabase::toInt(row[2]));
        body.appendObjectToArray("data", receiver, true);
    }
    return JsonReply(body);
}

// The receivers of a new document: institutions of the kinds 1 to 3 that exist, each once.
bool ReadReceivers(DemoDatabase& db, vqJson& request, std::vector<Institution>* out) {
    // Checks the array's kind, presence and size before any lookup, since each element costs a
    // query. The limit counts elements as sent, duplicates included.
    const vqJsonNode* node = request.findNode("dest_insts", false);
    if (!node || node->kind != vqJsonNode::kArray || !node->elements || node->elements->empty() ||
        node->elements->size() > kMaxReceivers)
        return false;
    std::set<int64_t> seen;
    // One bad element fails the whole list, and out may by then hold the receivers before it, so
    // the caller must drop it on false. Duplicates are not an error: ids 10, 10 and 12, each with
    // its right kind, give two receivers, 10 and 12.
    for (const vqJsonNode* element : *node->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!item)
            return false;
        const Institution receiver{item->getInt64("id", 0), item->getInt("type", 0)};
        // The id must exist with exactly the kind given, so a school's id sent as kind 1 is
        // refused. Missing fields read as 0 and fail the range test.
        if (receiver.type < kBureau || receiver.type > kGroup ||
            db.selectOne("SELECT 1 FROM doc_institutions WHERE id = ? AND type = ?", {receiver.id, receiver.type}) !=
                "1")
            return false;
        if (seen.insert(receiver.id).second)
            out->push_back(receiver);
    }
    return true;
}

DemoReply createDocument(const DemoRequest& request, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    // Schools receive documents and pass them on to readers, but don't create them. InstitutionOf
    // prefers the bureau, so a user with both roles may still send.
    if (!own || own->type != kBureau)
        return ErrorReply(kResultNotAllowed, "Only a bureau sends documents.");
    vqJson body;
    // The content is a string inside this JSON, so escaping can make it longer than its real size.
    // The body may therefore reach 524288 bytes, while the unescaped text is held to
    // kMaxContentBytes further down.
    if (request.body.size() > kMaxContentBytes * 2 || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "The document is a JSON object.");
    const char* title = body.getString("title", "");
    const char* content = body.getString("content", "");
    // Building a std::string from a null pointer is undefined, hence the test. The copies are what
    // gets measured and stored.
    const std::string titleText = title ? title : "";
    const std::string contentText = content ? content : "";
    // Parsed only to prove that the content is JSON; the text is stored as it was sent, not
    // written out again from the parsed form.
    vqJson parsedContent;
    if (titleText.empty() || titleText.size() > kMaxTitleBytes || contentText.size() > kMaxContentBytes ||
        !parsedContent.parse(contentText.c_str()))
        return ErrorReply(kResultBadRequest, "A document needs a title and a content object of bounded size.");
    std::vector<Institution> receivers;
    if (!ReadReceivers(context.db, body, &receivers))
        return ErrorReply(kResultBadRequest, "The receivers are institutions the platform knows.");
    // 0 means the document refers to no other. A real reference must pass MaySee, otherwise a
    // bureau could point at a document it neither sent nor received.
    const int64_t refDocId = body.getInt64("ref_doc_id", 0);
    if (refDocId != 0 && !MaySee(context.db, refDocId, *own))
        return ErrorReply(kResultNotAllowed, "You may forward only documents your institution has.");
    int64_t docId = 0;
    // The document and its receivers are written in one transaction, and the lambda stops with
    // false at the first insert that fails. docId lives outside because the reply needs it
    // afterwards.
    const bool stored = context.db.transaction([&] {
        if (!context.db.run("INSERT INTO official_docs (title, content, src_id, src_type, ref_doc_id, creator_id, "
                            "create_time) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {titleText, contentText, own->id, static_cast<int64_t>(own->type), refDocId,
                             context.userId, static_cast<int64_t>(std::time(nullptr))}))
            return false;
        // Must come straight after the document's insert: last_insert_rowid() gives the
        // connection's latest inserted row, and the receiver inserts below would change it.
        docId = DemoDatabase::toInt(context.db.selectOne("SELECT last_insert_rowid()", {}, "0"));
        for (const Institution& receiver : receivers) {
            // The signer is not given, so the column's default applies. The lists and signDocument
            // rely on 0 there for "not signed yet".
            if (!context.db.run("INSERT INTO official_doc_receivers (doc_id, inst_id, inst_type) VALUES (?, ?, ?)",
                                {docId, receiver.id, static_cast<int64_t>(receiver.type)}))
                return false;
        }
        return true;
    });
    if (!stored)
        return ErrorReply(kResultBadRequest, "The document could not be stored.", 500);
    vqJson reply;
    reply.setChildInt64("data", "doc_id", docId);
    return JsonReply(reply);
}

// Passes a received document on to users of the own institution's zone.
DemoReply sendToReaders(const DemoRequest& request, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    vqJson body;
    // own is tested first, because the queries below dereference it.
    if (!own || request.body.size() > kMaxContentBytes || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Name the document and its readers.");
    const int64_t docId = body.getInt64("doc_id", 0);
    // Only a receiving institution may pass a document on; having sent it is not enough here,
    // unlike in supplement. A missing doc_id becomes 0 and is refused by the same lookup.
    if (context.db.selectOne("SELECT 1 FROM official_doc_receivers WHERE doc_id = ? AND inst_id = ?",
                             {docId, own->id}) != "1")
        return ErrorReply(kResultNotAllowed, "Your institution did not receive this document.");
    std::vector<int64_t> readers;
    if (!body.getInt64Vector("user_ids", &readers) || readers.empty() || readers.size() > kMaxReceivers)
        return ErrorReply(kResultBadRequest, "Name the readers by their ids.");
    // All readers are checked before the first insert, so one stranger in the list refuses the
    // request without some of the others already being added.
    for (int64_t reader : readers) {
        // A bureau's readers are its staff of whatever role, a school's are its users with role 3.
        // MembersOf selects the same people, so a change to one belongs in the other too.
        const bool member =
            own->type == kBureau
                ? context.db.selectOne("SELECT 1 FROM bureau_members WHERE area_id = ? AND user_id = ?",
                                       {own->id, reader}) == "1"
                : context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3",
                                       {reader, own->id}) == "1";
        if (!member)
            return ErrorReply(kResultNotAllowed, "Readers are users of your institution.");
    }
    // OR IGNORE skips a row that would break a uniqueness rule instead of failing, so an existing
    // reader row keeps its signer.
    for (int64_t reader : readers)
        context.db.run("INSERT OR IGNORE INTO official_doc_readers (doc_id, user_id, inst_id) VALUES (?, ?, ?)",
                       {docId, reader, own->id});
    return OkReply();
}

// More receivers of a document the caller's institution sent or received: readers of the own institution
// ("user_id") or, for a bureau, institutions ("zone_ids"), each list of ids joined by ",".
std::optional<std::vector<int64_t>> IdList(const std::string& text) {
    // Gives all ids in the order sent, duplicates included, or nothing at all. "12,40" gives 12
    // and 40; one item outside 1 to kMaxId voids the whole list.
    std::vector<int64_t> ids;
    size_t start = 0;
    // start may equal the text's size, so the empty piece after a final comma is still judged by
    // BoundedNumber rather than dropped. The count test lets the list grow to one past
    // kMaxReceivers, which ends a long input early and is then refused below.
    while (start <= text.size() && ids.size() <= kMaxReceivers) {
        const size_t comma = text.find(',', start);
        // Without another comma the piece runs to the end of the text, so npos must be passed on
        // as it is and not have start subtracted.
        const auto id = BoundedNumber(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 1,
                                      kMaxId);
        if (!id)
            return std::nullopt;
        ids.push_back(*id);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (ids.empty() || ids.size() > kMaxReceivers)
        return std::nullopt;
    return ids;
}

DemoReply supplement(const DemoRequest& request, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    const auto docId = BoundedNumber(request.param("ref_doc_id"), 1, kMaxId);
    if (!own || !docId || !MaySee(context.db, *docId, *own))
        return ErrorReply(kResultNotAllowed, "Your institution has no such document.");
    // The presence of "user_id" picks the mode, and "zone_ids" is then not looked at. The mode
    // also decides which table the new rows go to.
    const bool readers = request.has("user_id");
    const auto ids = IdList(request.param(readers ? "user_id" : "zone_ids"));
    if (!ids || request.param("cont").size() > kMaxContentBytes)
        return ErrorReply(kResultBadRequest, "Name the new receivers by their ids.");
    // A school may add readers of its own but not institutions, in line with createDocument.
    if (!readers && own->type != kBureau)
        return ErrorReply(kResultNotAllowed, "Only a bureau sends documents to institutions.");
    for (int64_t id : *ids) {
        // Staff of the own bureau or teachers of the own school count as readers. Institutions
        // need only exist, whatever their kind. As in sendToReaders, checking is finished before
        // anything is written.
        const bool known =
            readers ? context.db.selectOne("SELECT 1 FROM bureau_members WHERE area_id = ? AND user_id = ?",
                                           {own->id, id}) == "1" ||
                          context.db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND role = 3",
                                               {id, own->id}) == "1"
                    : context.db.selectOne("SELECT 1 FROM doc_institutions WHERE id = ?", {id}) == "1";
        if (!known)
            return ErrorReply(kResultNotAllowed, "The new receivers are ones your institution may address.");
    }
    for (int64_t id : *ids) {
        if (readers)
            context.db.run("INSERT OR IGNORE INTO official_doc_readers (doc_id, user_id, inst_id) VALUES (?, ?, ?)",
                           {*docId, id, own->id});
        else
            context.db.run("INSERT OR IGNORE INTO official_doc_receivers (doc_id, inst_id, inst_type) SELECT ?, id, type "
                           "FROM doc_institutions WHERE id = ?",
                           {*docId, id});
    }
    return OkReply();
}

// The institutions below the caller's own bureau, or the schools of an area.
DbRows MembersOf(DemoDatabase& db, int type, int64_t id);

// countOf, when given, adds each row's "member_num".
DemoReply InstitutionRows(const char* key, const char* idKey, const DbRows& rows,
                          const std::function<int64_t(int64_t)>& countOf = nullptr) {
    // Each row must hold the id first and the name second. The empty array is set up front so that
    // no rows still gives a list. Without countOf the "member_num" key is left out, not sent as 0.
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray(key);
    for (const DbRow& row : rows) {
        auto* item = new vqJson();
        item->setInt64(idKey, DemoDatabase::toInt(row[0]));
        item->setStdString("name", row[1]);
        if (countOf)
            item->setInt64("member_num", countOf(DemoDatabase::toInt(row[0])));
        data->appendObjectToArray(key, item, true);
    }
    return JsonReply(body);
}

// The caller's own bureau when the request names it in the field.
std::optional<Institution> OwnBureauNamed(const DemoRequest& request, DemoContext& context, const char* field) {
    // The parameter is compared as text, so "07" does not name bureau 7. Having no institution,
    // acting for a school and naming another bureau all give the same empty result.
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    if (!own || own->type != kBureau || request.param(field) != std::to_string(own->id))
        return std::nullopt;
    return own;
}

DemoReply groupList(const DemoRequest& request, DemoContext& context) {
    // The school side gets the request first, and a filled result is its finished reply. Only when
    // it is empty does the request count as one about a bureau's institution groups.
    if (std::optional<DemoReply> school = SchoolGroupList(request, context))
        return *school;
    std::optional<Institution> own = OwnBureauNamed(request, context, "inst_id");
    if (!own || request.param("inst_type") != "1")
        return ErrorReply(kResultNotAllowed, "Only a bureau lists its institution groups.");
    // The custom-group pages leave out groups without members, so each group tells its count.
    return InstitutionRows(
        "group_infos", "group_id",
        context.db.select("SELECT id, name FROM doc_institutions WHERE type = ? AND parent_id = ? ORDER BY id",
                          {static_cast<int64_t>(kGroup), own->id}),
        [&](int64_t group) { return static_cast<int64_t>(MembersOf(context.db, kGroup, group).size()); });
}

// The bureau named, when it is the caller's own or lies below it (a bounded walk up its parents).
std::optional<int64_t> BureauAtOrBelowOwn(const DemoRequest& request, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    const auto bureau = BoundedNumber(request.param("zone_id"), 1, kMaxId);
    if (!own || own->type != kBureau || !bureau)
        return std::nullopt;
    // Starts at the named bureau and climbs by parent_id until the caller's own id turns up. If 30
    // lies below 20 and 20 below own bureau 10, asking for 30 visits 30, 20, 10 and matches;
    // asking for 10 matches at depth 0. The depth limit of 8 also ends the walk if parents form a
    // circle, which UNION ALL alone would not.
    const bool below = context.db.selectOne(
                           "WITH RECURSIVE up(id, parent, depth) AS (SELECT id, parent_id, 0 FROM doc_institutions "
                           "WHERE id = ?1 AND type = 1 UNION ALL SELECT i.id, i.parent_id, up.depth + 1 FROM "
                           "doc_institutions i JOIN up ON i.id = up.parent WHERE up.depth < 8 AND i.type = 1) "
                           "SELECT 1 FROM up WHERE id = ?2 LIMIT 1",
                           {*bureau, own->id}) == "1";
    return below ? bureau : std::nullopt;
}

// The bureaus right below the caller's own or one below it, each with its area and member count.
DemoReply subBureaus(const DemoRequest& request, DemoContext& context) {
    const auto bureau = BureauAtOrBelowOwn(request, context);
    if (!bureau)
        return ErrorReply(kResultNotAllowed, "Only a bureau lists the bureaus below it.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("edu_infos");
    // Only direct children are listed; a client goes deeper by asking again with one of the
    // returned zone_id values, which BureauAtOrBelowOwn then accepts. The count comes from a
    // subquery, so a bureau without staff is listed with 0.
    for (const DbRow& row : context.db.select(
             "SELECT i.id, i.name, i.province, i.city, i.county, (SELECT COUNT(*) FROM bureau_members m WHERE "
             "m.area_id = i.id) FROM doc_institutions i WHERE i.type = ? AND i.parent_id = ? ORDER BY i.id LIMIT ?",
             {static_cast<int64_t>(kBureau), *bureau, static_cast<int64_t>(kMaxReceivers)})) {
        auto* item = new vqJson();
        item->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        item->setStdString("name", row[1]);
        item->setChildInt64("area", "province", DemoDatabase::toInt(row[2]));
        item->setChildInt64("area", "city", DemoDatabase::toInt(row[3]));
        item->setChildInt64("area", "county", DemoDatabase::toInt(row[4]));
        item->setInt64("member_count", DemoDatabase::toInt(row[5]));
        data->appendObjectToArray("edu_infos", item, true);
    }
    return JsonReply(body);
}

// The stage bits a school teaches, each as a key of "grades".
void AddStages(vqJson* school, int64_t stages) {
    vqJson* grades = school->getObject("grades", true);
    // Walks the six bits 1, 2, 4, 8, 16 and 32. Stages 5 is 1 + 4, so it gives the keys "1" and
    // "4" with the values 1 and 4; higher bits are ignored.
    for (int64_t bit = 1; bit <= 32; bit <<= 1) {
        if ((stages & bit) != 0)
            grades->setInt64(std::to_string(bit).c_str(), bit);
    }
}

// The schools of an area for a bureau's staff (the usage reports read other areas than the own bureau's
// too); "sch_mode" other than 0 keeps those teaching one of its stage bits.
DemoReply schoolsOfArea(const DemoRequest& request, DemoContext& context) {
    std::optional<Institution> own = InstitutionOf(context.db, context.userId);
    const auto area = BoundedNumber(request.param("area_id"), 1, kMaxId);
    // A missing "sch_mode" becomes a present 0, while a value outside 0 to 63 becomes empty. The
    // test of !mode below therefore catches bad input only and not the valid 0.
    const auto mode = request.has("sch_mode") ? BoundedNumber(request.param("sch_mode"), 0, 63) : 0;
    if (!own || own->type != kBureau || !area)
        return ErrorReply(kResultNotAllowed, "Only a bureau lists the schools of an area.");
    if (!mode)
        return ErrorReply(kResultBadRequest, "The school stages are bits 1 to 32.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setEmptyArray("school_infos");
    // The area id may match at province, city or county level. ?2 = 0 turns the stage filter off;
    // otherwise one shared bit is enough: mode 6 keeps a school with stages 2 and drops one with
    // stages 1. Numbered marks let each value be bound once though used several times.
    for (const DbRow& row : context.db.select(
             "SELECT s.id, s.name, s.stages, s.province, s.city, s.county, (SELECT COUNT(*) FROM users u WHERE "
             "u.school_id = s.id AND u.role = 3) FROM schools s WHERE ?1 IN (s.province, s.city, s.county) AND "
             "(?2 = 0 OR (s.stages & ?2) <> 0) ORDER BY s.id LIMIT ?3",
             {*area, *mode, static_cast<int64_t>(kMaxReceivers)})) {
        auto* item = new vqJson();
        item->setInt64("zone_id", DemoDatabase::toInt(row[0]));
        item->setStdString("name", row[1]);
        AddStages(item, DemoDatabase::toInt(row[2]));
        item->setChildInt64("area", "province", DemoDatabase::toInt(row[3]));
        item->setChildInt64("area", "city", DemoDatabase::toInt(row[4]));
        item->setChildInt64("area", "county", DemoDatabase::toInt(row[5]));
        item->setInt64("member_count", DemoDatabase::toInt(row[6]));
        data->appendObjectToArray("school_infos", item, true);
    }
    return JsonReply(body);
}

// Document administrators. A bureau's heads administer the bureau and its institution groups, a school's
// administrator the school; the members offered are a school's teachers and the staff of a bureau (the
// parent bureau's for a group).
std::optional<int64_t> BureauOfInstitution(DemoDatabase& db, int type, int64_t id) {
    // A bureau is returned as given, without checking that it exists; MayAdminister has done that
    // before it calls here. A school has no bureau in this sense and gives an empty result.
    if (type == kBureau)
        return id;
    if (type != kGroup)
        return std::nullopt;
    DbRows parent =
        db.select("SELECT parent_id FROM doc_institutions WHERE id = ? AND type = ?", {id, int64_t{kGroup}});
    if (parent.empty())
        return std::nullopt;
    return DemoDatabase::toInt(parent[0][0]);
}

bool MayAdminister(DemoDatabase& db, int64_t userId, int type, int64_t id) {
    // The id must exist with this very kind before rights are looked at, so a caller can't reach
    // an institution by naming it as another kind.
    if (db.selectOne("SELECT 1 FROM doc_institutions WHERE id = ? AND type = ?",
                     {id, static_cast<int64_t>(type)}) != "1")
        return false;
    if (type == kSchool)
        return db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_id = ? AND school_admin = 1",
                            {userId, id}) == "1";
    const std::optional<int64_t> bureau = BureauOfInstitution(db, type, id);
    // Role 2 in bureau_members marks the heads, and other staff are refused. This role is a column
    // apart from the role in users, where 3 is what the teacher queries ask for.
    return bureau &&
           db.selectOne("SELECT 1 FROM bureau_members WHERE area_id = ? AND user_id = ? AND role = 2",
                        {*bureau, userId}) == "1";
}

// Gives rows of one column, the user id, in ascending order. For a group that isn't found the
// bureau falls back to 0 and the query runs with area 0.
DbRows MembersOf(DemoDatabase& db, int type, int64_t id) {
    if (type == kSchool)
        return db.select("SELECT id FROM users WHERE school_id = ? AND role = 3 ORDER BY id", {id});
    const std::optional<int64_t> bureau = BureauOfInstitution(db, type, id);
    return db.select("SELECT user_id FROM bureau_members WHERE area_id = ? ORDER BY user_id",
                     {bureau.value_or(0)});
}

std::optional<int> InstitutionType(DemoDatabase& db, int64_t id) {
    const std::string type = db.selectOne("SELECT type FROM doc_institutions WHERE id = ?", {id});
    // An empty text stands for an unknown id and must be told apart here, before the conversion to
    // a number.
    if (type.empty())
        return std::nullopt;
    return static_cast<int>(DemoDatabase::toInt(type));
}

// The administrators of the institutions the body's array names as {"type","id"}, in its order.
DemoReply institutionAdmins(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.body.size() > kMaxContentBytes || !body.parse(request.body.c_str()))
        return ErrorReply(kResultBadRequest, "Name the institutions in a JSON array.");
    // The empty path asks for the root node, since this body is an array itself and not an object
    // holding one.
    const vqJsonNode* list = body.findNode("", false);
    if (!list || list->kind != vqJsonNode::kArray ||
        (list->elements && list->elements->size() > kMaxReceivers))
        return ErrorReply(kResultBadRequest, "Name the institutions in a JSON array.");
    vqJson reply;
    reply.setEmptyArray("data");
    // An array may come without an element vector, and then an empty one stands in and the reply
    // is an empty list. The conditional yields a temporary vector of pointers, which the range-for
    // keeps alive; the nodes still belong to body, which must outlive the loop.
    for (const vqJsonNode* element : list->elements ? *list->elements : std::vector<vqJsonNode*>()) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const int type = item ? item->getInt("type", 0) : 0;
        const int64_t id = item ? item->getInt64("id", 0) : 0;
        // An element that isn't an object gives type 0 and id 0, which MayAdminister refuses. One
        // refusal ends the whole request, so the caller never gets a partly filled list.
        if (!MayAdminister(context.db, context.userId, type, id))
            return ErrorReply(kResultNotAllowed, "You administer none of the documents of that institution.");
        auto* admin = new vqJson();
        admin->setInt("type", type);
        admin->setInt64("id", id);
        // A user_id of 0 tells that no administrator has been set for the institution yet.
        admin->setInt64("user_id", DemoDatabase::toInt(context.db.selectOne(
                                       "SELECT user_id FROM doc_admins WHERE inst_id = ?", {id}, "0")));
        reply.appendObjectToArray("data", admin, true);
    }
    return JsonReply(reply);
}

DemoReply institutionMembers(const DemoRequest& request, DemoContext& context) {
    // A custom group is answered by its own code first, and a filled result is the finished reply.
    // What follows treats group_id as the id of an institution of whatever kind, whose kind is
    // looked up because the request doesn't carry it.
    if (std::optional<DemoReply> custom = CustomGroupMembers(request, context))
        return *custom;
    const auto id = BoundedNumber(request.param("group_id"), 1, kMaxId);
    const std::optional<int> type = id ? InstitutionType(context.db, *id) : std::nullopt;
    if (!type || !MayAdminister(context.db, context.userId, *type, *id))
        return ErrorReply(kResultNotAllowed, "You may list only the members of institutions you administer.");
    vqJson reply;
    vqJson* data = reply.getObject("data", true);
    data->setEmptyArray("members");
    for (const DbRow& row : MembersOf(context.db, *type, *id)) {
        auto* member = new vqJson();
        member->setInt64("user_id", DemoDatabase::toInt(row[0]));
        data->appendObjectToArray("members", member, true);
    }
    return JsonReply(reply);
}

DemoReply setInstitutionAdmin(const DemoRequest& request, DemoContext& context) {
    const auto id = BoundedNumber(request.param("inst_id"), 1, kMaxId);
    // The bounds kBureau to kGroup are the three institution kinds, so kUser is refused here.
    const auto type = BoundedNumber(request.param("inst_type"), kBureau, kGroup);
    const auto userId = BoundedNumber(request.param("user_id"), 1, kMaxId);
    if (!id || !type || !userId)
        return ErrorReply(kResultBadRequest, "Name the institution, its kind and the new administrator.");
    if (!MayAdminister(context.db, context.userId, static_cast<int>(*type), *id))
        return ErrorReply(kResultNotAllowed, "You may not set the administrator of that institution.");
    bool member = false;
    // The new administrator must come from the list institutionMembers offers, as both use
    // MembersOf. For a group that means staff of the parent bureau.
    for (const DbRow& row : MembersOf(context.db, static_cast<int>(*type), *id))
        member = member || DemoDatabase::toInt(row[0]) == *userId;
    if (!member)
        return ErrorReply(kResultNotAllowed, "The administrator is one of the institution's members.");
    // OR REPLACE removes a row that clashes on a unique key before inserting, so the former
    // administrator gives way without a separate delete. institutionAdmins reads the result by
    // inst_id alone.
    context.db.run("INSERT OR REPLACE INTO doc_admins (inst_id, inst_type, user_id) VALUES (?, ?, ?)",
                   {*id, *type, *userId});
    return OkReply();
}

}  // namespace

// Registers the handlers above, which have internal linkage and are reached only through this
// router. Session access goes with each route because the handlers start from context.userId; what
// that user may do is still decided inside them. The group list is registered for both GET and
// POST with one handler, so both must keep reading the same parameters.
void AddOfficialDocRoutes(DemoRouter& router) {
    router.add("GET", "/doc/getuseradmininst", DemoAccess::Session, institutionOfUser);
    router.add("GET", "/doc/getuserdoclist", DemoAccess::Session, receivedList);
    router.add("GET", "/doc/getsendlist", DemoAccess::Session, sentList);
    router.add("GET", "/doc/read", DemoAccess::Session, signDocument);
    router.add("GET", "/doc/getreadlist", DemoAccess::Session, readList);
    router.add("POST", "/doc/createdoc", DemoAccess::Session, createDocument);
    router.add("POST", "/doc/sendtoread", DemoAccess::Session, sendToReaders);
    router.add("POST", "/platform/institutiongroup/getgrouplist", DemoAccess::Session, groupList);
    router.add("POST", "/platform/bureau/getsubedus", DemoAccess::Session, subBureaus);
    router.add("POST", "/platform/school/getschoollistbyarea", DemoAccess::Session, schoolsOfArea);
    router.add("POST", "/rest/document/sendoc_supplement.ashx", DemoAccess::Session, supplement);
    router.add("GET", "/platform/institutiongroup/getgrouplist", DemoAccess::Session, groupList);
    router.add("POST", "/doc/getinstdocadmin", DemoAccess::Session, institutionAdmins);
    router.add("POST", "/platform/institutiongroup/getgroupmemberlist", DemoAccess::Session,
               institutionMembers);
    router.add("GET", "/doc/setdocadmin", DemoAccess::Session, setInstitutionAdmin);
}

}  // namespace demo
