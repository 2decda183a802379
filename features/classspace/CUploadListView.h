#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
struct CClassSpacePickedFile;

// The files of a file upload as rows of the list, ended by an add cell that picks again; only the add
// cell reacts to a tap.
class CUploadListView : public cocos2d::CCObject {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void OnAddCellTapped() = 0;
    };

    ~CUploadListView() override;
    // Rows are copies of the row template, which leaves the layout.
    static CUploadListView* create(Owner* owner, CLCListView* list, CLCBase* rowTemplate);

    void Show(const std::vector<CClassSpacePickedFile>& files);
    // A tap on a row; false for rows that do not react.
    bool OnCellClicked(size_t index);
    size_t CellCount() const { return m_nCells; }

private:
    CUploadListView() = default;
    CLCBase* MakeRow(const std::string& name, size_t index);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);

    Owner* m_pOwner = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    size_t m_nCells = 0;
};
