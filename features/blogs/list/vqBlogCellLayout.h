#pragma once

#include <string>

class CBlogInfo;

// The two looks of a blog cell, drawn in code: the card of the blog lists and the compact row of the class
// moments' feed. Each sets the cell's content node; false when a part cannot be made.
class vqBlogCellLayout {
public:
    // The provinces whose blogs are placed by the province's name rather than the city's.
    static bool IsMunicipality(int province);
    static bool BuildCard(CBlogInfo* blog);
    static bool BuildCompact(CBlogInfo* blog);
    // Area, school and class names joined; the area as the cell's show_own_area asks.
    static std::string LocationText(const CBlogInfo* blog);
    // The view count in the "blog_read" text; empty without views.
    static std::string ViewCountText(int views);
};
