#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class vqJson;
struct CSelectItem;

// One area of a selection tree: provinces hold cities, cities hold counties, ordered by ascending id.
struct CSelectionAreaNode {
    int32_t id = 0;
    std::string name;
    std::map<int32_t, CSelectionAreaNode> children;
};

// The area tree of one family of selection screens, kept for the whole run and replaced whole by each area
// reply. An absent id reads as an empty node (id 0, no name, no children).
class CSelectionAreaTree {
public:
    // The trees of the registration screens and of the registration QR-code screens.
    static CSelectionAreaTree& Registration();
    static CSelectionAreaTree& QRCode();

    bool IsEmpty() const { return m_provinces.empty(); }
    // Reads the reply's "data": type 1 provinces, 2 cities, 3 counties; other types are skipped. A city
    // or county whose parent is not listed still lands under that parent's id, without a name.
    void Replace(vqJson* reply);
    void Clear() { m_provinces.clear(); }

    const CSelectionAreaNode& Province(int32_t province) const;
    const CSelectionAreaNode& City(int32_t province, int32_t city) const;
    const CSelectionAreaNode& County(int32_t province, int32_t city, int32_t county) const;
    // The lowest child id of a node; 0 without children.
    static int32_t FirstChild(const CSelectionAreaNode& node);
    // The provinces, or the children of a node, as list items in ascending id order.
    std::vector<CSelectItem> Provinces() const;
    static std::vector<CSelectItem> ItemsOf(const CSelectionAreaNode& node);

private:
    static std::vector<CSelectItem> ItemsOf(const std::map<int32_t, CSelectionAreaNode>& nodes);
    static const CSelectionAreaNode& Child(const std::map<int32_t, CSelectionAreaNode>& nodes, int32_t id);
    std::map<int32_t, CSelectionAreaNode> m_provinces;
};
