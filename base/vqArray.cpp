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

namespace {

int FirstEqual(const vqArray& array, const void* key) {
    const char* start = static_cast<const char*>(array.data);
    for (int i = 0; i < array.count; ++i) {
        const void* element = start + static_cast<size_t>(i) * array.elementSize;
        const int difference = array.compareWithContext ? array.compareWithContext(&array, array.context, key, element)
                               : array.compare     ? array.compare(key, element)
                                                   : std::memcmp(key, element, static_cast<size_t>(array.elementSize));
        if (difference == 0)
            return i;
    }
    return -1;
}

}  // namespace

int vqArray::indexOf(const void* element) const {
    if (count <= 0 || elementSize <= 0 || data == nullptr || element == nullptr)
        return -1;
    // Addresses compare as integers: ordering pointers into different objects is undefined.
    const uintptr_t start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t at = reinterpret_cast<uintptr_t>(element);
    const uintptr_t size = static_cast<uintptr_t>(count) * static_cast<uintptr_t>(elementSize);
    if (at >= start && at - start < size)
        return static_cast<int>((at - start) / static_cast<uintptr_t>(elementSize));
    return FirstEqual(*this, element);
}

int vqArray::findValue(int value) const {
    if (count <= 0 || elementSize != static_cast<int>(sizeof(int)) || data == nullptr)
        return -1;
    return FirstEqual(*this, &value);
}
