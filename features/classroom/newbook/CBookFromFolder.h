#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// Turns a folder of scanned page pictures into a new book like the current one: the files ending in ".jpg"
// (any case) but "poster.jpg", sorted by name, become the pages; the first one is also made into the
// poster, written into the folder as "poster.jpg". The poster and every page are copied into the download
// folder, whose names the book keeps and the upload takes. Pages above 4,000 on a side are refused, but in
// the parent program. UI thread.
class CBookFromFolder {
public:
    static constexpr int kPosterWidth = 320;
    static constexpr int kPosterHeight = 456;
    static constexpr int kMaxPageSide = 4000;

    // A file to upload under its download-folder name.
    struct Upload {
        std::string name;
        int width = 0;
        int height = 0;
    };
    struct Result {
        // The message that stopped the build; empty when the book was made.
        std::string error;
        // The new book (autoreleased), or null.
        cocos2d::CCObject* book = nullptr;
        std::vector<Upload> uploads;
    };

    // The page pictures' full paths in byte order.
    static std::vector<std::string> ListPages(const std::string& folder);
    static Result Build(const std::string& folder, cocos2d::CCObject* currentBook,
                        const std::string& description);
};
