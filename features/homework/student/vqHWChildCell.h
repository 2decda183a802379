#pragma once

class CLCBase;
class vqStudentInfo;

// A child's row of the parent's chooser, cloned from "Panel_104_0" of the children layout: the child's
// logo and name, the school and class, and the new-homework badge.
class vqHWChildCell {
public:
    // Fills a clone of the template; false when a widget is missing.
    static bool Fill(CLCBase* cell, vqStudentInfo* child);
    // The badge for the child's homework count: blue with the count, else grey.
    static void ShowCount(CLCBase* cell, int count);
};
