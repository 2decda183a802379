#pragma once

#include <cstdint>

class CLCBase;
class CLCBeginEndTime;
class CLCEdit;
class CLCListView;

namespace vqLiveVideoV2 {

// The start and duration rows the lesson and sub-lesson editors share.
class vqLiveTimeRows {
public:
    // A start control in the caption's font and colour, made to replace the start row of the list (which
    // is dropped); retained for the caller. Null when it cannot be made.
    static CLCBeginEndTime* makeStart(CLCListView* list, const char* row, int64_t begin, bool editable);
    // The duration row's field becomes an hours and a minutes field with their units, showing the span
    // (an hour when it is not known).
    static void makeDuration(CLCBase* row, int64_t begin, int64_t end, CLCEdit** hours, CLCEdit** minutes);
};

}  // namespace vqLiveVideoV2
