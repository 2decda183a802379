#pragma once

#include <memory>

class CCommonEditParamExtraInfoDoc;
class vqJson;
class vqSelectedRsc;

// A content item taken from the teaching-resource library. What the library hands over is outside
// content: nothing of it may name a file of this computer.
class vqLibraryPick {
public:
    static constexpr int kVideoKinds = 0x200;
    // The library's answer is looked for this often, from a second after it opened.
    static constexpr float kCheckSeconds = 0.1f;
    static constexpr float kFirstCheckSeconds = 1.0f;

    // Pushes the library screen offering the kinds; false when there is no library.
    static bool Open(int kinds);
    // The answer the library left: 1 a choice (taken into *selected, one reference), -1 cancelled, 0 none
    // yet. Both answers are removed.
    static int TakeAnswer(vqSelectedRsc** selected);
    // The chosen micro-lesson's video item, marked as taken from the library ("fromrsc": 1) and without
    // local paths; null when the choice holds no video or its video names a local file.
    static std::unique_ptr<vqJson> TakeVideo(const vqSelectedRsc& selected);
    // Adds the documents of the choice's document items (id 0: not picked from this computer).
    static void TakeDocuments(const vqSelectedRsc& selected, CCommonEditParamExtraInfoDoc* doc);
};
