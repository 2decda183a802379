#pragma once

#include <cstdint>

// The class book screen as the teaching-tool menu sees it: the book it shows and where in it the teacher is.
// The screen is the user object of the scene that holds it.
class vqClassBookScreen {
public:
    virtual ~vqClassBookScreen() = default;

    virtual uint64_t GetBookIndexId() = 0;
    // The index id of the chapter the shown page belongs to; 0 without a view or page.
    virtual uint64_t GetCurrentIndexId() = 0;
};
