#pragma once

namespace cocos2d {
class CCArray;
}

// Sorts the array's elements in place; compare gets the addresses of two elements.
void SortArray(cocos2d::CCArray* array, int (*compare)(const void*, const void*));
