#pragma once

#include "features/home/vqNewAppCell.h"
#include "ui/scene/CEasyScene.h"

#include <deque>
#include <functional>
#include <set>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqAppGroupInfo;
class vqHomePageScene;

// The all-apps screen behind the home grid's last tile: the user's common apps first, then one section
// per app category. In edit mode apps move into and out of the common section; leaving edit mode keeps
// the choice in the user's own app group and refreshes the home grid. UI thread only.
class vqAppListScene : public CEasyScene {
public:
    static constexpr int kMaxCommonApps = 11;

    // The apps the home grid and the common section show; the first `locked` of them cannot be moved.
    struct CommonApps {
        std::vector<int> ids;
        int locked = 0;
    };

    vqAppListScene();
    ~vqAppListScene() override;
    // Null when the layout has no grid or cell template.
    static vqAppListScene* create();
    // An engine scene holding a new screen opened from the page (which may be null); null on failure.
    static cocos2d::CCScene* scene(vqHomePageScene* page);
    // The screen shown now; null when none.
    static vqAppListScene* Current();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void SetHomePage(vqHomePageScene* page) { homePage = page; }

    // The recommended group's locked apps, then the user's own group (or, without one, the rest of the
    // recommended group), without the lobby, unlisted apps and repeats; at most 11.
    static CommonApps CollectCommonAppIds(const std::vector<vqAppGroupInfo*>& groups,
                                          const std::function<bool(int)>& listed);
    // The same from the session's app groups and app list; false when there are no app groups.
    static bool CollectCommonAppIds(CommonApps* out);
    // The home grid's column count, which the sections use when it is larger than their own.
    static void SetHomeColumns(int columns);

    void BuildSections();
    void OnCellTapped(cocos2d::CCNode* node, int phase);
    bool OnEditClicked(int id, void* p1, void* p2, void* userData);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    vqNewAppCell* FindCellByAppId(int appId);

    bool IsEditing() const { return editing; }
    size_t GetSectionCount() const { return sections.size(); }
    // The app ids of a section's cells in their order.
    std::vector<int> GetSectionAppIds(size_t section) const;
    CLCBase* GetSectionHeader(size_t section) const;
    CLCBase* GetSectionGrid(size_t section) const;
    int GetColumns() const { return columns; }

private:
    struct Section {
        CLCBase* separator = nullptr;  // null for the common section
        CLCBase* header = nullptr;
        CLCBase* grid = nullptr;
        std::vector<vqNewAppCell*> cells;
        std::set<int> ids;
    };

    bool TakeTemplates();
    void ClearSections();
    Section& AddSection(CLCBase* separator, CLCBase* header, const std::vector<int>& appIds);
    void AddCell(Section& section, vqNewAppCell* cell);
    void RemoveCell(Section& section, vqNewAppCell* cell);
    void PlaceCells(Section& section);
    void Relayout();
    void MoveToCommon(Section& from, vqNewAppCell* cell);
    void MoveBack(vqNewAppCell* cell);
    void StoreMyApps();
    void UpdateMarks();
    Section* SectionOf(vqNewAppCell* cell, size_t* position);

    vqHomePageScene* homePage = nullptr;  // not retained: the home page outlives the screen
    CLCListView* listView = nullptr;      // in the layout
    CLCBase* editButton = nullptr;        // in the layout
    // Retained and out of the layout.
    CLCBase* headerTemplate = nullptr;
    CLCBase* gridTemplate = nullptr;
    CLCBase* separatorTemplate = nullptr;
    CLCBase* cellTemplate = nullptr;
    cocos2d::CCArray* cells = nullptr;  // retained vqNewAppCell objects
    std::deque<Section> sections;  // the common section first; references stay valid
    int columns = 1;
    int lockedCount = 0;
    bool editing = false;
    bool changed = false;
    std::vector<int> movable;
    std::vector<int> savedMovable;
};
