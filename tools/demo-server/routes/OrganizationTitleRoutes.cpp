// A school's job titles: its administrators add, rename and delete them; every change answers with the
// new definition.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoOrganizationAccess.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

using namespace DemoOrgAccess;

// Three POST handlers share one sequence: AdministeredSchool settles which school the caller may
// act for, TitleAsked and TitleName turn raw parameters into checked values, the row is written,
// and DefinitionReply answers for the same school. The titles live in org_titles, and
// org_members.title refers to their ids, with 0 for a member who holds none.
constexpr int64_t kMaxTitles = 200;

// Yields the name only when it fits and is clean UTF-8; addTitle and renameTitle both turn nullopt
// into the same refusal.
std::optional<std::string> TitleName(const DemoRequest& request) {
    const std::string name = request.param("title_name");
    return FitText(name, kMaxNameBytes, false) && IsCleanUtf8(name) ? std::optional<std::string>(name)
                                                                    : std::nullopt;
}

// The title named by "title_id" when it is one of the school's; 0 otherwise.
int64_t TitleAsked(const DemoRequest& request, DemoContext& context, int64_t school) {
    // The range starts at 1, which leaves 0 free to mean that no title was found.
    const std::optional<int64_t> id = BoundedNumber(request.param("title_id"), 1, INT32_MAX);
    return id && !context.db.selectOne("SELECT 1 FROM org_titles WHERE id = ? AND school_id = ?", {*id, school})
                      .empty()
               ? *id
               : 0;
}

DemoReply addTitle(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    if (!school)
        return OnlyAdministrators();
    const std::optional<std::string> name = TitleName(request);
    if (!name)
        return ErrorReply(kResultBadRequest, "A job title's name has 1 to 60 bytes of text.");
    // The count is taken before the insert, so a school with 199 titles gets its 200th and one
    // with 200 is refused.
    if (DemoDatabase::toInt(context.db.selectOne("SELECT COUNT(*) FROM org_titles WHERE school_id = ?",
                                                 {school->id}, "0")) >= kMaxTitles)
        return ErrorReply(kResultBadRequest, "The school has as many job titles as it may have.");
    context.db.run("INSERT INTO org_titles(school_id, name) VALUES(?, ?)", {school->id, *name});
    return DefinitionReply(context, school->id);
}

DemoReply renameTitle(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    // Without an administered school the id stays 0, so the one test below also covers that case,
    // and school holds a value wherever it is dereferenced afterwards.
    const int64_t titleId = school ? TitleAsked(request, context, school->id) : 0;
    if (titleId == 0)
        return OnlyAdministrators();
    const std::optional<std::string> name = TitleName(request);
    if (!name)
        return ErrorReply(kResultBadRequest, "A job title's name has 1 to 60 bytes of text.");
    // The id alone is enough here, because TitleAsked has already matched it to the school.
    context.db.run("UPDATE org_titles SET name = ? WHERE id = ?", {*name, titleId});
    return DefinitionReply(context, school->id);
}

// The title goes, and the members who held it hold none.
DemoReply deleteTitle(const DemoRequest& request, DemoContext& context) {
    const auto school = AdministeredSchool(request, context);
    const int64_t titleId = school ? TitleAsked(request, context, school->id) : 0;
    if (titleId == 0)
        return OnlyAdministrators();
    // Members are cleared before the title is deleted, and the && skips the delete when clearing
    // them failed.
    context.db.transaction([&] {
        return context.db.run("UPDATE org_members SET title = 0 WHERE title = ? AND school_id = ?",
                              {titleId, school->id}) &&
               context.db.run("DELETE FROM org_titles WHERE id = ?", {titleId});
    });
    return DefinitionReply(context, school->id);
}

}  // namespace

void AddOrganizationTitleRoutes(DemoRouter& router) {
    router.add("POST", "/platform/school/addtitle", DemoAccess::Session, addTitle);
    router.add("POST", "/platform/school/settitlename", DemoAccess::Session, renameTitle);
    router.add("POST", "/platform/school/deltitle", DemoAccess::Session, deleteTitle);
}

}  // namespace demo
