/*
 * Lays out a score table in two parts: a fixed name column and a sideways scrolling strip, one for
 * the header and one per pupil row. BuildScoreHeader measures the columns once and stores keys,
 * widths and starts in parallel vectors; CreateStudentRow reads them back, so the header has to be
 * built before the first row. The strips join one vqScrollStrips group, which supplies the offset
 * a new row starts at. A tap on a sortable header cell moves or flips the sort arrow and is passed
 * on through onSort; the rows themselves are not reordered here.
 */
#include "features/scores/stats/vqClassScoreTable.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/stats/vqStatisticRecords.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqTableText.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

// The comment column is this many times as wide as its own caption, since its texts run longer
// than a score.
constexpr float kCommentWidthFactor = 12.5f;
// A name is shown on one line in its column at most as wide as the template's: longer ones are cut before
// they are measured.
constexpr int kNameChars = 50;

std::string Text(const char* key) {
    return GetRscString(key, "");
}

// The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes are
// enough.
std::string Count(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

// The text cut after limit UTF-8 characters with the suffix.
std::string Cut(const std::string& text, int limit, const char* suffix) {
    // A text of exactly limit characters comes back whole and without the suffix.
    if (vq_utf8_char_count(text.c_str()) <= limit)
        return text;
    // Steps over whole characters, because a cut inside one would leave broken UTF-8. Bytes of the
    // form 10xxxxxx continue a character: for "éa" (C3 A9 61) and a limit of 1, end moves to 1,
    // then past A9 to 2, and "é" plus the suffix is returned. The suffix is not counted in the
    // limit.
    size_t end = 0;
    for (int shown = 0; shown < limit && end < text.size(); ++shown) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end) + suffix;
}

// A copy of the template without its children, put at the origin instead of the template's own
// place. Null when the clone fails, which both callers check.
CLCBase* Emptied(CLCBase* rowTemplate) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    row->removeAllChildren();
    row->lazyBuild = false;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    return row;
}

}  // namespace

// The four style pointers are bare pointers to children of the templates, so they stay usable
// because both templates are retained until the destructor. Lookups that find nothing leave null,
// which create checks.
vqClassScoreTable::vqClassScoreTable(CLCBase* headerTemplate, CLCBase* rowTemplate, float sideMargin)
    : m_headerTemplate(headerTemplate), m_rowTemplate(rowTemplate), m_sideMargin(sideMargin) {
    m_headerTemplate->retain();
    m_rowTemplate->retain();
    m_captionStyle = dynamic_cast<CLCText*>(headerTemplate->FindByName("Label_50_2"));
    m_arrowTemplate = dynamic_cast<CLCCheckButton*>(headerTemplate->FindByName("CheckBox_70_0"));
    m_cellStyle = dynamic_cast<CLCText*>(rowTemplate->FindByName("Label_50_0"));
    m_nameStyle = dynamic_cast<CLCText*>(rowTemplate->FindByName("Label_50"));
    m_strips = vqScrollStrips::create();
    m_strips->retain();
}

vqClassScoreTable* vqClassScoreTable::create(CLCBase* headerTemplate, CLCBase* rowTemplate, float sideMargin) {
    // Checked before the constructor runs, since that uses both templates at once.
    if (!headerTemplate || !rowTemplate)
        return nullptr;
    auto* table = new vqClassScoreTable(headerTemplate, rowTemplate, sideMargin);
    if (!table->m_captionStyle || !table->m_arrowTemplate || !table->m_cellStyle || !table->m_nameStyle) {
        // Drops the one reference from new, so the destructor gives back the templates and the
        // strips already retained.
        table->release();
        return nullptr;
    }
    table->autorelease();
    return table;
}

vqClassScoreTable::~vqClassScoreTable() {
    m_strips->Detach();
    m_strips->release();
    if (m_tableHeader)
        m_tableHeader->release();
    m_headerTemplate->release();
    m_rowTemplate->release();
}

