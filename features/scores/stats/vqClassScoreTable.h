#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
namespace cocos2d::extension {
class CCScrollView;
}
class CLCBase;
class CLCCheckButton;
class CLCText;
class vqJson;
class vqScrollStrips;
class vqStudentRecord;

// The pupil tab's table of the class exam detail: a fixed name column and, right of it, the columns that
// scroll sideways together (total, class rank, grade rank, a column per subject, a level column per subject
// scored and graded, and a comment column when a pupil has a comment). The header is built once; its cells
// ask for a sort. Rows are made one at a time and join the strips that move together.
class vqClassScoreTable : public cocos2d::CCObject {
public:
    static constexpr int kStripTag = 1000;
    static constexpr int kCommentChars = 50;
    static constexpr int kHeaderPriority = -1000;

    // The header row template ("Panel_55_0") and the pupil row template ("Panel_47_0_2"), both retained.
    static vqClassScoreTable* create(CLCBase* headerTemplate, CLCBase* rowTemplate, float sideMargin);
    ~vqClassScoreTable() override;

    // Once; later calls answer true at once. False without subjects or the templates' widgets.
    bool BuildScoreHeader(vqJson* subjects, const std::vector<vqStudentRecord*>& records, bool hasComments);
    CLCBase* CreateStudentRow(vqStudentRecord* record);
    // The row's strip stops moving with the others.
    void ForgetRow(CLCBase* row);
    void ForgetRows();
    void OnColumnHeaderTouched(cocos2d::CCNode* cell, int phase);

    CLCBase* tableHeader() const { return m_tableHeader; }
    vqScrollStrips* strips() const { return m_strips; }
    const std::vector<int>& columnKeys() const { return m_columnKeys; }
    const std::vector<float>& columnWidths() const { return m_columnWidths; }
    float contentWidth() const { return m_contentWidth; }
    int sortKey() const;
    // The header cell of a column key; null for none.
    CLCBase* HeaderCell(int key) const;
    CLCCheckButton* Arrow(int key) const;

    // Asked with the column's key and the direction after a header tap.
    std::function<void(int key, bool ascending)> onSort;

private:
    vqClassScoreTable(CLCBase* headerTemplate, CLCBase* rowTemplate, float sideMargin);
    struct Column {
        int key;
        std::string caption;
        float width;
    };
    std::vector<Column> Columns(vqJson* subjects, bool hasComments);
    float NameColumnWidth(const std::vector<vqStudentRecord*>& records) const;
    void AddHeaderCell(const Column& column, float x, cocos2d::CCNode* parent);
    cocos2d::extension::CCScrollView* MakeStrip(float height);
    void FillCells(vqStudentRecord* record, cocos2d::CCNode* content, float height);
    void PutCell(cocos2d::CCNode* content, size_t column, const std::string& shown, float height);
    std::string SubjectText(vqJson* subject) const;

    CLCBase* m_headerTemplate;
    CLCBase* m_rowTemplate;
    CLCText* m_captionStyle = nullptr;
    CLCText* m_cellStyle = nullptr;
    CLCText* m_nameStyle = nullptr;
    CLCCheckButton* m_arrowTemplate = nullptr;
    float m_sideMargin;
    float m_arrowWidth = 0;
    float m_nameWidth = 0;
    float m_contentWidth = 0;
    std::vector<int> m_columnKeys;
    // The subjects' keys in the exam's order.
    std::vector<int> m_subjectKeys;
    std::vector<float> m_columnWidths;
    std::vector<float> m_columnStarts;
    std::vector<CLCBase*> m_headerCells;
    CLCBase* m_tableHeader = nullptr;
    CLCBase* m_sortCell = nullptr;
    vqScrollStrips* m_strips = nullptr;
};
