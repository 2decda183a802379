#pragma once

// The places of a grid of avatar cells: cells per row from the row and cell template widths, the rest
// of the row spread evenly between the cells. Never fewer than one cell per row, never a gap for a row
// of one cell, whatever the templates measure.
class vqClassMgrAvatarGrid {
public:
    vqClassMgrAvatarGrid(float rowWidth, float margin, float cellWidth);
    int PerRow() const { return m_nPerRow; }
    // The x position of the cell at that place of a row.
    float XAt(int place) const;

private:
    float m_fMargin;
    float m_fStep;
    int m_nPerRow;
};
