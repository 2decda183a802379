#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "runtime/CVQEvent.h"

#include <vector>

class CBottomListView;
class CLCStdButtonList;
class vqMoocPickerType;

// The bottom sheet in which the user picks content types and school grades. The opener keeps it, shows it
// once and reads the choice when it fires kConfirmed or kCancelled (no data, the picker as sender); closing
// the sheet otherwise (back key, a tap outside) fires nothing.
class CSelectMoocTypeAndGrade : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr int kConfirmed = 0;
    static constexpr int kCancelled = 1;
    static constexpr int kOk = 997;
    static constexpr int kCancel = 998;
    static constexpr int kStageRows = 4;

    CSelectMoocTypeAndGrade();
    ~CSelectMoocTypeAndGrade() override;

    // multiGrade allows several grades and stages and then needs a type; otherwise one grade button at
    // most. The type buttons are radio buttons when singleType or not multiGrade. offset 0 slides in.
    bool Show(const std::vector<const vqMoocPickerType*>& types, const std::vector<int>& selectedTypes,
              int gradeCode, bool fromTop, bool multiGrade, float offset, bool singleType);
    bool ShowWithType(const std::vector<const vqMoocPickerType*>& types, int typeId, int gradeCode,
                      bool fromTop, bool multiGrade, float offset);

    bool OnGradeRowEvent(int id, void* row, void* index, void* userData);
    bool OnButtonBar(int id, void* bar, void* index, void* userData);
    // The grade rows' buttons of that row (0 preschool, 1 primary, 2 junior, 3 senior); null before Show.
    CLCStdButtonList* GetGradeRow(int row) const { return m_gradeRows[static_cast<size_t>(row)]; }
    CLCStdButtonList* GetTypeRow() const { return m_typeRow; }
    CBottomListView* GetSheet() const { return m_sheet.get(); }

    std::vector<int> chosenTypes;
    int chosenGradeCode = 0;

private:
    // Every button of the row but keep (-1: all) becomes normal.
    void DeselectOthers(CLCStdButtonList* row, int keep);
    void DeselectStage(CLCStdButtonList* row);
    int CollectRowBits(CLCStdButtonList* row) const;
    void close();

    bool m_multiGrade = false;
    cocos2d::CCRetained<CBottomListView> m_sheet;
    CLCStdButtonList* m_typeRow = nullptr;
    CLCStdButtonList* m_gradeRows[kStageRows] = {};
};
