#pragma once

#include <cstdint>

// What an opener of the chat search takes instead of the chat opening: the picked user (isGroup false)
// or zone (isGroup true).
class vqSearchResultTouchDelegate {
public:
    virtual ~vqSearchResultTouchDelegate() = default;
    virtual void onSearchResultPicked(uint32_t id, bool isGroup) = 0;
};
