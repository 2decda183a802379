#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqNewsEditScene;

// The common part of the editor's two choosers over "ui/NewsScene/ggwzfblm.json": a title, back, OK and one
// list of headers and check-box rows ordered by their control order. It keeps its editor while it lives.
class vqNewsChooserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/ggwzfblm.json";
    ~vqNewsChooserScene() override;
    bool init() override;
    void SetEditor(vqNewsEditScene* editor);

protected:
    virtual void onOkClicked() = 0;
    // A tap that ended on a row made by AddRow.
    virtual void onRowTapped(CLCBase* row) = 0;
    void SetTitle(const char* key);
    void AddHeader(int order, const char* key);
    // A check-box row with its text; a tappable row reports its taps to onRowTapped.
    CLCBase* AddRow(int order, int subOrder, const std::string& text, bool tappable);
    void RemoveRows(int order);
    // The rows of that first order key, in list order.
    std::vector<CLCBase*> Rows(int order) const;
    void SortAndShow();
    static CLCCheckButton* CheckOf(CLCBase* row);

    vqNewsEditScene* m_pEditor = nullptr;  // retained
    CLCListView* m_pList = nullptr;

private:
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);

    CLCBase* m_pHeaderTemplate = nullptr;  // retained
    CLCBase* m_pRowTemplate = nullptr;     // retained
};
