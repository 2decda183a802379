#pragma once

#include <map>
#include <string>
#include <vector>

class vqJsonNode;

// One category of the campaign templates: its id, name and its subcategories' ids in reply order.
struct TemplateCategory {
    int id = 0;
    std::string name;
    std::vector<int> subcategories;
};

// The template categories of the catalogue reply. The elements may come in any order: every named id is
// taken first, then the parent links, so a parent given after its child is still a top-level category
// with the child under it. An element whose parents lead back to itself stays top-level; one whose parent
// is not in the reply is under no category.
class vqTemplateCatalog {
public:
    // How far a chain of parents is followed to find a loop.
    static constexpr int kMaxParentSteps = 64;

    // Replaces what was read before; elements without an id of 1 or more or without a name are skipped.
    void read(const std::vector<vqJsonNode*>& data);
    void clear();
    // The categories without parent, in reply order.
    const std::vector<const TemplateCategory*>& topLevel() const { return m_topLevel; }
    // Null for an id not read.
    const TemplateCategory* find(int id) const;

private:
    bool leadsBackTo(int id, int parent) const;

    std::map<int, TemplateCategory> m_categories;
    std::map<int, int> m_parents;
    std::vector<const TemplateCategory*> m_topLevel;
};
