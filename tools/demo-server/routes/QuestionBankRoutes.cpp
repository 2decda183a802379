// The question bank's catalogue, one level per request: stages, subjects, publishers, volumes, a volume's
// index, the knowledge tree of a stage and subject and the knowledge points of an index node. The demo
// school's catalogue is the same for every app, so "app" is not read.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>
#include <vector>

namespace demo {
namespace {

constexpr size_t kMaxIdDigits = 18;

struct Level {
    const char* path;
    std::vector<const char*> fields;
};

const Level kLevels[] = {
    {"/base/school_stage", {}},
    {"/base/subject", {"stage_id"}},
    {"/base/publisher", {"stage_id", "subject_id"}},
    {"/base/volume", {"stage_id", "subject_id", "publisher_id"}},
    {"/base/index", {"stage_id", "subject_id", "publisher_id", "volume"}},
    {"/base/knowledge", {"stage_id", "subject_id"}},
    {"/exe/index_knowledges", {"index_id"}},
};

DemoReply answerLevel(const Level& level, const DemoRequest& request, DemoContext& context) {
    std::string parent;
    for (const char* field : level.fields) {
        const std::string id = request.param(field);
        if (id.empty() || id.size() > kMaxIdDigits || id.find_first_not_of("0123456789") != std::string::npos)
            return ErrorReply(kResultBadRequest, std::string("\"") + field + "\" is not an id.");
        parent += (parent.empty() ? "" : "/") + id;
    }
    const std::string data =
        context.db.selectOne("SELECT data FROM question_bank WHERE path = ? AND parent = ?",
                             {std::string(level.path), parent}, "[]");
    vqJson body;
    if (!body.parse(("{\"result\":0,\"msg\":\"\",\"data\":" + data + "}").c_str()) || !body.getArray("data"))
        return ErrorReply(kResultBadRequest, "The catalogue holds no list here.");
    return JsonReply(body);
}

}  // namespace

void AddQuestionBankRoutes(DemoRouter& router) {
    for (const Level& level : kLevels) {
        router.add("POST", level.path, DemoAccess::Session,
                   [&level](const DemoRequest& request, DemoContext& context) {
                       return answerLevel(level, request, context);
                   });
    }
}

}  // namespace demo
