#pragma once

#include <string>
#include <vector>

// Screen-ratio kinds of the window and the resolution folders where resources for each are looked up
// first.
enum vqScreenRatioKind {
    kScreenRatio16x9 = 0,
    kScreenRatioWide = 1,
    kScreenRatio4x3Large = 2,
    kScreenRatio3x2 = 3,
    kScreenRatio4x3 = 4,
    kScreenRatio18x9 = 5,
};

struct vqScreenMeasure {
    int kind = kScreenRatio16x9;
    int dpi = 0;
    float inches = 0;
    bool nearest4x3 = false;
    bool nearest3x2 = false;
    bool nearest18x9 = false;
    std::vector<std::string> folders;
};

// Classifies a frame of width x height at dpi (a DPI of 0 or less falls back to 206 and a 10-inch
// diagonal with no folders); wideScreen is the view's own wide-screen switch.
vqScreenMeasure vqClassifyScreen(float width, float height, int dpi, bool wideScreen);
// The folders of a kind; empty for a kind outside 0 to 5.
std::vector<std::string> vqScreenRatioFolders(int kind);
