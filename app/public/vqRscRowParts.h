#pragma once

#include "runtime/CVQEvent.h"

#include <vector>

class CLCBase;
class CLCClickText;
class CNewRscInfo;

// Pieces every list of resources builds its rows from: the state and rejection lines with their gaps, the
// gap between rows, the summary's video, the closing band and a link at 1.2 times the font size.
class vqRscRowParts {
public:
    static void AppendStateRows(CNewRscInfo* record, std::vector<CLCBase*>* rows, float fontSize,
                                float width);
    static CLCBase* Gap(float width);
    // The summary's video of a video resource, its taps going to the record; null for other resources.
    static CLCBase* MakeVideo(CNewRscInfo* record, float width, SEL_EventHandler onTap);
    static CLCBase* ClosingBand();
    static CLCClickText* MakeLink(const char* text, float fontSize, float width);
};
