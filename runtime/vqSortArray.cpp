/*
 * Forwards to the array's own sort; a null array or comparator does nothing.
 */
#include "runtime/vqSortArray.h"

#include "engine/core/CCArray.h"

void SortArray(cocos2d::CCArray* array, int (*compare)(const void*, const void*)) {
    if (array && compare)
        array->sortArray(compare);
}
