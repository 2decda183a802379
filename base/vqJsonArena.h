#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <vector>

// Memory for the nodes, objects and texts read from one JSON text: they are carved from a few large
// blocks instead of taking one heap block each. Every node and object carved here holds a reference, so
// the blocks go back when the last of them is deleted, on whatever thread that happens. Carving happens
// only on the reading thread, while the text is read; until finishReading() nothing carved here is seen
// by another thread, so references are counted without atomic operations meanwhile.
class vqJsonArena {
public:
    // A new arena whose first block suits a text of textLength bytes; the caller holds one reference.
    static vqJsonArena* create(size_t textLength);

    // size bytes aligned for any node field; null when memory runs out.
    void* allocate(size_t size);
    // A T carved from the arena holding a reference to it, or a heap T when the arena has no room; the
    // T records its arena in arena_ (null for a heap T).
    template <typename T>
    T* make() {
        void* place = allocate(sizeof(T));
        if (place == nullptr) {
            return new T();
        }
        T* object = new (place) T();
        object->arena_ = this;
        retain();
        return object;
    }
    // Ends a T made by make() or by plain new.
    template <typename T>
    static void destroy(T* object) {
        vqJsonArena* arena = object->arena_;
        object->~T();
        if (arena != nullptr) {
            arena->release();
        } else {
            ::operator delete(object);
        }
    }
    void retain();
    void release();
    // Ends the reading; from now on nodes may be handed to and deleted on other threads.
    void finishReading();

private:
    explicit vqJsonArena(size_t firstBlockSize) : nextBlockSize_(firstBlockSize) {}
    ~vqJsonArena();
    bool addBlock(size_t atLeast);

    std::atomic<long> references_{1};
    long readingReferences_ = 0;  // counted while reading, added to references_ when it ends
    bool reading_ = true;
    std::vector<char*> blocks_;
    char* cursor_ = nullptr;
    size_t left_ = 0;
    size_t nextBlockSize_;
};
