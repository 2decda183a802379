#pragma once

#include "engine/core/ccTypes.h"
#include "features/news_channels/vqNewsPopupForm.h"

#include <vector>

class CLCCheckButton;
class CLCText;
struct vqNewsColumnInfo;
struct vqNewsReporterInfo;

// The pop-up in which a channel's manager chooses the columns a little reporter writes to: all of them, or
// the ones checked. One box per column of the channel, in rows that wrap; the pop-up grows by the rows that
// do not fit the template's. Checking every column turns the choice into all columns. UI thread only.
class vqNewsReporterColumnsForm : public vqNewsPopupForm {
public:
    static constexpr cocos2d::ccColor3B kGrey = {153, 153, 153};
    static constexpr cocos2d::ccColor3B kGreen = {0, 167, 144};

    // Null when the template lacks a control.
    static vqNewsReporterColumnsForm* create(CLCBase* pattern, const vqNewsReporterInfo& reporter,
                                             const std::vector<vqNewsColumnInfo>& columns, Answer answer);

    // The ids of the checked columns in box order; empty for all columns.
    std::vector<int> ChosenColumns() const;
    bool AllColumns() const;
    const std::vector<CLCCheckButton*>& ColumnBoxes() const { return m_boxes; }
    CLCCheckButton* AllColumnsBox() const { return m_pAll; }
    CLCCheckButton* ChosenColumnsBox() const { return m_pChosen; }

    void onColumnModeClicked(CLCCheckButton* box);
    void onColumnBoxClicked(CLCCheckButton* box);
    void updateColumnMode();

private:
    vqNewsReporterColumnsForm() = default;
    bool Bind(const vqNewsReporterInfo& reporter, const std::vector<vqNewsColumnInfo>& columns);
    bool BindModeBox(cocos2d::CCNode* panel, CLCCheckButton** out);
    void AddColumnBoxes(const vqNewsReporterInfo& reporter, const std::vector<vqNewsColumnInfo>& columns);
    CLCCheckButton* MakeColumnBox(const vqNewsColumnInfo& column, bool chosen);
    void Grow(float height);
    void Mark(CLCCheckButton* box, bool checked);
    bool OnModeBox(int id, void* p1, void* p2, void* userData);
    bool OnColumnBox(int id, void* p1, void* p2, void* userData);

    CLCCheckButton* m_pAll = nullptr;
    CLCCheckButton* m_pChosen = nullptr;
    CLCBase* m_pColumnPanel = nullptr;  // "Panel_86_0"
    CLCCheckButton* m_pBoxPattern = nullptr;
    std::vector<CLCCheckButton*> m_boxes;  // children of the column panel
    std::vector<int> m_columnIds;          // one per box
};
