/*
 * Turns a flat list of category elements into a tree in two passes: the first fills the maps of
 * names and parents, the second files each id at top level or under its parent. The top-level list
 * points into the category map, whose nodes keep their addresses as others are added, so those
 * pointers hold until the next clear or read.
 */
#include "features/newcampaign/templates/vqTemplateCatalog.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

void vqTemplateCatalog::clear() {
    m_categories.clear();
    m_parents.clear();
    m_topLevel.clear();
}

void vqTemplateCatalog::read(const std::vector<vqJsonNode*>& data) {
    clear();
    std::vector<int> order;
    for (const vqJsonNode* element : data) {
        vqJson* object = element ? element->getObject() : nullptr;
        if (!object)
            continue;
        const int id = object->getInt("cate_id", 0);
        const std::string name = object->getString("cate_name", "");
        // Of elements with the same id the first wins.
        if (id < 1 || name.empty() || m_categories.count(id) != 0)
            continue;
        m_categories[id] = TemplateCategory{id, name, {}};
        m_parents[id] = object->getInt("parent_id", 0);
        order.push_back(id);
    }
    for (int id : order) {
        const int parent = m_parents[id];
        if (parent == 0 || leadsBackTo(id, parent)) {
            m_topLevel.push_back(&m_categories[id]);
            continue;
        }
        if (auto found = m_categories.find(parent); found != m_categories.end())
            found->second.subcategories.push_back(id);
    }
}

// With 5 under 7 and 7 under 5, both lead back to themselves. With 3 under that pair, the walk
// from 3 circles until the step limit and gives false, so 3 is still filed under its parent.
bool vqTemplateCatalog::leadsBackTo(int id, int parent) const {
    for (int step = 0; step < kMaxParentSteps && parent != 0; ++step) {
        if (parent == id)
            return true;
        auto found = m_parents.find(parent);
        if (found == m_parents.end())
            return false;
        parent = found->second;
    }
    return false;
}

const TemplateCategory* vqTemplateCatalog::find(int id) const {
    auto found = m_categories.find(id);
    return found == m_categories.end() ? nullptr : &found->second;
}
