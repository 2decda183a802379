/*
 * Carries the band counts from a server reply to the slices and legend of a pie chart. Bounds
 * lists the score limits to ask for, ApplyCounts writes the reply's counts into the same band
 * objects, and Slices reads them back, so ApplyCounts has to run before Slices shows new counts.
 * The settings object is the only state; Grid, ShareText, Label and Colour are plain calculations
 * for the legend.
 */
#include "features/scores/stats/vqScoreBandPie.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr cocos2d::ccColor3B kColours[vqScoreBandPie::kColourCount] = {
    {247, 124, 123}, {115, 182, 226}, {248, 141, 185}, {252, 205, 98},  {210, 184, 148}, {133, 138, 195},
    {90, 201, 148},  {179, 202, 210}, {123, 246, 247}, {226, 159, 115}, {141, 248, 204}, {98, 145, 252},
    {148, 174, 210}, {195, 190, 133}, {201, 90, 143},  {210, 187, 179}, {235, 123, 247}, {115, 226, 148},
    {193, 141, 248}, {252, 98, 160},  {210, 148, 180}, {133, 195, 184}, {154, 201, 90}};

// The band objects of the settings in order, at most kMaxBands; a non-object element ends them.
std::vector<vqJson*> Bands(vqJson* settings) {
    std::vector<vqJson*> bands;
    std::vector<vqJsonNode*>* sections = settings ? settings->getArray("sections") : nullptr;
    for (size_t i = 0; sections && i < sections->size() && bands.size() < vqScoreBandPie::kMaxBands; ++i) {
        vqJsonNode* node = (*sections)[i];
        // Stopping here instead of skipping keeps a band's place in the list equal to its index in
        // "sections".
        if (node->kind != vqJsonNode::kObject || !node->value.object)
            break;
        bands.push_back(node->value.object);
    }
    return bands;
}

}  // namespace

std::vector<int> vqScoreBandPie::Bounds(vqJson* settings) {
    std::vector<int> bounds;
    for (vqJson* band : Bands(settings)) {
        bounds.push_back(band->getInt("start", 0));
        bounds.push_back(band->getInt("stop", 0));
    }
    return bounds;
}

bool vqScoreBandPie::ApplyCounts(vqJson* settings, vqJson* v) {
    std::vector<vqJsonNode*>* result = v ? v->getArray("result") : nullptr;
    const std::vector<vqJson*> bands = Bands(settings);
    if (!result || result->empty() || bands.empty())
        return false;
    // Bands the reply does not mention must not keep counts from an earlier one.
    for (vqJson* band : bands)
        band->setInt("count", 0);
    long long total = 0;
    for (vqJsonNode* node : *result) {
        if (node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        int start = 0;
        int stop = 0;
        // Both numbers must be read: "(60-70)" gives 60 and 70, while a period without the opening
        // bracket is passed over.
        if (std::sscanf(node->value.object->getString("period", ""), "(%d-%d)", &start, &stop) != 2)
            continue;
        const int count = std::max(0, node->value.object->getInt("count", 0));
        // The loop goes on after a match, so two bands with equal bounds both get the count, and
        // it enters the total twice.
        for (vqJson* band : bands) {
            if (band->getInt("start", 0) == start && band->getInt("stop", 0) == stop) {
                band->setInt("count", count);
                total += count;
            }
        }
    }
    // When no count matched, "students" keeps its former value. The sum is held in 64 bits and
    // capped before it is stored as an int.
    if (total > 0)
        settings->setInt("students", static_cast<int>(std::min<long long>(total, INT32_MAX)));
    return true;
}

std::vector<vqScoreBandPie::Slice> vqScoreBandPie::Slices(vqJson* settings) {
    std::vector<Slice> slices;
    const int students = settings ? settings->getInt("students", 0) : 0;
    long long sum = 0;
    const std::vector<vqJson*> bands = Bands(settings);
    for (size_t k = 0; k < bands.size(); ++k) {
        const int count = bands[k]->getInt("count", 0);
        if (count <= 0)
            continue;
        sum += count;
        // The colour is the band's index, not the slice's: counts 10, 0 and 30 of 40 students give
        // 0.25 in colour 0 and 0.75 in colour 2.
        slices.push_back({students > 0 ? static_cast<float>(count) / static_cast<float>(students) : 0.0f,
                          static_cast<int>(k)});
    }
    if (slices.empty() || students < sum)
        slices.clear();
    return slices;
}

// Width 100, items of 30 and n = 5: three fit, so there are 2 rows with a gap of (100 - 90) / 2 =
// 5. The spare width goes between the items, none to the outer edges.
vqScoreBandPie::LegendGrid vqScoreBandPie::Grid(float width, float itemWidth, int n, float singleGap) {
    LegendGrid grid;
    if (n <= 0)
        return grid;
    const int fit = itemWidth > 0 ? static_cast<int>(width / itemWidth) : n;
    if (fit <= n) {
        grid.perRow = std::max(1, fit);
        grid.rows = (n + grid.perRow - 1) / grid.perRow;
        grid.gap = grid.perRow > 1 ? (width - grid.perRow * itemWidth) / (grid.perRow - 1) : 0;
    } else {
        grid.perRow = n;
        grid.rows = 1;
        grid.gap = n > 1 ? (width - n * itemWidth) / (n - 1) : singleGap;
    }
    return grid;
}

std::string vqScoreBandPie::ShareText(int count, int students) {
    // A count that passes this test also proves that students is at least 1, so the division below
    // is defined. 1 of 3 gives " 33.3%".
    if (count < 1 || count > students)
        return " 0.0%";
    char text[32];
    std::snprintf(text, sizeof text, " %.1f%%", static_cast<double>(count) / students * 100.0);
    return text;
}

std::string vqScoreBandPie::Label(vqJson* band) {
    const char* label = band ? band->getString("label", "") : "";
    return std::string(label, static_cast<size_t>(vq_utf8_prefix_bytes(label, kLabelLength)));
}

cocos2d::ccColor3B vqScoreBandPie::Colour(int k) {
    // A negative k takes the first colour, and 23 wraps round to it as well.
    return kColours[static_cast<unsigned>(std::max(0, k)) % kColourCount];
}
