/*
 * Converts between a switch's item positions and a grade bit mask. Create fills the items in
 * GradeAt's order and BitAt derives each item's bit from the same order, so a position means the
 * same grade when it is selected and when it is read back. No state is kept here; the selection
 * lives in the switch.
 */
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"

#include "runtime/vqNameServices.h"
#include "ui/widgets/content/CLCSwitchs.h"

namespace {

const cocos2d::ccColor3B kCaptionColour = {128, 128, 128};

// Item index to grade: 101 to 104, 1 to 12, 201 to 209.
int GradeAt(int index) {
    // Index 3 gives 104, index 4 gives 1, index 15 gives 12 and index 16 gives 201.
    if (index < 4)
        return 101 + index;
    if (index < 16)
        return index - 3;
    return 201 + index - 16;
}

}  // namespace

int vqRscGradeSwitch::BitAt(int index) {
    const int grade = GradeAt(index);
    // The highest range is tested first, because 201 would also pass the test for 101. Grade 209
    // gives bit 24, 104 gives 0x8000 and 12 gives 0x800.
    if (grade >= 201)
        return 1 << (16 + grade - 201);
    if (grade >= 101)
        return 0x1000 << (grade - 101);
    return 1 << (grade - 1);
}

CLCSwitchs* vqRscGradeSwitch::Create(int mask, float fontSize, float width, int count) {
    CLCSwitchs* grades = CLCSwitchs::create();
    grades->InitSwitchs(false, width);
    grades->fontSize = fontSize;
    grades->SetCaption("@lc_kp_grade", true, fontSize, kCaptionColour);
    for (int i = 0; i < count && i < kGradeCount; ++i)
        grades->AddItem(GetNameServices().GetGradeName(GradeAt(i)).c_str(), false, GradeAt(i));
    Select(grades, mask);
    return grades;
}

void vqRscGradeSwitch::Select(CLCSwitchs* grades, int mask) {
    SelectBits(grades, mask == 0 ? kFirstSixteen : mask);
}

void vqRscGradeSwitch::SelectBits(CLCSwitchs* grades, int bits) {
    for (int i = 0; i < grades->GetItemCount() && i < kGradeCount; ++i)
        grades->SetItemSelected(i, (bits & BitAt(i)) != 0);
}

int vqRscGradeSwitch::SelectedBits(const CLCSwitchs* grades) {
    int bits = 0;
    for (int i = 0; i < grades->GetItemCount() && i < kGradeCount; ++i) {
        if (grades->GetItem(i)->selected)
            bits |= BitAt(i);
    }
    return bits;
}

bool vqRscGradeSwitch::ReadMask(const CLCSwitchs* grades, int* mask) {
    const int bits = SelectedBits(grades);
    // On false the caller's mask is left unwritten, as 0 would read as all of the first sixteen.
    if (bits == 0)
        return false;
    *mask = bits == kFirstSixteen ? 0 : bits;
    return true;
}

bool vqRscGradeSwitch::ReadMaskKeeping(const CLCSwitchs* grades, int kept, int* mask) {
    int shown = 0;
    if (!ReadMask(grades, &shown))
        return false;
    // With an upper grade kept, a shown mask of 0 must be spelled out: all sixteen plus kept
    // 0x10000 gives 0x1FFFF, while a plain OR would give 0x10000 and lose the sixteen.
    const int upper = kept & kUpperGrades;
    *mask = upper == 0 ? shown : ((shown == 0 ? kFirstSixteen : shown) | upper);
    return true;
}
