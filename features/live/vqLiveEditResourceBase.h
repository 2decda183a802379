#pragma once

#include "features/live/vqLiveItemInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;

// What the courseware editors of both designs share: a working copy of the lesson's attached files, a row
// per file with its icon, its name cut short and a delete button, an add row that picks a file from the
// computer, and the copy written back only on "Button_complete" ("return" leaves the lesson alone). Files
// added here keep their local path until publishing uploads them.
class vqLiveEditResourceBase : public CEasyScene {
public:
    ~vqLiveEditResourceBase() override;
    void onEnter() override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void refreshList();

    const std::vector<vqLiveVideoV2::LiveAttachment>& files() const { return m_files; }
    // The file rows in list order.
    const std::vector<CLCBase*>& fileRows() const { return m_rows; }

protected:
    static constexpr int kAddRowOrder = 10000;

    explicit vqLiveEditResourceBase(std::vector<vqLiveVideoV2::LiveAttachment> files)
        : m_files(std::move(files)) {}
    // Loads the layout, the title and the rows' templates.
    bool initEditor(const char* layout, bool meeting);
    CLCListView* list() const { return m_pList; }
    // Takes this design's add row out of the list (retained, its button set to `onAddFileClicked`).
    virtual CLCBase* takeAddRow(CLCListView* list) = 0;
    // What follows the add row at the end of the list.
    virtual void endList(CLCListView*) {}
    virtual void writeBack(const std::vector<vqLiveVideoV2::LiveAttachment>& files) = 0;
    bool onAddFileClicked(int id, void* sender, void* data, void* userData);

private:
    bool onDeleteFileClicked(int id, void* sender, void* data, void* userData);
    void refreshLater(float);
    bool onCompleteClicked(int id, void* sender, void* data, void* userData);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;

    std::vector<vqLiveVideoV2::LiveAttachment> m_files;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pAddRow = nullptr;       // retained
    std::vector<CLCBase*> m_rows;
    bool m_bFirstEntry = true;
};
