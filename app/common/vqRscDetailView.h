#pragma once

#include "ui/widgets/controls/CLCText.h"

class CLCBase;
class CLCListView;
class CNewRscInfo;

// The info line of a record's detail view. It holds its record (its user object) and the record points
// back to it without holding it, so the line tells the record when it goes.
class vqRscInfoLine : public CLCText {
public:
    static vqRscInfoLine* createFor(CNewRscInfo* record);
    ~vqRscInfoLine() override;
};

// A resource as plain stacked rows for lists that show records one below the other: title, video,
// textbook line with the question count, state, reject reason, the info line, the select link and a
// closing band.
class vqRscDetailView {
public:
    // Appends the rows to the end of the container; taps go to the record.
    static bool Build(CNewRscInfo* record, CLCListView* container, int groupTag, bool selectable);
    // The date, views, favourites and uses over the rating; the text is made once and refreshed after.
    static CLCText* UpdateInfoLine(CNewRscInfo* record);
};
