#pragma once

class CResearchOutboxInfo;
class CRshCond;

// Where a result screen stands in the drill-down from provinces to classes: which rows its count request
// asks for and what a tap on one of them opens.
class CRshLevels {
public:
    enum Next { kResultScreen, kClassList, kBrowser };
    // Whether a count request applies; `request` then holds its fields (-1: one row per area of that
    // level). A level the receivers fix is written into `current` as well.
    static bool CountRequest(const CResearchOutboxInfo& record, CRshCond* current, CRshCond* request);
    // Moves `cond` one level down to the tapped area (0: the totals row) and names the screen to open.
    static Next DrillDown(int recvRange, int areaId, CRshCond* cond);
    // Places `cond` on the area of the next level for the export's request; false where the level is
    // already final (or the area unknown): the export then ends.
    static bool AreaLevel(int recvRange, int areaId, CRshCond* cond);

private:
    static bool AreaCountRequest(const CResearchOutboxInfo& record, CRshCond* current, CRshCond* request);
};
