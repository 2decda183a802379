#include "base/vqHttpPairList.h"

void vqHttpPairList::append(std::string name, std::string value) {
    if (items_.size() == items_.capacity()) {
        items_.reserve(items_.capacity() + kGrowthStep);
    }
    items_.emplace_back(std::move(name), std::move(value));
}

void vqHttpPairList::clear(bool freeArray) {
    if (freeArray) {
        std::vector<vqHttpPair>().swap(items_);
    } else {
        items_.clear();
    }
}

void vqHttpPairList::erase(int index) {
    items_.erase(items_.begin() + index);
}
