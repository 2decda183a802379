#pragma once

// Fixed colour tables that feature screens read. Layout-compatible with the engine's ccColor3B
// (red, green, blue, one byte each), so a screen can hand an entry straight to a node.
struct vqColor3B {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// Cell backgrounds of the timetable grid.
extern const vqColor3B vqPastelColors[8];
// Chart series of the exam-score statistics.
extern const vqColor3B vqChartColorsA[23];
// Chart series of the survey statistics.
extern const vqColor3B vqChartColorsB[23];
extern const vqColor3B vqMidGrey;
