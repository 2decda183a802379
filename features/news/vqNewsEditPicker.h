#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqNewsVqzoEditScene;

// What the article editor's two pickers share over "ui/NewsVqzoScene/ggwzfblm.json": a title, back, OK
// and one list of rows cloned from the layout's hidden templates, each row a kind and an index. A touch on
// a row acts on its check box, which takes no touches itself. The result goes straight into the editor.
class vqNewsEditPicker : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/ggwzfblm.json";
    // Row kinds, which are also their order.
    enum RowKind { kRangeHeading = 1, kIdentityRow = 2, kChoiceHeading = 3, kChoiceRow = 4 };

    ~vqNewsEditPicker() override;
    bool init() override;
    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

    // The choice rows' check boxes in list order.
    const std::vector<CLCCheckButton*>& GetChoiceBoxes() const { return m_boxes; }

protected:
    explicit vqNewsEditPicker(vqNewsVqzoEditScene* owner) : m_pOwner(owner) {}
    virtual const char* TitleKey() const = 0;
    virtual void BuildRows() = 0;
    virtual void onOkClicked() = 0;
    virtual void onRowTouched(size_t index) = 0;

    // A clone of the template (taken out of the layout) at (kind, index), added to the list.
    CLCBase* AddRow(const char* templateName, RowKind kind, int index);
    // A choice row with its label and check box; the box joins GetChoiceBoxes().
    CLCBase* AddChoiceRow(const char* templateName, const std::string& label, bool checked);
    void Close();

    vqNewsVqzoEditScene* m_pOwner;  // not retained: the editor lies below this screen
    CLCListView* m_pList = nullptr;
    std::vector<CLCCheckButton*> m_boxes;

private:
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnRowNodeTouched(cocos2d::CCNode* node, int phase);
    void FitListToPanel();

    std::vector<CLCBase*> m_templates;  // retained
    std::vector<CLCBase*> m_choiceRows;
};
