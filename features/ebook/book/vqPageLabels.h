#pragma once

#include <string>
#include <vector>

// A book's page numbering, from its description: comma-separated segments, each an optional leading
// non-digit (a section letter, '+' or '-') and a count. Pages are numbered 1, 2, 3 ... through the
// segments; a letter segment labels its pages with the letter and 1 to N, a bare one with 1 to N, a minus
// segment leaves its pages without a label and a plus segment covers no page but adds N to what follows.
class vqPageLabels {
public:
    // Segments beyond this many are garbage: the rest of the description is ignored.
    static constexpr size_t kMaxSegments = 1000;

    explicit vqPageLabels(const std::string& description);
    // "" for a negative number or one under a minus segment.
    std::string NumberToLabel(int number) const;
    // -1 for an empty label.
    int LabelToNumber(const char* label) const;

private:
    struct Segment {
        char letter = 0;  // 0 for none
        int count = 0;
    };
    std::vector<Segment> m_segments;
};
