/*
 * Serves a picker scene from a tree of nodes that is filled one level at a time, when a node is
 * opened. Areas down to the county come from session data and are copied out in the same call;
 * schools, classes and teachers are requested over HTTP. For those, loadItems returns with nothing
 * added, the reply handler hangs the new nodes into the tree, and Announce tells the notifier
 * which node is ready. A later loadItems for that node is answered from the tree. Requests carry
 * raw node pointers, so the tree must outlive them.
 */
#include "features/login/registration/vqRegionPicker.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqObjectElements.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <map>
#include <new>
#include <set>

using namespace cocos2d;

namespace {

// The order matters: area children are made with the parent's level plus one, and hasChildren
// tests a range of levels.
enum Level { kRoot, kProvince, kCity, kCounty, kSchool, kGrade, kClass, kTeacher };
constexpr int kTeacherRole = 1;

// The scene gets new objects rather than the tree's nodes. Level and id travel with them, and
// loadItems needs that pair to find the node again.
void CopyChildren(vqPickerNode* node, CCArray* out) {
    for (unsigned i = 0; i < node->ChildCount(); ++i) {
        vqPickerNode* child = node->ChildAt(i);
        out->addObject(vqPickerObject::create(child->level, child->id, child->name.c_str(), child->flags));
    }
}

// Ids already below the node: a reply that repeats one adds it once.
std::set<int> ChildIds(vqPickerNode* node) {
    std::set<int> ids;
    for (unsigned i = 0; i < node->ChildCount(); ++i)
        ids.insert(node->ChildAt(i)->id);
    return ids;
}

}  // namespace

