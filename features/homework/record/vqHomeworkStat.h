#pragma once

#include <string>

// A usage statistic of the homework app: the button click of its page (1146) named by the text of key
// (an "hwstat_" key of the text tables; an empty name for a key without text).
void RecordHomeworkStat(const std::string& key);
