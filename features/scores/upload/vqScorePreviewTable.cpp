/*
 * Lays out the checked sheet as a fixed number column with a horizontally scrolling strip of cells
 * in each row. Build measures all columns first, then clones a template for each row and hands its
 * strip to the shared m_strips, which holds the common offset. MarkRows works on the rows Build
 * made, so it comes after it. The table holds a reference to its templates, rows and strips until
 * Clear or the destructor releases them.
 */
#include "features/scores/upload/vqScorePreviewTable.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/upload/vqScoreCheckResult.h"
#include "features/scores/vqTableText.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <string>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

vqScorePreviewTable::vqScorePreviewTable(CLCBase* headerTemplate, CLCBase* rowTemplate, float designScale)
    : m_headerTemplate(headerTemplate), m_rowTemplate(rowTemplate), m_spacing(kSpacing * designScale) {
    m_headerTemplate->retain();
    m_rowTemplate->retain();
    // Both number labels are children of the templates and stay valid through the references taken
    // above. They also serve as the style and measure for the cells.
    m_headerNumber = dynamic_cast<CLCText*>(headerTemplate->FindByName("Label_169_0"));
    m_rowNumber = dynamic_cast<CLCText*>(rowTemplate->FindByName("Label_169_0_0_1"));
    m_strips = vqScrollStrips::create();
    m_strips->retain();
}

vqScorePreviewTable* vqScorePreviewTable::create(CLCBase* headerTemplate, CLCBase* rowTemplate, float designScale) {
    if (!headerTemplate || !rowTemplate)
        return nullptr;
    auto* table = new vqScorePreviewTable(headerTemplate, rowTemplate, designScale);
    // The checks come after construction because the constructor looks the labels up. Releasing
    // the sole reference runs the destructor, which gives the templates back.
    if (!table->m_headerNumber || !table->m_rowNumber || !rowTemplate->FindByName("Image_26")) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    return table;
}

vqScorePreviewTable::~vqScorePreviewTable() {
    // Clear still uses m_strips, so it must run before that is released.
    Clear();
    m_strips->Detach();
    m_strips->release();
    m_headerTemplate->release();
    m_rowTemplate->release();
}

void vqScorePreviewTable::Clear() {
    // The strips are children of the rows, so m_strips lets go of them before the rows are
    // released.
    m_strips->ClearRows();
    m_strips->SetHeader(nullptr);
    if (m_headerRow)
        m_headerRow->release();
    m_headerRow = nullptr;
    for (CLCBase* row : m_dataRows)
        row->release();
    m_dataRows.clear();
}

bool vqScorePreviewTable::Build(const vqScoreCheckResult& result) {
    Clear();
    const std::vector<std::vector<std::string>>& rows = result.rows();
    if (rows.empty())
        return false;
    MeasureColumns(rows);
    // Needs the measured number column and must be set before the first MakeRow, which places each
    // strip by it.
    m_stripLeft = m_rowNumber->getPositionX() + m_columnWidths[0];
    m_headerRow = MakeRow(m_headerTemplate, m_headerNumber, rows[0]);
    m_strips->SetHeader(static_cast<CCScrollView*>(m_headerRow->getChildByTag(kStripTag)));
    // Row 0 is the header, so i is at once the number shown and the row number used by the errors;
    // its row lands at m_dataRows[i - 1].
    for (size_t i = 1; i < rows.size(); ++i) {
        CLCBase* row = MakeRow(m_rowTemplate, m_rowNumber, rows[i]);
        if (CLCBase* mark = row->FindByName("Image_26"))
            mark->setVisible(false);
        // Looked up in the clone, since m_rowNumber is the template's own label.
        if (auto* number = dynamic_cast<CLCText*>(row->FindByName("Label_169_0_0_1")))
            number->SetText(std::to_string(i).c_str());
        m_strips->AddRow(static_cast<CCScrollView*>(row->getChildByTag(kStripTag)));
        m_dataRows.push_back(row);
    }
    return true;
}