// Works out the scrolling columns in display order and, as a side effect, fills m_subjectKeys with
// the ids of the readable subjects, without their level columns. The name column is not among
// them; BuildScoreHeader puts it in front.
std::vector<vqClassScoreTable::Column> vqClassScoreTable::Columns(vqJson* subjects, bool hasComments) {
    // FillCells writes these three by their fixed indexes 1, 2 and 3, so their order here has to
    // match.
    std::vector<Column> columns = {{vqStudentRecord::kTotal, Text("@scorequery_total"), 0},
                                   {vqStudentRecord::kClassRank, Text("@scorequery_class_rank"), 0},
                                   {vqStudentRecord::kGradeRank, Text("@scorequery_grade_rank"), 0}};
    std::vector<vqJsonNode*>* list = subjects ? subjects->getArray("subjects") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* subject = (*list)[i]->getObject();
        if (!subject)
            continue;
        const int id = subject->getInt("id", 0);
        columns.push_back({id, subject->getString("name", ""), 0});
        m_subjectKeys.push_back(id);
        // The level column follows its subject directly and has the subject's id plus kLevelOffset
        // as its key. FillCells relies on both to find it.
        if (subject->getInt("type", 0) == vqStatisticRecords::kScoredAndGraded) {
            std::string level = Text("@scorequery_level");
            // The mark is replaced by hand rather than by a printf call; a caption without it is
            // used as it stands.
            const size_t mark = level.find("%s");
            if (mark != std::string::npos)
                level.replace(mark, 2, subject->getString("level", ""));
            columns.push_back({id + vqStudentRecord::kLevelOffset, level, 0});
        }
    }
    // With a template cell of 70 and an arrow of 20, a caption of 60 gives a column of 80, and a
    // caption of 30 gives 70 because 50 is below the least width.
    const float least = m_cellStyle->getContentSize().width;
    for (Column& column : columns)
        column.width = std::max(vqTableText::Width(m_captionStyle, column.caption, true) + m_arrowWidth, least);
    // Added after the width loop, which would otherwise overwrite its width. Key 0 in the last
    // place is how FillCells recognises the comment column.
    if (hasComments) {
        const std::string caption = Text("@scorequery_score_remark");
        columns.push_back({0, caption, kCommentWidthFactor * vqTableText::Width(m_captionStyle, caption, true)});
    }
    return columns;
}

// The width of the widest name, limited to the template's, plus the arrow's. With a template of
// 120 and an arrow of 20, a widest name of 90 gives 110 and one of 150 gives 140. Without records
// just the arrow's width is left.
float vqClassScoreTable::NameColumnWidth(const std::vector<vqStudentRecord*>& records) const {
    float widest = 0;
    for (vqStudentRecord* record : records)
        widest = std::max(widest, vqTableText::Width(m_nameStyle, Cut(record->data()->getString("name", ""),
                                                                       kNameChars, ""), false));
    return std::min(widest, m_nameStyle->getContentSize().width) + m_arrowWidth;
}

