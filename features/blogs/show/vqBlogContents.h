#pragma once

#include <string>
#include <vector>

class CLCBase;
class CListView;

// The table of contents of a blog that asks for one: the first non-empty text of each section, sections
// starting at the top and after every gap line.
class vqBlogContents {
public:
    // Width counts: a one-byte character 1, a longer one 2; a line stops after the one that passes this.
    static constexpr int kMaxWidth = 39;

    // The heading controls of the shown content, in their order.
    static std::vector<CLCBase*> FindHeadings(CListView* list);
    // The heading's line: half-width, without leading blanks and line breaks, up to its first line break
    // and at most kMaxWidth wide (the character passing it included); empty for none.
    static std::string HeadingLine(const std::string& text);
};