void vqScorePreviewTable::MeasureColumns(const std::vector<std::vector<std::string>>& rows) {
    const float least = m_rowNumber->getContentSize().width;
    // Entry 0 is the number column and cell c of a row uses entry c + 1. No column gets narrower
    // than the template's number label.
    m_columnWidths.assign(1, least);
    for (size_t i = 0; i < rows.size(); ++i) {
        m_columnWidths[0] = std::max(m_columnWidths[0], vqTableText::Width(m_rowNumber, std::to_string(i + 1), true));
        // Rows may differ in length; a longer one adds columns that start at the least width.
        if (m_columnWidths.size() < rows[i].size() + 1)
            m_columnWidths.resize(rows[i].size() + 1, least);
        for (size_t c = 0; c < rows[i].size(); ++c)
            m_columnWidths[c + 1] = std::max(m_columnWidths[c + 1], vqTableText::Width(m_rowNumber, rows[i][c], true));
    }
}

CLCBase* vqScorePreviewTable::MakeRow(CLCBase* rowTemplate, CLCText* numberStyle, const std::vector<std::string>& cells) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    // The returned row carries this reference, which Clear releases later.
    row->retain();
    row->setVisible(true);
    row->setPosition(CCPointZero);
    const float height = row->getContentSize().height;
    CCNode* content = CCNode::create();
    const float cellHeight = numberStyle->getContentSize().height;
    const float y = numberStyle->getPositionY();
    float x = m_spacing;
    for (size_t c = 0; c < cells.size(); ++c) {
        const float width = m_columnWidths[c + 1];
        CCLabelTTF* cell = CCLabelTTF::create(cells[c].c_str(), numberStyle->fontName.c_str(), numberStyle->fontSize,
                                              CCSize(width, cellHeight), kCCTextAlignmentCenter,
                                              kCCVerticalTextAlignmentCenter, true, false, CLCBase::kControlFontWeight);
        // If a label could not be made its place stays blank, as x moves on regardless and the
        // later cells keep their columns.
        if (cell) {
            cell->setColor(numberStyle->textColor);
            cell->ignoreAnchorPointForPosition(false);
            cell->setAnchorPoint(CCPointZero);
            cell->setPosition(CCPoint(x, y));
            content->addChild(cell);
        }
        x += width + m_spacing;
    }
    // A row shorter than the widest keeps the full width, so that every strip scrolls alike.
    float full = m_spacing;
    // With spacing 10 and cell columns of 50 and 60, the cells start at 10 and 70 and the full
    // width is 10 + 60 + 70 = 140.
    for (size_t c = 1; c < m_columnWidths.size(); ++c)
        full += m_columnWidths[c] + m_spacing;
    content->setContentSize(CCSize(std::max(x, full), height));
    // Stays at least 1 wide even when the number column fills the whole row.
    const float stripWidth = std::max(1.0f, row->getContentSize().width - m_stripLeft);
    CCScrollView* strip = CCScrollView::create(CCSize(stripWidth, height), content);
    strip->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    strip->setBounceable(false);
    strip->setTouchEnabled(false);
    strip->setTag(kStripTag);
    strip->setPosition(CCPoint(m_stripLeft, 0));
    // Starts at the offset the other strips share, so the new row lines up with them.
    strip->setContentOffset(CCPoint(m_strips->Offset(), 0), false);
    row->addChild(strip);
    return row;
}

void vqScorePreviewTable::MarkRows(const std::map<int, std::string>& errors) {
    for (const auto& [row, text] : errors) {
        // Row 0 concerns the whole sheet and has no row to mark, and numbers past the kept rows
        // are skipped too. An error of row 3 marks m_dataRows[2].
        if (row < 1 || row > static_cast<int>(m_dataRows.size()) || text.empty())
            continue;
        // Marks are only switched on here; Build starts again with all of them hidden.
        if (CLCBase* mark = m_dataRows[static_cast<size_t>(row - 1)]->FindByName("Image_26"))
            mark->setVisible(true);
    }
}
