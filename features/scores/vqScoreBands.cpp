/*
 * Supplies a full mark and default bands cut at 60, 75 and 85 percent of it. The two public
 * functions do not call each other: MakeDefault cuts whatever full mark its caller passes in.
 */
#include "features/scores/vqScoreBands.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cmath>

namespace {

int Mark(double value) {
    // NaN, infinite and negative marks count as 0, and the cap below applies before the cast,
    // which keeps the conversion defined. Fractions are dropped, so 99.5 becomes 99.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return static_cast<int>(std::min(value, static_cast<double>(vqScoreBands::kMaxMark)));
}

// In single precision, as the bands have always been cut.
int Share(int fullMark, float share) {
    return static_cast<int>(static_cast<float>(fullMark) * share);
}

}  // namespace

int vqScoreBands::FullMark(double total, double classHigh, double gradeHigh, Scope scope) {
    const int full = Mark(total);
    const int high = std::max(Mark(classHigh), Mark(gradeHigh));
    if (full >= high)
        return full;
    // The first step that holds the high score wins: 110 gives 120.
    for (int step : {100, 120, 150, 300})
        if (high <= step)
            return step;
    // A high score of 680 gives 750 for a whole exam but 700 for a subject.
    if (scope == Scope::WholeExam && high <= 750)
        return 750;
    // Rounds up to the next hundred: 820 becomes 900, and 900 stays.
    return high % 100 == 0 ? high : (high / 100 + 1) * 100;
}

std::unique_ptr<vqJson> vqScoreBands::MakeDefault(int id, int fullMark) {
    // A full mark of 150 is cut at 90, 112 and 127. Each band starts at the number where the one
    // before it stops.
    const int p60 = Share(fullMark, 0.6f);
    const int p75 = Share(fullMark, 0.75f);
    const int p85 = Share(fullMark, 0.85f);
    const struct {
        int start;
        int stop;
        const char* label;
    } bands[] = {{0, p60, "@scorequery_pie_d"},
                 {p60, p75, "@scorequery_pie_c"},
                 {p75, p85, "@scorequery_pie_b"},
                 {p85, fullMark, "@scorequery_pie_a"}};
    auto settings = std::make_unique<vqJson>();
    settings->setInt("id", id);
    settings->setEmptyArray("sections");
    for (const auto& band : bands) {
        auto* section = new vqJson();
        section->setInt("start", band.start);
        section->setInt("stop", band.stop);
        section->setString("label", GetRscString(band.label, ""));
        settings->appendObjectToArray("sections", section, true);
    }
    return settings;
}