vqRegionPicker* vqRegionPicker::create() {
    auto* picker = new (std::nothrow) vqRegionPicker();
    // Covers a failed allocation as well as a picker whose root could not be made; the macro skips
    // null.
    if (!picker || !picker->m_pRoot) {
        CC_SAFE_RELEASE(picker);
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

vqRegionPicker::vqRegionPicker() {
    m_pRoot = vqPickerNode::CreateNode(kRoot, 0, "root", 0);
    CC_SAFE_RETAIN(m_pRoot);
    // Holds a reference to each area that a node points to through its attachment, for as long as
    // the picker lives.
    m_pAreas = CCArray::create();
    m_pAreas->retain();
}

vqRegionPicker::~vqRegionPicker() {
    // Comes before the releases, because a reply arriving later would use this picker and a node
    // of the released tree.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pRoot);
    CC_SAFE_RELEASE(m_pAreas);
}

bool vqRegionPicker::hasChildren(vqPickerScene*, int level, int) {
    // Judged by level alone, without looking at the tree or asking the server, so a node can be
    // reported as having children and still turn out empty. Teachers are the leaves.
    return level >= kRoot && level <= kClass;
}

void vqRegionPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    // Clears the pointer only for the scene that is still registered; if another scene has called
    // loadItems since, that one stays.
    if (m_pNotifier == notifier)
        m_pNotifier = nullptr;
}

void vqRegionPicker::AddAreaChildren(vqPickerNode* node, CAreaInfo* area) {
    if (!area)
        return;
    for (CAreaInfo* child : area->Children()) {
        // Skipped together with everything below it, since its children are not lifted to this
        // level.
        if (child->m_bDirectlyAdministered)
            continue;
        vqPickerNode* made =
            vqPickerNode::CreateNode(node->level + 1, child->m_nId, child->m_strName.c_str(), 0);
        if (!made)
            return;
        // The attachment lets the next level be read from the area itself, and a county's request
        // take its three ids from it.
        made->attachment = child;
        m_pAreas->addObject(child);
        node->AddChild(made);
    }
}

void vqRegionPicker::loadItems(vqPickerScene* scene, int level, int id, CCArray* out) {
    // Set on every call, so a reply is announced to the scene that asked last, even if another one
    // started the request.
    m_pNotifier = scene;
    vqPickerNode* node = level == kRoot ? m_pRoot : m_pRoot->Find(level, id);
    if (!node)
        return;
    // No children means not loaded yet. A node whose reply brought none is therefore asked for
    // again at the next opening.
    if (node->ChildCount() == 0) {
        switch (level) {
            case kRoot:
                AddAreaChildren(node, GetSessionDataServices().GetArea(m_nTopArea - 1));
                break;
            case kProvince:
            case kCity:
                AddAreaChildren(node, static_cast<CAreaInfo*>(node->attachment));
                break;
            case kCounty: {
                auto* area = static_cast<CAreaInfo*>(node->attachment);
                char url[160];
                // The fixed text and three ints of at most 11 characters each stay under 100
                // characters, well within the buffer.
                snprintf(url, sizeof url, "/rest/classes/schlist.ashx?p=1&size=1000&pro=%d&city=%d&county=%d",
                         area ? area->GetProvinceId() : 0, area ? area->GetCityId() : 0,
                         area ? area->GetCountyId() : 0);
                Fetch(url, node, &vqRegionPicker::OnSchoolsReply);
                // Leaves out untouched: the schools do not exist yet, and the scene hears of them
                // through Announce.
                return;
            }
            case kSchool:
                Fetch("/rest/classes/classlist.ashx?zone_id=" + std::to_string(id), node,
                      &vqRegionPicker::OnClassesReply);
                return;
            case kClass:
                Fetch("/rest/zone/" + std::to_string(id) + "/all?page=1&page_size=1000", node,
                      &vqRegionPicker::OnTeachersReply);
                return;
            // A grade normally has its classes already, because the school's reply builds both
            // levels at once; there is no request for a grade alone.
            default:
                return;
        }
    }
    // Reached by area levels, filled just now or earlier, and by any other node that already has
    // children.
    CopyChildren(node, out);
}

// One request per node at a time: a second opening while it runs would add its answer twice.
void vqRegionPicker::Fetch(const std::string& url, vqPickerNode* node,
                           void (vqRegionPicker::*reply)(int, vqHttpResponse*, void*)) {
    vqApiSvr* servers = vqApp::GetApiSvr();
    CVQHttpClient* api = servers ? servers->GetApiSocket() : nullptr;
    // The request is the last condition, so it is not sent while the node is still waiting. If it
    // is refused, the node is not marked and the next opening can try again.
    if (!api || m_fetching.count(node) ||
        !api->Request(url.c_str(), this, static_cast<SEL_HttpResponse>(reply), node))
        return;
    m_fetching.insert(node);
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

vqPickerNode* vqRegionPicker::TakeReply(int status, vqHttpResponse* response, void* userData,
                                        vqJson** reply) {
    auto* node = static_cast<vqPickerNode*>(userData);
    // Done before the result is checked, so that a failed reply also frees the node for another
    // attempt.
    m_fetching.erase(node);
    *reply = CheckHttpResult(status, response, 0, this, nullptr);
    // The node is returned only together with a usable reply, so the handlers need to test just
    // the node.
    return *reply ? node : nullptr;
}

void vqRegionPicker::Announce(vqPickerNode* node) {
    // Without a notifier the new nodes still stay in the tree, ready for the next loadItems.
    if (m_pNotifier)
        m_pNotifier->OnItemsLoaded(node->level, node->id);
}

// A school without an id or a name is left out; the others of the reply still come.
void vqRegionPicker::OnSchoolsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = nullptr;
    vqPickerNode* county = TakeReply(status, response, userData, &reply);
    vqJson* data = county ? reply->getObject("data", false) : nullptr;
    if (!data || data->getInt("total", 0) == 0)
        return;
    std::set<int> known = ChildIds(county);
    for (vqJson* school : ObjectElementsOf(data, "zone")) {
        const int id = school->getInt("zone_id", 0);
        const std::string name = school->getString("zone_name", "");
        // The id is recorded last, after the other tests. An entry without a name does not use up
        // its id, so a later entry with the same id and a name is still added.
        if (id <= 0 || name.empty() || !known.insert(id).second)
            continue;
        if (vqPickerNode* node = vqPickerNode::CreateNode(kSchool, id, name.c_str(), 0))
            county->AddChild(node);
    }
    Announce(county);
}

// Grades are made from their first class and listed in ascending order of grade.
void vqRegionPicker::OnClassesReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = nullptr;
    vqPickerNode* school = TakeReply(status, response, userData, &reply);
    const std::vector<vqJson*> classes = school ? ObjectElementsOf(reply, "data") : std::vector<vqJson*>();
    if (classes.empty())
        return;
    std::map<int, vqPickerNode*> grades;
    std::set<int> known;
    // Holds the grade nodes while they are outside the tree; the map has plain pointers and owns
    // nothing.
    CCArray* keep = CCArray::create();
    for (vqJson* element : classes) {
        const int grade = element->getInt("grade", 0);
        const int id = element->getInt("zone_id", 0);
        if (!known.insert(id).second)
            continue;
        // A reference into the map: the first class of a grade finds null here, and the assignment
        // below stores the new node for the classes that follow.
        vqPickerNode*& gradeNode = grades[grade];
        if (!gradeNode) {
            // The id is derived from the first class of the grade: class 5001 in grade 3 gives the
            // grade node 5004.
            gradeNode = vqPickerNode::CreateNode(kGrade, id + grade, element->getString("grade_name", ""), 0);
            // Nothing has been added to the school yet, so it stays childless and its next opening
            // sends the request again.
            if (!gradeNode)
                return;
            keep->addObject(gradeNode);
        }
        if (vqPickerNode* node = vqPickerNode::CreateNode(kClass, id, element->getString("zone_name", ""), 0))
            gradeNode->AddChild(node);
    }
    // The map iterates by key, so classes arriving for grades 3, 1 and 2 give the order 1, 2, 3.
    // Within a grade the classes keep the order of the reply.
    for (const auto& [grade, node] : grades)
        school->AddChild(node);
    Announce(school);
}

void vqRegionPicker::OnTeachersReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = nullptr;
    vqPickerNode* group = TakeReply(status, response, userData, &reply);
    const std::vector<vqJson*> members = group ? ObjectElementsOf(reply, "zm") : std::vector<vqJson*>();
    if (members.empty())
        return;
    // The reply replaces the earlier list instead of adding to it. An empty reply has already
    // returned above and leaves the old children in place.
    group->RemoveAllChildren();
    std::set<int> known;
    for (vqJson* member : members) {
        const int id = member->getInt("user_id", 0);
        // The role is tested first, so only teachers enter the set. A user listed first in another
        // role and then as a teacher is still added.
        if (member->getInt("role", 0) != kTeacherRole || !known.insert(id).second)
            continue;
        if (vqPickerNode* node = vqPickerNode::CreateNodeWithImage(
                kTeacher, id, member->getString("uname", ""), "", vqPickerObject::kPicture))
            group->AddChild(node);
    }
    // Sent even when none of the members was a teacher, in which case the group is left without
    // children.
    Announce(group);
}

void vqRegionPicker::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    for (int id : ids)
        CCLog("%d", id);
}
