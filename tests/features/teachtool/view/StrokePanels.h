#pragma once

#include "base/vqJson.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <string>

namespace whiteboard_test {

// A stroke panel of 100 x 100 holding `lines` short lines, autoreleased; null when it cannot be read.
inline CDrawPanel* panelWithLines(int lines) {
    std::string record = R"({"lines":[)";
    for (int i = 0; i < lines; ++i)
        record += std::string(i ? "," : "") +
                  R"({"r":0,"g":0,"b":0,"s":4,"pts":"10.0,10.0,0,1.00,60.0,60.0,16,1.00"})";
    record += R"(],"x1":0,"y1":0,"x2":100,"y2":100})";
    vqJson json;
    CDrawPanel* panel = CDrawPanel::create();
    if (!json.parse(record.c_str()) || !panel->LoadJson(&json, 1, 1))
        return nullptr;
    return panel;
}

}  // namespace whiteboard_test
