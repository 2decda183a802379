#pragma once

#include "base/vqJson.h"
#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <vector>

namespace demo {

// One statistics element of the homework service: the key (a pupil or a class), the rate of each homework
// in order and the wrong answers of all of them, from rows of (rate, wrong). The caller owns the element.
inline vqJson* WrongRateEntry(int64_t key, const DbRows& rates) {
    auto* entry = new vqJson();
    entry->setInt64("key", key);
    int64_t wrong = 0;
    std::vector<int> percents;
    for (const DbRow& row : rates) {
        percents.push_back(static_cast<int>(DemoDatabase::toInt(row[0])));
        wrong += DemoDatabase::toInt(row[1]);
    }
    entry->addIntVector("rate", &percents);
    entry->setInt64("cnt", wrong);
    return entry;
}

}  // namespace demo