bool vqClassScoreTable::BuildScoreHeader(vqJson* subjects, const std::vector<vqStudentRecord*>& records,
                                         bool hasComments) {
    if (m_tableHeader)
        return true;
    if (!subjects)
        return false;
    // Set before anything is measured: the name column, the other columns and the header cells all
    // include this width.
    m_arrowWidth = m_arrowTemplate->getContentSize().width;
    m_nameWidth = NameColumnWidth(records);
    m_tableHeader = Emptied(m_headerTemplate);
    if (!m_tableHeader)
        return false;
    // The table keeps its own reference, so the header survives being taken out of the node tree;
    // the destructor gives it back.
    m_tableHeader->retain();
    m_tableHeader->EnsureTouchPriority(kHeaderPriority);
    const float height = m_headerTemplate->getContentSize().height;
    // Index 0 of the three vectors is the name column. Its start is counted from the row's left
    // edge, while the later ones are counted from the left edge of the strip's content.
    m_columnKeys = {vqStudentRecord::kName};
    m_columnWidths = {m_nameWidth};
    m_columnStarts = {m_sideMargin};
    AddHeaderCell({vqStudentRecord::kName, Text("@scorequery_name"), m_nameWidth}, m_sideMargin, m_tableHeader);
    CCScrollView* strip = MakeStrip(height);
    // Starts at the side margin again, because the strip has its own coordinates.
    float x = m_sideMargin;
    for (const Column& column : Columns(subjects, hasComments)) {
        m_columnKeys.push_back(column.key);
        m_columnWidths.push_back(column.width);
        m_columnStarts.push_back(x);
        AddHeaderCell(column, x, strip->getContainer());
        x += column.width;
    }
    // With a margin of 10 and columns of 300 together, x ends at 310 and the content is 330 wide,
    // which leaves 20 free behind the last column.
    m_contentWidth = 2 * m_sideMargin + x;
    strip->getContainer()->setContentSize(CCSize(m_contentWidth, height));
    strip->setContentOffset(CCPointZero, false);
    m_tableHeader->addChild(strip);
    m_strips->SetHeader(strip);
    // The total column begins as the sort column with an unchecked arrow. onSort is not called for
    // this first state.
    m_sortCell = HeaderCell(vqStudentRecord::kTotal);
    if (CLCCheckButton* arrow = Arrow(vqStudentRecord::kTotal)) {
        arrow->SetEnabled(true);
        // The arrow's own touch node is removed after it is enabled, so that taps are left to the
        // header cell around it.
        arrow->RemoveTouchNode(arrow);
    }
    return true;
}

// Used for the header and for the rows, so that their strips share one left edge and width. With a
// template of 720, a margin of 20 and a name column of 140, the strip starts at 160 and is 560
// wide. m_nameWidth has to be known by then, and the width never falls below 1.
CCScrollView* vqClassScoreTable::MakeStrip(float height) {
    const float left = m_sideMargin + m_nameWidth;
    const float width = std::max(1.0f, m_headerTemplate->getContentSize().width - left);
    CCNode* content = CCNode::create();
    CCScrollView* strip = CCScrollView::create(CCSize(width, height), content);
    strip->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    // The strip takes no touches and does not bounce; rows get their offset from m_strips instead.
    strip->setBounceable(false);
    strip->setTouchEnabled(false);
    // ForgetRow finds a row's strip by this tag.
    strip->setTag(kStripTag);
    strip->setPosition(CCPoint(left, 0));
    return strip;
}

void vqClassScoreTable::AddHeaderCell(const Column& column, float x, CCNode* parent) {
    const float height = m_headerTemplate->getContentSize().height;
    CLCBase* cell = CLCLayout::create();
    cell->setContentSize(CCSize(column.width, height));
    cell->setPosition(CCPoint(x, 0));
    // The key travels in the pointer itself; HeaderCell, sortKey and OnColumnHeaderTouched turn it
    // back into a number.
    cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(column.key)));
    // The name, the comment (key 0) and the level columns do not sort. The last test needs subject
    // ids to stay below kLevelOffset.
    const bool sorts = column.key != vqStudentRecord::kName && column.key != 0 &&
                       column.key < vqStudentRecord::kLevelOffset;
    // A sorting column of 80 with an arrow of 20 leaves 60 for the caption, and the arrow is
    // placed at 60.
    const float captionWidth = sorts ? column.width - m_arrowWidth : column.width;
    if (CLCText* caption = vqTableText::Cell(m_captionStyle, column.caption, captionWidth, height, true))
        cell->addChild(caption);
    // Level columns get an arrow too, but a hidden one. Its tag is the column's key, by which
    // Arrow looks it up.
    if (column.key != vqStudentRecord::kName && column.key != 0) {
        if (auto* arrow = dynamic_cast<CLCCheckButton*>(CLCBase::Clone(m_arrowTemplate))) {
            arrow->manualCheck = true;
            arrow->SetChecked(false);
            arrow->SetEnabled(false);
            arrow->RemoveTouchNode(arrow);
            arrow->setPosition(CCPoint(captionWidth, (height - arrow->getContentSize().height) / 2));
            arrow->setVisible(sorts);
            arrow->setTag(column.key);
            cell->addChild(arrow);
        }
    }
    parent->addChild(cell);
    // A bare pointer: the cell is owned by its parent, which lives as long as the retained header.
    m_headerCells.push_back(cell);
    // Touches are registered on the header itself, so m_tableHeader has to be set before the first
    // cell is added.
    if (sorts)
        m_tableHeader->AddTouchNode(cell, this, touchnode_selector(vqClassScoreTable::OnColumnHeaderTouched), false);
}

