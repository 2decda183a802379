#pragma once

#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqLiftedRow.h"

#include <map>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;

// The screen on which the user puts the portal's columns in his own order: a long press picks a row up,
// dragging it over another row swaps the two, and the confirm button stores the order that the portal's
// tabs follow. Back leaves without storing.
class vqNewsVqzoHomeScene::vqColumnListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/ggwzfblm.json";
    static constexpr int kGhostZ = 200;

    // The screen in its scene, ready to push; the selected column's name keeps the template's colour.
    static cocos2d::CCScene* scene(std::vector<vqNewsColumnName> columns, int selectedColumnId);
    ~vqColumnListScene() override;

    bool init() override;
    void onEnter() override;

    // The column ids from the top down.
    const std::vector<int>& Order() const { return m_order; }

private:
    vqColumnListScene(std::vector<vqNewsColumnName> columns, int selectedColumnId)
        : m_columns(std::move(columns)), m_nSelectedColumnId(selectedColumnId) {}
    void PlaceListBelowHint();
    void MakeRows();
    void OrderRows();
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    void StartDrag(int columnId);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void FollowFinger(const cocos2d::CCPoint& location);
    void EndDrag();
    bool OnButton(int id, void* p1, void* p2, void* userData);

    std::vector<vqNewsColumnName> m_columns;
    int m_nSelectedColumnId;
    std::vector<int> m_order;
    std::map<int, CLCBase*> m_rows;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;
    // The drag: the column picked up and the copy of its row under the finger.
    int m_nDragged = -1;
    vqLiftedRow m_lifted;
};
