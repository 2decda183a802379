/*
 * Builds the JSON text that describes a school's organization: its titles, its staff count and the
 * tree of departments. DemoOrganDefine reads all departments in one query and groups them by
 * parent; AppendSubs then walks down from parent 0 without touching the database again. A school
 * without departments gives an empty string.
 */
#include "tools/demo-server/routes/DemoOrganization.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"

#include <map>
#include <set>
#include <vector>

namespace demo {
namespace {

struct Department {
    int64_t id = 0;
    int64_t parent = 0;
    std::string name;
    int64_t admin = 0;
    // Sent to the client as "group_depart".
    int64_t group = 0;
    int64_t members = 0;
};

// Writes the departments below parent into node's "subs"; a department met twice (a cycle) is left out.
void AppendSubs(vqJson* node, int64_t parent, int level, const std::multimap<int64_t, Department>& byParent,
                std::set<int64_t>* placed) {
    // Set even when nothing follows, so a department without children has an empty array.
    node->setEmptyArray("subs");
    const auto [first, last] = byParent.equal_range(parent);
    for (auto it = first; it != last; ++it) {
        const Department& department = it->second;
        // Each id is expanded at most once, which also makes the recursion end.
        if (!placed->insert(department.id).second)
            continue;
        auto* child = new vqJson();
        child->setInt64("id", department.id);
        child->setStdString("name", department.name);
        child->setInt64("level", level);
        child->setInt64("num", department.members);
        child->setInt64("group_branch", 0);
        child->setInt64("group_depart", department.group);
        child->setInt64("admin_id", department.admin);
        AppendSubs(child, department.id, level + 1, byParent, placed);
        node->appendObjectToArray("subs", child, true);
    }
}

}  // namespace

std::string DemoOrganDefine(DemoDatabase& db, int64_t schoolId) {
    std::multimap<int64_t, Department> byParent;
    // The member count covers the department itself, not those below it.
    for (const DbRow& row : db.select("SELECT d.id, d.parent_id, d.name, d.admin_id, d.group_id,"
                                      " (SELECT COUNT(*) FROM org_memberships m WHERE m.depart_id = d.id)"
                                      " FROM org_departments d WHERE d.school_id = ? ORDER BY d.id",
                                      {schoolId})) {
        Department department{
            DemoDatabase::toInt(row[0]), DemoDatabase::toInt(row[1]), row[2],
            DemoDatabase::toInt(row[3]), DemoDatabase::toInt(row[4]), DemoDatabase::toInt(row[5])};
        // Equal keys keep their insertion order, so siblings stay sorted by id as the query
        // returned them.
        byParent.emplace(department.parent, department);
    }
    if (byParent.empty())
        return std::string();
    vqJson definition;
    vqJson* titles = definition.getObject("titles", true);
    for (const DbRow& row :
         db.select("SELECT id, name, sys FROM org_titles WHERE school_id = ? ORDER BY id", {schoolId})) {
        vqJson* title = titles->getObject(row[0].c_str(), true);
        title->setStdString("name", row[1]);
        title->setInt64("sys", DemoDatabase::toInt(row[2]));
    }
    // Counts users of the school, not memberships, so it need not equal the sum of the
    // departments' numbers.
    const int64_t staff = DemoDatabase::toInt(
        db.selectOne("SELECT COUNT(*) FROM users WHERE role = 3 AND school_id = ?", {schoolId}, "0"));
    definition.setInt64("num", staff);
    vqJson* root = definition.getObject("root", true);
    root->setInt64("id", schoolId);
    root->setStdString("name", db.selectOne("SELECT name FROM schools WHERE id = ?", {schoolId}));
    root->setInt64("level", 0);
    root->setInt64("num", staff);
    // With several admins the lowest id is taken, with none 0.
    root->setInt64(
        "admin_id",
        DemoDatabase::toInt(db.selectOne(
            "SELECT id FROM users WHERE school_admin = 1 AND school_id = ? ORDER BY id", {schoolId}, "0")));
    std::set<int64_t> placed;
    // Top departments have parent 0 and get level 1, below the school's 0. One whose chain of
    // parents does not lead to 0 is not reached and stays out of the tree.
    AppendSubs(root, 0, 1, byParent, &placed);
    std::string text;
    definition.toString(&text);
    return text;
}

}  // namespace demo
