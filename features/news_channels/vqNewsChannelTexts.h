#pragma once

#include <string>

struct vqNewsItemInfo;

// Counts as the channel news shows them: "9999", then tens of thousands ("1.2w").
std::string NewsFormatCount(int count);
// The statistics line of an article cell: the reads, then comments when they are open, else likes when
// they are open, else collections.
std::string NewsFormatStatLine(const vqNewsItemInfo& item);
// The readers of a column's range (weights 4 teacher, 2 parent, 1 student; 7 all), blank-separated; empty
// for 0.
std::string NewsReaderRangeText(int range);
