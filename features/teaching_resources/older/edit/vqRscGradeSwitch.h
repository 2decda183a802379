#pragma once

#include <cstdint>

class CLCSwitchs;

// The grades of an older-library resource as a multiple-choice switch and as the mask the service keeps:
// 101 to 104 (bits 12 to 15), 1 to 12 (bits 0 to 11) and 201 to 209 (bits 16 to 24). A mask of 0 means
// every one of the first sixteen; a mask is 0 only for exactly those, so a resource never turns into one
// of every grade by a save, and the grades 201 to 209 a user chose are kept.
class vqRscGradeSwitch {
public:
    static constexpr int kGradeCount = 25;
    static constexpr int kFirstSixteen = 0xFFFF;
    static constexpr int kUpperGrades = 0x1FF0000;

    // The switch captioned with the "lc_kp_grade" text with the first count grades selected from the mask;
    // autoreleased.
    static CLCSwitchs* Create(int mask, float fontSize, float width, int count = kGradeCount);
    // The mask of a switch of the first sixteen grades, with the grades 201 to 209 of kept, which it does
    // not show; false when none is selected.
    static bool ReadMaskKeeping(const CLCSwitchs* grades, int kept, int* mask);
    // The bit of the switch's item index.
    static int BitAt(int index);
    // The mask of the selected items; false when none is selected.
    static bool ReadMask(const CLCSwitchs* grades, int* mask);
    // The items' selection from a mask, by the rule above.
    static void Select(CLCSwitchs* grades, int mask);
    // The bits of the selected items as they are (0 for none, 0xFFFF for the first sixteen).
    static int SelectedBits(const CLCSwitchs* grades);
    // Selects exactly the items whose bits are set.
    static void SelectBits(CLCSwitchs* grades, int bits);
};
