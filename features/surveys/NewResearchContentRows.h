#pragma once

#include <string>

class CLCListView;
class vqImageViewerTool;

// A survey's description, a content document with a "list" of items, as rows of a list: each item a
// control in the font size given, indented by `left`, its "note" under it in grey; the pictures share one
// viewer. The rows carry `kind` and then their index in the document. A text that is no such document
// shows as it is, in one grey row.
struct NewResearchContentRows {
    CLCListView* list = nullptr;
    float fontSize = 40;
    float left = 0;
    int kind = 0;
    // Made on first use when a row shows pictures; the caller releases it.
    vqImageViewerTool** viewer = nullptr;

    void Add(const std::string& describe) const;
};
