#pragma once

// Plain growable array of fixed-size elements (data from malloc/realloc). Element i lies at
// data + i * elementSize; appending grows the block by growStep elements when it is full.
struct vqArray {
    int growStep;
    int elementSize;
    int capacity;
    int count;
    void* data;
};

// Copies one element behind the last, growing the block by growStep elements when it is full; when the
// block cannot grow the element is dropped (false).
bool vq_array_append(vqArray* array, const void* element);