CLCBase* vqClassScoreTable::HeaderCell(int key) const {
    for (CLCBase* cell : m_headerCells)
        if (reinterpret_cast<intptr_t>(cell->getUserData()) == key)
            return cell;
    return nullptr;
}

// Null for the name and comment columns, which have no arrow; a level column returns its hidden
// one.
CLCCheckButton* vqClassScoreTable::Arrow(int key) const {
    CLCBase* cell = HeaderCell(key);
    return cell ? dynamic_cast<CLCCheckButton*>(cell->getChildByTag(key)) : nullptr;
}

// Is 0 until the header is built.
int vqClassScoreTable::sortKey() const {
    return m_sortCell ? static_cast<int>(reinterpret_cast<intptr_t>(m_sortCell->getUserData())) : 0;
}

void vqClassScoreTable::OnColumnHeaderTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const int key = static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
    CLCCheckButton* arrow = Arrow(key);
    // Level columns need the test of the key, since their hidden arrow would pass the test for
    // null.
    if (key >= vqStudentRecord::kLevelOffset || !arrow)
        return;
    // A second tap on the sort column turns its direction round; a tap on another column moves the
    // sort there and starts it unchecked.
    if (node == m_sortCell) {
        arrow->SetChecked(!arrow->checked);
    } else {
        if (CLCCheckButton* old = Arrow(sortKey())) {
            old->SetChecked(false);
            old->SetEnabled(false);
            old->RemoveTouchNode(old);
        }
        arrow->SetEnabled(true);
        arrow->RemoveTouchNode(arrow);
        arrow->SetChecked(false);
        m_sortCell = static_cast<CLCBase*>(node);
    }
    // An unchecked arrow stands for best first. For a score that means descending, so ascending is
    // false; for a rank it means 1 before 2, so ascending is true.
    const bool rank = key == vqStudentRecord::kClassRank || key == vqStudentRecord::kGradeRank;
    if (onSort)
        onSort(key, rank ? !arrow->checked : arrow->checked);
}

CLCBase* vqClassScoreTable::CreateStudentRow(vqStudentRecord* record) {
    CLCBase* row = m_tableHeader && record ? Emptied(m_rowTemplate) : nullptr;
    if (!row)
        return nullptr;
    // The record is attached as a plain pointer and is not retained, so its owner has to keep it
    // while the row's user data is in use.
    row->setUserData(record);
    const float height = m_rowTemplate->getContentSize().height;
    if (CLCText* name =
            vqTableText::Cell(m_nameStyle, record->data()->getString("name", ""), m_nameWidth, height, false)) {
        name->hAlign = 0;
        name->SetOverflowEllipsis(true, "..");
        // Set again once alignment and ellipsis are chosen, so that the name is laid out under
        // them.
        name->SetText(record->data()->getString("name", ""));
        name->setPosition(CCPoint(m_sideMargin, 0));
        row->addChild(name);
    }
    CCScrollView* strip = MakeStrip(height);
    // The size comes before the offset: a strip that does not bounce limits its offset to the
    // range its content allows. The offset of the group then lines up a row made after scrolling
    // with the header.
    strip->getContainer()->setContentSize(CCSize(m_contentWidth, height));
    strip->setContentOffset(CCPoint(m_strips->Offset(), 0), false);
    FillCells(record, strip->getContainer(), height);
    row->addChild(strip);
    m_strips->AddRow(strip);
    return row;
}

