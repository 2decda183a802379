#pragma once

#include <string>
#include <utility>
#include <vector>

// One header, parameter or cookie: name, then value.
using vqHttpPair = std::pair<std::string, std::string>;

// The name/value pairs of headers, parameters and cookies in insertion order. Storage grows ten slots at a
// time; a response that is reset keeps its storage for the next transfer, an owner that goes away frees it.
class vqHttpPairList {
public:
    static constexpr int kGrowthStep = 10;

    void append(std::string name, std::string value);
    // Deletes every pair; with freeArray the storage goes too, else it stays for later appends.
    void clear(bool freeArray);
    void erase(int index);

    int count() const { return static_cast<int>(items_.size()); }
    int capacity() const { return static_cast<int>(items_.capacity()); }
    const vqHttpPair& at(int index) const { return items_[static_cast<size_t>(index)]; }
    vqHttpPair& at(int index) { return items_[static_cast<size_t>(index)]; }
    std::vector<vqHttpPair>::const_iterator begin() const { return items_.begin(); }
    std::vector<vqHttpPair>::const_iterator end() const { return items_.end(); }

private:
    std::vector<vqHttpPair> items_;
};
