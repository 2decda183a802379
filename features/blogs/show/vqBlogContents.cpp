/*
 * Picks the section headings out of a blog's list and shortens a heading's text to one line. The
 * two functions share no state: one returns controls, the other takes plain text.
 */
#include "features/blogs/show/vqBlogContents.h"

#include "base/vqText.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCGapLine.h"

std::vector<CLCBase*> vqBlogContents::FindHeadings(CListView* list) {
    std::vector<CLCBase*> headings;
    bool sectionStart = true;
    for (int i = 0; list && i < list->GetCellCount(); ++i) {
        cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
        if (dynamic_cast<CLCGapLine*>(node)) {
            sectionStart = true;
            continue;
        }
        auto* edit = dynamic_cast<CLCEdit*>(node);
        // Cells without usable text leave sectionStart set, so a picture or an empty text ahead of
        // the heading does not use up the section.
        if (!sectionStart || !edit)
            continue;
        const char* text = edit->GetText();
        if (!text || !*text)
            continue;
        headings.push_back(edit);
        sectionStart = false;
    }
    return headings;
}

std::string vqBlogContents::HeadingLine(const std::string& text) {
    std::string folded = text;
    vq_to_half_width(&folded);
    size_t at = folded.find_first_not_of(" \t\r\n");
    std::string line;
    int width = 0;
    // The width is tested before a character is added: 19 two-wide characters make 38, so a 20th
    // still goes in and ends the loop at 40.
    while (at != std::string::npos && at < folded.size() && width <= kMaxWidth) {
        const char lead = folded[at];
        if (lead == '\r' || lead == '\n')
            break;
        int size = vq_utf8_whole_char_size(folded.c_str() + at, static_cast<int>(folded.size() - at));
        // A size of 0 would leave the loop standing still, so one byte is taken instead.
        if (size <= 0)
            size = 1;
        line.append(folded, at, static_cast<size_t>(size));
        width += size == 1 ? 1 : 2;
        at += static_cast<size_t>(size);
    }
    const size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}
