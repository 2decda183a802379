#pragma once

#include "features/teaching_resources/edit/vqRscItemEditor.h"

#include "base/vqJson.h"

#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCEdit;

// The item editor every kind of homework item gets until their own editors exist: one edit for the
// item's text, the item's video below it when it holds one, and, with the tool menu, a button whose menu
// deletes, moves or inserts before the item. Whatever else the item JSON holds is written back unchanged.
class vqHWItemStandIn : public vqRscItemEditor {
public:
    vqHWItemStandIn(Editor editor, int itemType) : vqRscItemEditor(editor, itemType) {}
    ~vqHWItemStandIn() override;

    bool Init(CListView* list, int order, vqJson* item) override;
    bool CheckItems() override;
    bool AddUploads(CUploadFiles* batch) override;
    bool SaveToJson(vqJson* json) override;
    void SetOrder(int order) override;
    void Show(bool shown) override;
    void AutoFill(bool all) override;
    CLCVideo* GetVideoControl() override;
    void SetText(const char* text) override;

    // How often the blanks were filled, for tests until the fill-in editor exists.
    int GetAutoFillCount() const { return m_nAutoFills; }
    CLCEdit* GetEdit() const { return m_pEdit; }

    bool OnMenuButton(int id, void* p1, void* p2, void* userData);
    bool OnMenuPicked(int id, void* p1, void* p2, void* userData);

private:
    void ReadContext(vqJson* item);
    void AddRow(CLCBase* row, int minor);

    CListView* m_pList = nullptr;    // the kind's, retained
    std::vector<CLCBase*> m_rows;    // retained
    CLCEdit* m_pEdit = nullptr;      // one of the rows
    CLCVideo* m_pVideo = nullptr;    // one of the rows, or null
    std::unique_ptr<vqJson> m_item;  // the item as read
    std::unique_ptr<vqJson> m_context;
    int m_nTextEntry = -1;  // the context entry the edit shows
    int m_nAutoFills = 0;
    bool m_bShown = false;
};
