#pragma once

#include <string>
#include <vector>

class vqJson;

// One category of the ready-made campaign covers: its name and its pictures' references in reply order.
class vqCoverCategory {
public:
    // A reference longer than this names no picture the service serves and is skipped.
    static constexpr size_t kMaxReferenceBytes = 2048;
    static constexpr size_t kMaxCovers = 1000;
    static constexpr size_t kMaxCategories = 200;

    // From one element of the cover list: "type" and "file", references separated by "|" (empty pieces
    // and overlong references skipped, at most kMaxCovers); false, out unchanged, for an element without
    // a type or without any reference.
    static bool Read(vqJson& element, vqCoverCategory* out);
    // Appends the valid categories of the reply's "data" (at most kMaxCategories in all); the number of
    // pictures appended.
    static int ReadAll(vqJson& reply, std::vector<vqCoverCategory>* out);

    std::string type;
    std::vector<std::string> covers;
};
