/*
 * Keeps the catalogue tree in memory and turns it into two JSON shapes, one for the pages and one
 * for the cache files. A node gets its parent link when it is constructed, and its app id and file
 * paths derive from that link. save stamps a node and writes its file; isExpired may load that
 * file before judging the stamp, so it has to run before a node's children are looked at. Loading
 * or clearing destroys the old child nodes, and pointers to them end there.
 */
#include "features/homework/outline/vqOutlineBaseItem.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <string>

namespace {

constexpr const char* kCacheFolder = "tkinfo/";
constexpr const char* kRootFile = "tkinfo/info.json";

// Whether the "children" of the form nest no deeper than levels, without walking further than that.
bool NestsWithin(vqJson* json, int levels) {
    // A null form counts as a leaf, so null elements pass this check and are skipped later by
    // readChildren.
    std::vector<vqJsonNode*>* children = json ? json->getArray("children") : nullptr;
    if (!children || children->empty())
        return true;
    // Children remain but no level is left. Starting with levels 1, a form with children passes,
    // while one with grandchildren gets here at 0 and fails.
    if (levels <= 0)
        return false;
    for (vqJsonNode* node : *children) {
        if (!NestsWithin(node ? node->getObject() : nullptr, levels - 1))
            return false;
    }
    return true;
}

std::string Below(const std::string& shareDir, const std::string& relative) {
    // "a" and "a/" both give "a/tkinfo/info.json"; an empty folder leaves the path relative.
    if (shareDir.empty() || shareDir.back() == '/')
        return shareDir + relative;
    return shareDir + "/" + relative;
}

bool IsChapterLevel(int type) {
    // Relies on the chapter types being numbered without a gap, 6 to 9.
    return type >= vqOutlineBaseItem::kChapter && type <= vqOutlineBaseItem::kTinySection;
}

}  // namespace

vqOutlineBaseItem::vqOutlineBaseItem(int type, vqOutlineBaseItem* parent, int appId)
    : m_pParent(parent), m_nType(type), m_nAppId(parent ? parent->getAppId() : appId) {}

std::unique_ptr<vqOutlineBaseItem> vqOutlineBaseItem::CreateRoot(int appId) {
    return std::unique_ptr<vqOutlineBaseItem>(new vqOutlineBaseItem(kRoot, nullptr, appId));
}

bool vqOutlineBaseItem::IsKnownType(int type) {
    // kRoot is not accepted, so neither a reply nor a cache file can put a second root below a
    // node.
    return (type >= kSchoolStage && type <= kTinySection) || type == kKnowledgeItem;
}

std::unique_ptr<vqOutlineBaseItem> vqOutlineBaseItem::createChild(int type) {
    if (!IsKnownType(type))
        return nullptr;
    return std::unique_ptr<vqOutlineBaseItem>(new vqOutlineBaseItem(type, this, m_nAppId));
}

bool vqOutlineBaseItem::addChild(std::unique_ptr<vqOutlineBaseItem> child) {
    // The parent link is fixed at construction and getFilePath climbs it, so a node adopted from
    // elsewhere would still use its old parent's folder.
    if (!child || child->m_pParent != this)
        return false;
    m_children.push_back(std::move(child));
    return true;
}

vqOutlineBaseItem* vqOutlineBaseItem::addChild(int type, uint64_t id, uint64_t indexId,
                                               const std::string& name) {
    std::unique_ptr<vqOutlineBaseItem> child = createChild(type);
    if (!child)
        return nullptr;
    child->m_nId = id;
    child->m_nIndexId = indexId;
    child->m_strName = name;
    m_children.push_back(std::move(child));
    // The vector holds pointers, so this address stays valid while more children are added, until
    // the children are cleared or read anew.
    return m_children.back().get();
}

vqOutlineBaseItem* vqOutlineBaseItem::findChild(uint64_t id) const {
    for (const auto& child : m_children) {
        if (child->m_nId == id)
            return child.get();
    }
    return nullptr;
}

std::unique_ptr<vqJson> vqOutlineBaseItem::toJson(bool withChildren) const {
    auto json = std::make_unique<vqJson>();
    json->setInt64("id", static_cast<int64_t>(m_nId));
    if (m_nIndexId != 0)
        json->setInt64("index_id", static_cast<int64_t>(m_nIndexId));
    json->setStdString("name", m_strName);
    if (withChildren)
        appendChildrenJson(json.get(), true);
    return json;
}

void vqOutlineBaseItem::appendChildrenJson(vqJson* json, bool withChildren) const {
    for (const auto& child : m_children)
        json->appendObjectToArray("data", child->toJson(withChildren).release(), true);
}

void vqOutlineBaseItem::writeFields(vqJson* json, int64_t update) const {
    json->setInt64("id", static_cast<int64_t>(m_nId));
    json->setInt64("index", static_cast<int64_t>(m_nIndexId));
    json->setStdString("name", m_strName);
    json->setInt("type", m_nType);
    json->setInt64("update", update);
}

