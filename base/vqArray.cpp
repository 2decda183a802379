#include "base/vqArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

bool vq_array_append(vqArray* array, const void* element) {
    if (array == nullptr || element == nullptr || array->elementSize <= 0 || array->count < 0) {
        return false;
    }
    if (array->count >= array->capacity) {
        const int step = array->growStep > 0 ? array->growStep : 1;
        const long long capacity = static_cast<long long>(array->capacity) + step;
        if (capacity > INT32_MAX / array->elementSize) {
            return false;
        }
        void* grown = std::realloc(array->data, static_cast<size_t>(capacity * array->elementSize));
        if (grown == nullptr) {
            return false;
        }
        array->data = grown;
        array->capacity = static_cast<int>(capacity);
    }
    std::memcpy(static_cast<char*>(array->data) + static_cast<size_t>(array->count) * array->elementSize,
                element, static_cast<size_t>(array->elementSize));
    ++array->count;
    return true;
}
