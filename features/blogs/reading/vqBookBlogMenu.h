#pragma once

#include "features/blogs/show/vqBlogMenu.h"

// What the "more" menu of a reading blog offers: the blog menu's bits and the tutor's choice. Reading blogs
// have no staff-writer rule and no early stop; their powers are those of the reading-blog app.
class vqBookBlogMenu {
public:
    static constexpr int kTutor = 64;
    static constexpr int kCancelTutor = 128;
    static constexpr int kTutorRecommended = 0x100;

    static int Bits(const vqBlogMenu::Facts& facts);
};