void vqClassScoreTable::FillCells(vqStudentRecord* record, CCNode* content, float height) {
    vqJson* data = record->data();
    PutCell(content, 1, vqScoreQueryHelper::formatScore(vqStatisticSections::Number(data, "score")), height);
    PutCell(content, 2, Count(data->getInt("crk", 0)), height);
    PutCell(content, 3, Count(data->getInt("grk", 0)), height);
    std::vector<vqJsonNode*>* subjects = data->getArray("subjects");
    std::vector<size_t> unread;
    for (size_t i = 0; subjects && i < subjects->size(); ++i) {
        vqJson* subject = (*subjects)[i]->getObject();
        if (!subject) {
            unread.push_back(i);
            continue;
        }
        const int id = subject->getInt("id", 0);
        // The search skips the name, the total and the two ranks, so an id equal to one of their
        // keys cannot land there. Id 0 is refused because it is the comment column's key, and a
        // subject without a column is left out.
        auto found = std::find(m_columnKeys.begin() + std::min<size_t>(4, m_columnKeys.size()), m_columnKeys.end(), id);
        if (found == m_columnKeys.end() || id == 0)
            continue;
        const size_t column = static_cast<size_t>(found - m_columnKeys.begin());
        PutCell(content, column, SubjectText(subject), height);
        // The pupil's record may call a subject graded where the header has no level column for
        // it, so the neighbour's key is checked before it is written.
        if (subject->getInt("type", 0) == vqStatisticRecords::kScoredAndGraded && column + 1 < m_columnKeys.size() &&
            m_columnKeys[column + 1] == id + vqStudentRecord::kLevelOffset)
            PutCell(content, column + 1, subject->getString("level", ""), height);
    }
    // An unreadable subject stands for the subject of its place in the exam's list, when the pupil has
    // no score of that one.
    for (size_t place : unread) {
        // With the keys 11, 12 and 13, an unreadable entry at place 1 puts "-" under 12, unless
        // the record has subject 12 after all. A place past the end gives 0 and is skipped.
        const int key = place < m_subjectKeys.size() ? m_subjectKeys[place] : 0;
        auto found = std::find(m_columnKeys.begin(), m_columnKeys.end(), key);
        if (key != 0 && !record->Subject(key) && found != m_columnKeys.end())
            PutCell(content, static_cast<size_t>(found - m_columnKeys.begin()), "-", height);
    }
    if (!m_columnKeys.empty() && m_columnKeys.back() == 0) {
        const size_t column = m_columnKeys.size() - 1;
        // Made without PutCell, because the comment uses the column's full width, with no room
        // kept for an arrow.
        CLCText* comment = vqTableText::Cell(m_cellStyle, Cut(data->getString("exam_comment", ""), kCommentChars, ".."),
                                             m_columnWidths[column], height, false);
        if (comment) {
            comment->setPosition(CCPoint(m_columnStarts[column], 0));
            content->addChild(comment);
        }
    }
}

// A subject both scored and graded shows its score here; FillCells puts the level into the next
// column.
std::string vqClassScoreTable::SubjectText(vqJson* subject) const {
    if (subject->getInt("type", 0) == vqStatisticRecords::kGraded)
        return subject->getString("level", "");
    return vqScoreQueryHelper::formatScore(vqStatisticSections::Number(subject, "score"));
}

void vqClassScoreTable::PutCell(CCNode* content, size_t column, const std::string& shown, float height) {
    if (column >= m_columnWidths.size())
        return;
    // The arrow's width is left free, so a value keeps to the space of a sortable header's
    // caption.
    const float width = std::max(1.0f, m_columnWidths[column] - m_arrowWidth);
    if (CLCText* cell = vqTableText::Cell(m_cellStyle, shown, width, height, true)) {
        cell->setPosition(CCPoint(m_columnStarts[column], 0));
        content->addChild(cell);
    }
}

// Accepts null and rows without a strip, and then does nothing.
void vqClassScoreTable::ForgetRow(CLCBase* row) {
    if (auto* strip = row ? dynamic_cast<CCScrollView*>(row->getChildByTag(kStripTag)) : nullptr)
        m_strips->RemoveRow(strip);
}

void vqClassScoreTable::ForgetRows() {
    m_strips->ClearRows();
}
