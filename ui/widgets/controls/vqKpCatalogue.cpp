/*
 * Keeps a tree of numbered nodes in a JSON document that is read from the share folder and written
 * back by Reset and StoreLevel. A course is a top member named by its decimal id; below it,
 * children sit in the "list" of their parent. Reading and storing a level both start at ParentOf,
 * which follows the ids down to the object above that level. ValidNodes sifts the data on its way
 * in and again when LevelNodes reads it.
 */
#include "ui/widgets/controls/vqKpCatalogue.h"

#include "base/vqJson.h"
#include "runtime/vqAppFolderServices.h"

#include <set>

namespace {

constexpr const char* kVersionKey = "version";
constexpr const char* kListKey = "list";

// Takes null as well, so the result of findNode can be passed straight in.
bool IsNumber(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

vqJson* FindById(std::vector<vqJsonNode*>* nodes, int id) {
    if (!nodes)
        return nullptr;
    for (vqJsonNode* node : *nodes) {
        // Elements that are no objects or have no integer id are passed over; of several with the
        // same id the first is found.
        vqJson* object = node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (object && IsNumber(object->findNode("id", false)) && object->getInt("id", -1) == id)
            return object;
    }
    return nullptr;
}

}  // namespace

vqKpCatalogue& vqKpCatalogue::Shared() {
    static std::unique_ptr<vqKpCatalogue> shared;
    return InShareFolder(shared, kFileName);
}

vqKpCatalogue& vqKpCatalogue::SharedTree() {
    static std::unique_ptr<vqKpCatalogue> shared;
    return InShareFolder(shared, kTreeFileName);
}

vqKpCatalogue& vqKpCatalogue::InShareFolder(std::unique_ptr<vqKpCatalogue>& held, const char* name) {
    const std::string path = GetAppFolderServices().GetShareDir() + "/" + name;
    // The path is compared on each call, and a changed folder destroys the held catalogue. Fetch
    // the reference anew instead of keeping it.
    if (!held || held->path_ != path)
        held.reset(new vqKpCatalogue(path));
    return *held;
}

vqKpCatalogue::vqKpCatalogue(std::string path) : path_(std::move(path)), document_(std::make_unique<vqJson>()) {
    if (!document_->loadFromFile(path_.c_str())) {
        // Whatever a failed load left in the document is dropped with it.
        document_ = std::make_unique<vqJson>();
    }
}

int vqKpCatalogue::GetVersion() {
    return document_->getInt(kVersionKey, 0);
}

void vqKpCatalogue::Reset(int version) {
    // FindNode and FindLevel hand out pointers into this document, so look nodes up again after a
    // reset.
    document_->clear(true);
    document_->setInt(kVersionKey, version);
    Save();
}

bool vqKpCatalogue::Save() {
    return document_->saveToFile(path_.c_str());
}

vqJson* vqKpCatalogue::FindNode(int course, const int ids[kLevels]) {
    if (course < 0 || ids[0] < 0)
        return nullptr;
    vqJson* node = FindById(document_->getArray(std::to_string(course).c_str()), ids[0]);
    // The ids 3, 7, -1, -1 lead to node 7 below node 3. If an id is not found the answer is null,
    // not the last node reached.
    for (int level = 1; node && level < kLevels && ids[level] >= 0; ++level)
        node = FindById(node->getArray(kListKey), ids[level]);
    return node;
}

// The object holding the level's member: the catalogue for book versions, else the node of the level above.
vqJson* vqKpCatalogue::ParentOf(int course, const int ids[kLevels], int level) {
    if (course < 0 || level < 1 || level > kLevels)
        return nullptr;
    if (level == 1)
        return document_.get();
    // A negative id above the level must be refused here, because FindNode would stop at it and
    // answer a node too far up.
    for (int above = 0; above < level - 1; ++above)
        if (ids[above] < 0)
            return nullptr;
    // The ids from the level itself downwards are blanked so that FindNode ends at the parent:
    // level 3 with 3, 7, 12, -1 looks up 3, 7, -1, -1.
    int path[kLevels] = {-1, -1, -1, -1};
    for (int above = 0; above < level - 1; ++above)
        path[above] = ids[above];
    return FindNode(course, path);
}

vqJsonNode* vqKpCatalogue::LevelMember(int course, const int ids[kLevels], int level) {
    vqJson* parent = ParentOf(course, ids, level);
    if (!parent)
        return nullptr;
    const std::string key = level == 1 ? std::to_string(course) : kListKey;
    vqJsonNode* member = parent->findNode(key.c_str(), false);
    // A member that is not an array counts as not loaded.
    return member && member->kind == vqJsonNode::kArray ? member : nullptr;
}

std::vector<vqJsonNode*>* vqKpCatalogue::FindLevel(int course, const int ids[kLevels], int level) {
    vqJsonNode* member = LevelMember(course, ids, level);
    return member ? member->getArray() : nullptr;
}

std::optional<std::vector<vqKpCatalogue::Node>> vqKpCatalogue::LevelNodes(int course, const int ids[kLevels],
                                                                          int level) {
    vqJsonNode* member = LevelMember(course, ids, level);
    // Keeps "not loaded" apart from "loaded but empty", which gives an empty vector.
    if (!member)
        return std::nullopt;
    return ValidNodes(member);
}

std::vector<vqKpCatalogue::Node> vqKpCatalogue::ValidNodes(vqJsonNode* data) {
    std::vector<Node> nodes;
    if (!data || data->kind != vqJsonNode::kArray)
        return nodes;
    std::set<int> seen;
    for (vqJsonNode* element : *data->getArray()) {
        vqJson* source = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        vqJsonNode* name = source ? source->findNode("name", false) : nullptr;
        if (!source || !IsNumber(source->findNode("id", false)) || !name || name->kind != vqJsonNode::kString)
            continue;
        const int id = source->getInt("id", -1);
        // Only usable elements get this far, so a nameless one does not use up its id: 5 without a
        // name, 5 "A" and 5 "B" leave just "A".
        if (!seen.insert(id).second)
            continue;
        // Volumes tell the grades they are taught in.
        const int grade = IsNumber(source->findNode("grade", false)) ? source->getInt("grade", 0) : -1;
        nodes.push_back({id, name->text, grade});
    }
    return nodes;
}

bool vqKpCatalogue::StoreLevel(int course, const int ids[kLevels], int level, vqJsonNode* data) {
    vqJson* parent = ParentOf(course, ids, level);
    // Checked before anything is built, so a refused call leaves the catalogue as it was.
    if (!parent || !data || data->kind != vqJsonNode::kArray)
        return false;
    const std::string key = level == 1 ? std::to_string(course) : kListKey;
    auto* nodes = new vqJsonNode();
    nodes->setKey(key.c_str());
    nodes->appendNode(nullptr);
    // Only id, name and grade are copied. The new nodes have no "list", so their children count as
    // not loaded until they are stored by calls of their own.
    for (const Node& node : ValidNodes(data)) {
        auto* copy = new vqJson();
        copy->setInt("id", node.id);
        copy->setStdString("name", node.name);
        // A node without a grade gets no such member, and ValidNodes reads it as -1 again.
        if (node.grade >= 0)
            copy->setInt("grade", node.grade);
        auto* item = new vqJsonNode();
        item->setObject(copy, true);
        nodes->appendNode(item);
    }
    parent->putNode(nodes);
    // False at this point means that the file was not written; the level is already in the
    // document in memory.
    return Save();
}
