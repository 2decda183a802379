#pragma once

struct vqArray;

// A comparison of a key with an element: 0 when they are equal.
typedef int (*vqArrayCompare)(const void* key, const void* element);
typedef int (*vqArrayCompareWithContext)(const vqArray* array, void* context, const void* key, const void* element);

// Plain growable array of fixed-size elements (data from malloc/realloc). Element i lies at
// data + i * elementSize; appending grows the block by growStep elements when it is full.
struct vqArray {
    int growStep;
    int elementSize;
    int capacity;
    int count;
    void* data;
    // How searches compare a key with an element: with the context comparison when set, else the plain
    // one, else byte by byte over the element size.
    vqArrayCompare compare = nullptr;
    vqArrayCompareWithContext compareWithContext = nullptr;
    void* context = nullptr;

    // The index of the element: a pointer into the array's own storage gives its index without any
    // comparison; any other pointer is a key searched for. -1 when none is equal.
    int indexOf(const void* element) const;
    // The first element equal to the int, for arrays of ints; -1 when none is.
    int findValue(int value) const;
};

// Copies one element behind the last, growing the block by growStep elements when it is full; when the
// block cannot grow the element is dropped (false).
bool vq_array_append(vqArray* array, const void* element);
