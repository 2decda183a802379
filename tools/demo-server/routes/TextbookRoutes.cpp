// The resource service: the course catalogue, and the textbook tree's levels of a course (book versions,
// volumes, chapters (units) and sections) under the catalogue version the client caches them with.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// The version of the seeded tree; a client holding another version empties its cache.
constexpr int kCatalogueVersion = 1;

struct Level {
    const char* item;
    const char* parentParam;  // the query value naming the node above; null for book versions
};
const Level kLevels[] = {
    {"book_version", nullptr}, {"vol", "book_version"}, {"unit", "vol"}, {"section", "unit"}};

bool readId(const DemoRequest& request, const char* name, std::string* out) {
    *out = request.param(name);
    return !out->empty() && out->find_first_not_of("0123456789") == std::string::npos && out->size() < 10;
}

// The parent named for the level must be the course's node of the level above, itself under its own parent.
bool parentsHold(const DemoRequest& request, DemoContext& context, const std::string& course, int level) {
    std::string below = "0";
    for (int above = 1; above <= level; ++above) {
        std::string id;
        if (!readId(request, kLevels[above].parentParam, &id))
            return false;
        if (context.db
                .selectOne("SELECT 1 FROM textbook_nodes WHERE id = ? AND course = ? AND level = ? AND parent_id = ?",
                           {std::stoll(id), std::stoll(course), int64_t{above}, std::stoll(below)})
                .empty())
            return false;
        below = id;
    }
    return true;
}

// The catalogue of every course with its version; the client asks once for the version, then for the list.
DemoReply courseCatalogue(DemoContext& context) {
    vqJson body;
    body.setInt64("ver", DemoDatabase::toInt(context.db.selectOne(
                             "SELECT value FROM meta WHERE key = 'course_version'", {}, "1")));
    AppendRows(&body, "data", context.db.select("SELECT id, name FROM courses ORDER BY id"),
               {{"id", DemoColumn::Int}, {"name"}});
    return JsonReply(body);
}

DemoReply resourceItems(const DemoRequest& request, DemoContext& context) {
    const std::string item = request.param("item");
    if (item == "course")
        return courseCatalogue(context);
    int level = -1;
    for (int i = 0; i < 4; ++i)
        if (item == kLevels[i].item)
            level = i;
    std::string course;
    if (level < 0 || !readId(request, "course", &course))
        return ErrorReply(kResultBadRequest, "Ask for a level of a course.");
    if (!parentsHold(request, context, course, level))
        return ErrorReply(kResultBadRequest, "No such node above this level.");
    std::string parent = "0";
    if (level > 0)
        parent = request.param(kLevels[level].parentParam);
    vqJson body;
    body.setInt("ver", kCatalogueVersion);
    // A level without nodes is answered without "data".
    for (const DbRow& row : context.db.select(
             "SELECT id, name, grade FROM textbook_nodes WHERE course = ? AND level = ? AND parent_id = ? ORDER BY id",
             {std::stoll(course), int64_t{level + 1}, std::stoll(parent)})) {
        auto* node = new vqJson();
        node->setInt("id", std::stoi(row[0]));
        node->setStdString("name", row[1]);
        if (level == 1)
            node->setInt("grade", std::stoi(row[2]));
        body.appendObjectToArray("data", node, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddTextbookRoutes(DemoRouter& router) {
    router.add("GET", "/resource/coursehandler.ashx", DemoAccess::Session, resourceItems);
}

}  // namespace demo
