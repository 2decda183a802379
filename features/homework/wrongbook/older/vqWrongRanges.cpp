/*
 * Translates between what a viewer may look at and the fields of the list request. BuildRangeMenu
 * turns the source into ranges, and ListFields takes a chosen range back with the source, adding
 * the filters and the page. A range carries little more than its kind and id, so children are
 * looked up again in the source and an area's details have to be passed in. All state is in the
 * arguments.
 */
#include "features/homework/wrongbook/older/vqWrongRanges.h"

namespace vqWrongRanges {
namespace {

void Add(Fields* fields, const char* name, int value) {
    fields->emplace_back(name, std::to_string(value));
}

// Ids 12 and 15 give "12-15"; the separator goes before each id but the first.
std::string JoinedClassIds(const std::vector<Named>& classes) {
    std::string joined;
    for (const Named& zone : classes)
        joined += (joined.empty() ? "" : "-") + std::to_string(zone.id);
    return joined;
}

// For a pupil with id 7 in classes 12 and 15 this gives uid=7, cls=12-15 and the range. A viewer
// who is no pupil and has no classes adds no field at all.
void AddAllFields(const Source& source, Fields* fields) {
    const vqWrongViewer& viewer = source.viewer;
    if (viewer.userType == vqWrongViewer::kPupil)
        Add(fields, "uid", viewer.userId);
    if (source.classes.empty())
        return;
    fields->emplace_back("cls", JoinedClassIds(source.classes));
    Add(fields, "range", viewer.IsPupilOrParent() ? 2 : 0);
}

const Child* FindChild(const Source& source, int userId) {
    for (const Child& child : source.children)
        if (child.userId == userId)
            return &child;
    return nullptr;
}

// The area's own id goes under the name of its level, and the levels above come from its parent
// ids. Level 1 with id 5 gives pro=5; level 3 with id 90, city 30 and province 5 gives pro=5,
// city=30, county=90.
void AddAreaFields(const Area& area, Fields* fields) {
    Add(fields, "range", 3);
    Add(fields, "pro", area.level == 1 ? area.id : area.provinceId);
    if (area.level == 2 || area.level == 3)
        Add(fields, "city", area.level == 2 ? area.id : area.cityId);
    if (area.level == 3)
        Add(fields, "county", area.id);
}

// False when the range names a child or an area that is not known.
bool AddRangeFields(const Range& range, const Source& source, const std::optional<Area>& area,
                    Fields* fields) {
    switch (range.kind) {
        case kAll:
            AddAllFields(source, fields);
            return true;
        case kSelf:
        // Both kinds send a single id and no "range" field.
        case kGrade:
            Add(fields, range.kind == kSelf ? "uid" : "grd", range.id);
            return true;
        case kClass:
        case kForcedClass:
            Add(fields, "cls", range.id);
            // The only difference between a class picked from the menu and a forced one: 2 for the
            // first, 0 for the second.
            Add(fields, "range", range.kind == kClass ? 2 : 0);
            return true;
        case kChild: {
            // The range holds only the child's user id; the class has to come from the source.
            const Child* child = FindChild(source, range.id);
            if (!child)
                return false;
            Add(fields, "uid", child->userId);
            Add(fields, "cls", child->classId);
            Add(fields, "range", 2);
            return true;
        }
        case kFavourites:
            Add(fields, "uid", range.id);
            Add(fields, "collect", 1);
            return true;
        // Shares range 3 with the areas and is told apart by pro=0.
        case kHelp:
            Add(fields, "range", 3);
            Add(fields, "pro", 0);
            return true;
        case kArea:
            // The area's details arrive separately from the range, so the ids are compared to keep
            // the details of another area out of the request.
            if (!area || area->id != range.id)
                return false;
            AddAreaFields(*area, fields);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<Range> BuildRangeMenu(const Source& source) {
    // A forced class comes before a forced user, and either one leaves a menu of a single entry.
    if (source.forcedClass.id != 0)
        return {{kForcedClass, source.forcedClass.id, "", source.forcedClass.name}};
    if (source.forcedUser.id != 0)
        return {{kSelf, source.forcedUser.id, "", source.forcedUser.name}};
    const vqWrongViewer& viewer = source.viewer;
    std::vector<Range> menu;
    if (source.children.empty())
        menu.push_back({kAll, 0, "wrong_range_all", ""});
    if (viewer.userType == vqWrongViewer::kPupil)
        menu.push_back({kSelf, viewer.userId, "wrong_range_self", ""});
    for (const Named& zone : source.classes)
        menu.push_back({kClass, zone.id, "@wrong_range_object", zone.name});
    // Without classes the first entry goes again, which is kAll when there are no children: a
    // pupil with neither then starts at kSelf. This has to happen before the children are added,
    // while the menu holds at most the first two kinds.
    if (source.classes.empty() && !menu.empty())
        menu.erase(menu.begin());
    for (const Child& child : source.children)
        menu.push_back({kChild, child.userId, "@wrong_range_studentall", child.name});
    menu.push_back({kFavourites, viewer.userId, "wrong_range_favorite", ""});
    for (const Named& grade : source.grades)
        menu.push_back({kGrade, grade.id, "@wrong_range_grade", grade.name});
    menu.push_back({kHelp, 0, "wrong_range_help", ""});
    for (const Named& area : source.areas)
        menu.push_back({kArea, area.id, "@wrong_range_object", area.name});
    return menu;
}

std::optional<Fields> ListFields(const Range& range, const Query& query, const Source& source,
                                 const std::optional<Area>& area) {
    Fields fields;
    // A range that cannot be resolved gives no fields at all, so a partly filled list never gets
    // out.
    if (!AddRangeFields(range, source, area, &fields))
        return std::nullopt;
    if (query.course != 0)
        Add(&fields, "course", query.course);
    // Help fixes the state at 3 and ignores the filter: a query.state of 1 still sends state=3.
    // For other ranges 0 means no filter and the field is left out.
    if (range.kind == kHelp)
        Add(&fields, "state", 3);
    else if (query.state != 0)
        Add(&fields, "state", query.state);
    Add(&fields, "page_index", query.page);
    Add(&fields, "page_size", kPageSize);
    if (query.wrongId != 0)
        Add(&fields, "comm_id", query.wrongId);
    return fields;
}

// Kinds not named here count as true, so a new kind shows the owner unless it is added.
bool ShowsOwner(int kind) {
    return kind != kSelf && kind != kGrade && kind != kHelp;
}

}  // namespace vqWrongRanges
