#pragma once

#include "features/blogs/records/CBlogParam.h"

#include <string>

// The query of one reading-blog list: the blog query's writer, school, class and area ids, filter bits and
// launching link, narrowed to one book. The grade range and own-page flag of blogs are never sent.
struct CBookBlogParam : CBlogParam {
    static constexpr int kTutorRecommended = 0x100;

    void CopyFrom(const CBookBlogParam& other) { *this = other; }

    // The book; 0 for reading blogs of every book.
    int type = 0;
    // The book's name, shown and never sent.
    std::string type_name;
};
