#pragma once

#include "ui/widgets/controls/vqChart.h"

#include <vector>

class vqJson;

// Who may see a pupil's ranks, and the rank trend points a viewer gets.
class vqRankVisibility {
public:
    static constexpr int kPupilRole = 1;
    static constexpr int kParentRole = 2;
    static constexpr int kShownToPupil = 1;
    static constexpr int kShownToParents = 2;
    static constexpr int kMarkerDot = 2;
    static constexpr int kMarkerShown = 4;

    struct Viewer {
        int role = 0;
        bool rankListOn = false;
        bool teachesClass = false;
        bool isParent = false;
        // The viewer is the pupil shown.
        bool isPupil = false;
    };

    // The signed-in user as a viewer of the pupil in the class.
    static Viewer Current(int pupilId, int classId);
    // A teacher of the class always; pupils and parents not while the rank list is off; otherwise the pupil
    // himself with bit 0 and his parents with bit 1.
    static bool RanksVisible(const Viewer& viewer, int publishFlags);
    // A pupil or parent for whom hidden ranks take their sections away as well.
    static bool HidesSections(const Viewer& viewer);
    // Whether one exam of the trend gives its points to the viewer (the rank list switch is not asked).
    static bool RecordVisible(const Viewer& viewer, int publishFlags);

    struct Trend {
        std::vector<vqChartPoint> classPoints;
        std::vector<vqChartPoint> gradePoints;
    };
    // Points at x = index of each visible record of {"records"}: y = 1 - rank / count (1.0 for rank 1), none
    // for rank 0 or above the count; the exam shown is marked.
    static Trend Points(vqJson* store, const Viewer& viewer, int shownExamId);
};
