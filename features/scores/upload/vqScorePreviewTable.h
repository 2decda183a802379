#pragma once

#include "engine/core/CCObject.h"

#include <map>
#include <string>
#include <vector>

class CLCBase;
class CLCText;
class vqScoreCheckResult;
class vqScrollStrips;

// The checked sheet as a table for the score upload's preview: a header row and one row per data row, each
// with its number in front and its cells on a sideways strip; all strips move together (vqScrollStrips).
// Column widths come from the font provider's advances of every text, at least the number label's width.
class vqScorePreviewTable : public cocos2d::CCObject {
public:
    static constexpr int kStripTag = 1000;
    static constexpr float kSpacing = 16;

    // The header row template ("Panel_166_0" with "Label_169_0") and the data row template ("Panel_74" with
    // "Image_26" and "Label_169_0_0_1"), retained; null without their widgets.
    static vqScorePreviewTable* create(CLCBase* headerTemplate, CLCBase* rowTemplate, float designScale);
    ~vqScorePreviewTable() override;

    // The rows of the result's table; false (nothing built) without one.
    bool Build(const vqScoreCheckResult& result);
    // The error mark on every data row the errors name (1 the first data row); other rows are left alone.
    void MarkRows(const std::map<int, std::string>& errors);

    CLCBase* headerRow() const { return m_headerRow; }
    const std::vector<CLCBase*>& dataRows() const { return m_dataRows; }
    vqScrollStrips* strips() const { return m_strips; }
    const std::vector<float>& columnWidths() const { return m_columnWidths; }

private:
    vqScorePreviewTable(CLCBase* headerTemplate, CLCBase* rowTemplate, float designScale);
    void MeasureColumns(const std::vector<std::vector<std::string>>& rows);
    CLCBase* MakeRow(CLCBase* rowTemplate, CLCText* numberStyle, const std::vector<std::string>& cells);
    void Clear();

    CLCBase* m_headerTemplate;
    CLCBase* m_rowTemplate;
    CLCText* m_headerNumber = nullptr;
    CLCText* m_rowNumber = nullptr;
    float m_spacing;
    float m_stripLeft = 0;
    std::vector<float> m_columnWidths;
    CLCBase* m_headerRow = nullptr;
    std::vector<CLCBase*> m_dataRows;
    vqScrollStrips* m_strips = nullptr;
};