// Shallow children carry update 0, so after loading each one counts as never fetched and turns to
// its own file when isExpired is asked.
void vqOutlineBaseItem::writeJson(vqJson* json, bool deep) const {
    writeFields(json, m_nUpdate);
    for (const auto& child : m_children) {
        auto object = std::make_unique<vqJson>();
        if (deep)
            child->writeJson(object.get(), true);
        else
            child->writeJsonShallow(object.get());
        json->appendObjectToArray("children", object.release(), true);
    }
}

void vqOutlineBaseItem::writeJsonShallow(vqJson* json) const {
    writeFields(json, 0);
}

bool vqOutlineBaseItem::readJson(vqJson* json) {
    // Checked before the first field is set, which keeps a refused form from changing the node and
    // bounds the recursion of readChildren.
    if (!json || !NestsWithin(json, kMaxFileDepth))
        return false;
    readFields(json);
    readChildren(json);
    return true;
}

void vqOutlineBaseItem::readFields(vqJson* json) {
    m_nId = static_cast<uint64_t>(json->getInt64("id", 0));
    m_nIndexId = static_cast<uint64_t>(json->getInt64("index", 0));
    m_strName = json->getString("name", "");
    // A file never changes what a node is: its type stays the one its parent made it with.
    m_nUpdate = json->getInt64("update", 0);
}

void vqOutlineBaseItem::readChildren(vqJson* json) {
    m_children.clear();
    std::vector<vqJsonNode*>* children = json->getArray("children");
    for (size_t i = 0; children && i < children->size(); ++i) {
        vqJson* object = (*children)[i] ? (*children)[i]->getObject() : nullptr;
        // A missing or unknown type yields no child, and everything nested below that element is
        // skipped with it.
        std::unique_ptr<vqOutlineBaseItem> child = object ? createChild(object->getInt("type", 0)) : nullptr;
        if (!child)
            continue;
        child->readFields(object);
        child->readChildren(object);
        m_children.push_back(std::move(child));
    }
}

std::string vqOutlineBaseItem::getFolderPath() const {
    if (!m_pParent)
        return kCacheFolder + std::to_string(m_nAppId) + "/";
    // With app 3, stage 2 and subject 5, the subject's folder is "tkinfo/3/2/5/" and its file
    // "tkinfo/3/2/5.json".
    return m_pParent->getFolderPath() + std::to_string(m_nId) + "/";
}

std::string vqOutlineBaseItem::getFilePath() const {
    if (!m_pParent)
        return kRootFile;
    return m_pParent->getFolderPath() + std::to_string(m_nId) + ".json";
}

std::string vqOutlineBaseItem::dump(int depth) const {
    std::string out;
    dumpInto(depth, &out);
    return out;
}

void vqOutlineBaseItem::dumpInto(int depth, std::string* out) const {
    out->append(static_cast<size_t>(depth > 0 ? depth : 0), '\t');
    *out += std::to_string(m_nId) + "\t" + m_strName + "\t" + std::to_string(m_nIndexId) + "\r\n";
    for (const auto& child : m_children)
        child->dumpInto(depth + 1, out);
}

bool vqOutlineBaseItem::save(const std::string& shareDir, int64_t now) {
    if (IsChapterLevel(m_nType))
        return true;
    // Stamped first because writeJson copies m_nUpdate into the file; the stamp in memory stays
    // even when the write fails.
    m_nUpdate = now;
    const std::string path = Below(shareDir, getFilePath());
    vq_make_parent_dirs(path.c_str());
    vqJson json;
    writeJson(&json, m_nType == kVolume);
    return json.saveToFile(path.c_str());
}

// A node stamped 1000 is still fresh at 87399 (86399 seconds old) and expired at 87400.
bool vqOutlineBaseItem::isExpired(const std::string& shareDir, int64_t now) {
    if (IsChapterLevel(m_nType))
        return false;
    if (m_nUpdate <= 0 && !m_bFileRead && m_nType != kVolume) {
        // Set before the attempt, so a missing, oversized or unreadable file is not tried again
        // for this node.
        m_bFileRead = true;
        const std::string path = Below(shareDir, getFilePath());
        const int64_t size = vq_file_size(path.c_str());
        vqJson json;
        // The file lies where the node's id puts it: a changed "id" in it does not move the node.
        const uint64_t id = m_nId;
        if (size > 0 && size <= kMaxFileBytes && json.loadFromFile(path.c_str()))
            readJson(&json);
        m_nId = id;
    }
    // Compared without a subtraction that could overflow on a stamp from a file.
    return m_nUpdate <= 0 || m_nUpdate > now || now - m_nUpdate >= kLifetimeSeconds;
}
