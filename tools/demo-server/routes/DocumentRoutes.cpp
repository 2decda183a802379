// Document conversion for the client's preview: asking for a conversion starts it, and each question after
// the pages answers "converting" a few times before the pages are there.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo {
namespace {

constexpr int kNotConverted = 4;
constexpr int kConverting = 0;
constexpr int kConverted = 200;
constexpr int kSourceMissing = 9;
constexpr size_t kMaxRegistered = 50;
constexpr size_t kMaxNameBytes = 512;

// Builds the one-element "data" array that answers a state question. The pages matter only for
// kConverted, so callers may pass the stored text, or an empty one, for the other states.
DemoReply StateReply(int state, const std::string& pages) {
    vqJson body;
    body.setInt("result", kResultOk);
    vqJson* entry = new vqJson();
    entry->setInt("res_state", state);
    if (state == kConverted) {
        // The pages are stored as the text of a JSON array. They are wrapped in an object so that
        // getArray can find them by key, and this parse serves only to count them: "img_info"
        // carries the text itself.
        vqJson list;
        list.parse(("{\"d\":" + pages + "}").c_str());
        std::vector<vqJsonNode*>* files = list.getArray("d");
        entry->setInt("img_pg", files ? static_cast<int>(files->size()) : 0);
        entry->setString("img_ext", "png");
        entry->setStdString("img_info", pages);
    }
    body.appendObjectToArray("data", entry, true);
    return JsonReply(body);
}

// A document named by its download address on this platform is known by its file id.
std::string DocumentId(const DemoRequest& request, const DemoContext& context) {
    const std::string id = request.param("res_id");
    // With the prefix cut off, "<baseUrl>/rest/dl/a.docx" and "a.docx" lead to the same row.
    const std::string own = context.baseUrl + "/rest/dl/";
    return id.compare(0, own.size(), own) == 0 ? id.substr(own.size()) : id;
}

// The document's state; a converting one moves on by one question.
DemoReply loadDocument(const DemoRequest& request, DemoContext& context) {
    const std::string id = DocumentId(request, context);
    DbRows rows = context.db.select("SELECT state, convert_polls, pages FROM document_conversions WHERE res_id = ?",
                                    {id});
    if (rows.empty())
        return StateReply(kSourceMissing, "");
    int state = static_cast<int>(DemoDatabase::toInt(rows[0][0]));
    const int64_t pollsLeft = DemoDatabase::toInt(rows[0][1]);
    // The stored count sets how many questions are still answered with "converting". With 2 left,
    // the first two questions lower it to 1 and 0, and the third marks the document converted.
    if (state == kConverting) {
        if (pollsLeft > 0) {
            context.db.run("UPDATE document_conversions SET convert_polls = convert_polls - 1 WHERE res_id = ?", {id});
        } else {
            // The local state changes along with the row, so the question that completes the
            // conversion already gets the pages.
            state = kConverted;
            context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ?", {kConverted, id});
        }
    }
    return StateReply(state, rows[0][2]);
}

// Starts the conversion of a document that is already known; an unknown id is an error here,
// whereas registerDocuments creates the row.
DemoReply registerDocument(const DemoRequest& request, DemoContext& context) {
    const std::string id = DocumentId(request, context);
    if (context.db.selectOne("SELECT state FROM document_conversions WHERE res_id = ?", {id}).empty())
        return ErrorReply(kResultNotFound, "No such document.");
    // The condition on the old state makes repeated calls harmless: a document that is converting
    // or converted keeps its state and still gets an OK.
    context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ? AND state = ?",
                   {kConverting, id, kNotConverted});
    return OkReply();
}

// The editor registers the documents it uploaded, joined by ","; each starts converting.
DemoReply registerDocuments(const DemoRequest& request, DemoContext& context) {
    const std::string ids = request.param("res_id");
    std::vector<std::string> names;
    // The "<=" lets a trailing comma produce an empty last name, which is refused below: "a,"
    // gives "a" and "". For "a,b" the start moves from 0 to 2 to 4 and the loop ends.
    for (size_t from = 0; from <= ids.size();) {
        // Without a further comma, find returns npos; the minimum turns it into the end of the
        // text, so that "comma + 1" cannot wrap round to 0 and loop forever.
        const size_t comma = std::min(ids.find(',', from), ids.size());
        names.push_back(ids.substr(from, comma - from));
        from = comma + 1;
    }
    if (ids.empty() || names.size() > kMaxRegistered)
        return ErrorReply(kResultBadRequest, "Name up to 50 documents.");
    // All names are checked before the first write, so one bad name leaves the table untouched.
    for (const std::string& name : names) {
        if (name.empty() || name.size() > kMaxNameBytes)
            return ErrorReply(kResultBadRequest, "A document name is 1 to 512 bytes.");
    }
    for (const std::string& name : names) {
        // A new document is stored as not converted first, so that the same guarded update starts
        // new and waiting documents alike and does not restart the others.
        context.db.run("INSERT OR IGNORE INTO document_conversions(res_id, state) VALUES(?, ?)",
                       {name, kNotConverted});
        context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ? AND state = ?",
                       {kConverting, name, kNotConverted});
    }
    return OkReply();
}

}  // namespace

// One path serves two handlers by method: GET registers a single known document, POST a list of
// names.
void AddDocumentRoutes(DemoRouter& router) {
    router.add("GET", "/rest/resource/load.ashx", DemoAccess::Session, loadDocument);
    router.add("GET", "/rest/resource/register.ashx", DemoAccess::Session, registerDocument);
    router.add("POST", "/rest/resource/register.ashx", DemoAccess::Session, registerDocuments);
}

}  // namespace demo
