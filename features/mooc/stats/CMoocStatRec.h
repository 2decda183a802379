#pragma once

#include "features/mooc/detail/vqMoocTableRow.h"
#include "ui/widgets/base/CLCBase.h"

#include <functional>
#include <vector>

// One row of a statistics table in its header's columns; a tappable row fires kEventItemTouch.
class CMoocStatRec : public CLCBase {
public:
    CREATE_FUNC(CMoocStatRec);

    // The cells across the width the row's content takes.
    using CellMaker = std::function<std::vector<vqMoocTableRow::Cell>(float width, float gap)>;

    void SetCells(CellMaker maker, float width, const cocos2d::ccColor3B& colour, bool tappable);
    bool BuildContent() override;
    void OnRowTouch(cocos2d::CCNode* node, int phase);

    std::vector<vqMoocTableRow::Cell> cells;  // of the last build
    size_t record = 0;                        // the level's record (or member) the row shows

private:
    CellMaker makeCells;
    cocos2d::ccColor3B background = {255, 255, 255};
    bool tappable = false;
};

// The titles of a zone table: the progress column as wide as its title at the right edge, the learners'
// column as wide as its title one gap before it, the name from the left edge to one gap before that.
class CMoocStatHeader : public CMoocStatRec {
public:
    CREATE_FUNC(CMoocStatHeader);
    static std::vector<vqMoocTableRow::Cell> Columns(float width, float gap, const std::string& name,
                                                     const std::string& count, const std::string& progress);
};

// The titles of a members or lessons table: the progress column as above, the name up to one gap before it.
class CMoocStatUserHeader : public CMoocStatRec {
public:
    CREATE_FUNC(CMoocStatUserHeader);
    static std::vector<vqMoocTableRow::Cell> Columns(float width, float gap, const std::string& name,
                                                     const std::string& progress);
};

// One member (or lesson) with its progress.
class CMoocStatUserRec : public CMoocStatRec {
public:
    CREATE_FUNC(CMoocStatUserRec);
};
