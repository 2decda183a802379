#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLCBase;
class vqJson;

// The look of the teacher lists' rows, filled into clones of their templates.
namespace vqHWTeacherCells {

// Tags of a class row's two blocks.
constexpr int kReadBlockTag = 1000;
constexpr int kSubmittedBlockTag = 1001;
constexpr int kMaxChartPoints = 10;

// The deadline (seconds, UTC) as a list shows it on the day of now: yesterday, today and tomorrow by
// their word with the time and the due word, another day by month and day, with the year when it is not
// this year's.
std::string DeadlineText(int64_t deadline, int64_t now);
// The share of count in a class of size, 0 to 100: an empty class shows 100 when anyone counted.
int Percent(int count, int size);
// Whether a class row of the homework has a submitted block: kinds 3 to 5, and a flipped class whose
// answers are submitted online.
bool HasSubmittedBlock(vqJson* homework);
// Fills a homework row's texts (name, publisher, kind, deadline); false when a widget is missing.
bool FillHomeworkRow(CLCBase* row, vqJson* homework, int64_t now);
// Fills a read or submitted block with count of size; false when a widget is missing.
bool FillCountBlock(CLCBase* block, int count, int size);
// Re-reads a class row's counts from its "classarray" element into the row's blocks.
void RefreshClassRow(CLCBase* row, vqJson* homework, vqJson* classEntry);
// The first rates of a statistics element's "rate" that the trend chart draws.
std::vector<float> ChartRates(vqJson* element);

}  // namespace vqHWTeacherCells
