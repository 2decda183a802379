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

DemoReply StateReply(int state, const std::string& pages) {
    vqJson body;
    body.setInt("result", kResultOk);
    vqJson* entry = new vqJson();
    entry->setInt("res_state", state);
    if (state == kConverted) {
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

// The document's state; a converting one moves on by one question.
DemoReply loadDocument(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("res_id");
    DbRows rows = context.db.select("SELECT state, convert_polls, pages FROM document_conversions WHERE res_id = ?",
                                    {id});
    if (rows.empty())
        return StateReply(kSourceMissing, "");
    int state = static_cast<int>(DemoDatabase::toInt(rows[0][0]));
    const int64_t pollsLeft = DemoDatabase::toInt(rows[0][1]);
    if (state == kConverting) {
        if (pollsLeft > 0) {
            context.db.run("UPDATE document_conversions SET convert_polls = convert_polls - 1 WHERE res_id = ?", {id});
        } else {
            state = kConverted;
            context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ?", {kConverted, id});
        }
    }
    return StateReply(state, rows[0][2]);
}

DemoReply registerDocument(const DemoRequest& request, DemoContext& context) {
    const std::string id = request.param("res_id");
    if (context.db.selectOne("SELECT state FROM document_conversions WHERE res_id = ?", {id}).empty())
        return ErrorReply(kResultNotFound, "No such document.");
    context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ? AND state = ?",
                   {kConverting, id, kNotConverted});
    return OkReply();
}

constexpr size_t kMaxRegistered = 200;
constexpr size_t kMaxIdLength = 256;

// The documents a saved resource names ("res_id", a comma list) start converting; ids of files the
// demo never converts are taken as they are.
DemoReply registerDocuments(const DemoRequest& request, DemoContext& context) {
    const std::string list = request.param("res_id");
    std::vector<std::string> ids;
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        ids.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    const bool bounded =
        ids.size() <= kMaxRegistered && std::all_of(ids.begin(), ids.end(), [](const std::string& id) {
            return !id.empty() && id.size() <= kMaxIdLength;
        });
    if (list.empty() || !bounded)
        return ErrorReply(kResultBadRequest, "res_id names up to 200 documents.");
    context.db.transaction([&] {
        for (const std::string& id : ids) {
            if (!context.db.run("UPDATE document_conversions SET state = ? WHERE res_id = ? AND state = ?",
                                {kConverting, id, kNotConverted}))
                return false;
        }
        return true;
    });
    return OkReply();
}

}  // namespace

void AddDocumentRoutes(DemoRouter& router) {
    router.add("GET", "/rest/resource/load.ashx", DemoAccess::Session, loadDocument);
    router.add("GET", "/rest/resource/register.ashx", DemoAccess::Session, registerDocument);
    router.add("POST", "/rest/resource/register.ashx", DemoAccess::Session, registerDocuments);
}

}  // namespace demo
