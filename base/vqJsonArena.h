#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

// Memory for what is read from one JSON text: a copy of the text (its strings and keys are decoded in
// place and stay there), the nodes, the objects, their member lists and the arrays' lists are carved
// from a few large blocks instead of taking one heap block each. Every node and object carved here holds a
// reference, so the blocks go back when the last of them is deleted, on whatever thread that happens. Carving
// happens only on the reading thread, while the text is read; until finishReading() nothing carved here is
// seen by another thread, so references are counted without atomic operations meanwhile. A tree read past
// one huge page takes its further blocks in whole huge pages (os::HugePages), so it may hold up to one huge
// page more than it uses.
//
// What outlives its document keeps the whole arena: a node or object taken out of the tree (remove or
// removeAt without deleting, clear(false)), moved into another document (moveNodesFrom) or whose array
// another node took over (takeValueFrom) holds the copy of the text and every block, for as long as it
// lives. A typical reply's arena is about four and a half times its text (a 1 MB list reply: 4.5 MB, all
// of it kept by one small member taken out of it). Counting references per block would not help much:
// keys and texts lie in the one copy of the text, which every node of the document uses. Code that keeps
// a small part of a large reply for long keeps a clone() of it, which has an arena sized to its own text.
//
// A document that is written has an arena of its own for the members its setters add (see
// createForWriting): only that document carves from it, so carving needs no lock; the nodes hold references
// as above, counted atomically, and may move to other documents and threads.
class vqJsonArena {
public:
    // A new arena whose first block suits a text of textLength bytes; the caller holds one reference.
    static vqJsonArena* create(size_t textLength);
    // A new arena for the members a document's setters add, which is never in the reading state. It carves at
    // most kWriteLimit bytes between two rewinds (then allocate answers null), so a document that keeps
    // changing does not grow without end. The caller holds one reference.
    static vqJsonArena* createForWriting();
    static constexpr size_t kWriteLimit = 64 * 1024;

    // Everything carved here needs no stricter alignment than this.
    static constexpr size_t kAlignment = alignof(void*);

    // size bytes aligned to kAlignment; null when memory runs out or a write arena reached its limit.
    void* allocate(size_t size) {
        size = (size + kAlignment - 1) & ~(kAlignment - 1);
        if (size > left_ && !addBlock(size)) {
            return nullptr;
        }
        void* piece = cursor_;
        cursor_ += size;
        left_ -= size;
        return piece;
    }
    // When the caller's reference is the only one left, nothing carved here is in use: carving starts again
    // at the first block, keeping the blocks. True when it did.
    bool rewind();
    // Memory of a T made on the heap (its class's operator new), and its return, which destroy uses.
    static void* allocateObject(size_t size) { return ::operator new(size); }
    static void freeObject(void* object) { ::operator delete(object); }
    // A T carved from the arena holding a reference to it, or a heap T when the arena has no room; the
    // T records its arena in arena_ (null for a heap T).
    template <typename T>
    T* make() {
        static_assert(alignof(T) <= kAlignment);
        void* place = allocate(sizeof(T));
        if (place == nullptr) {
            return new T();
        }
        T* object = ::new (place) T();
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
            freeObject(object);
        }
    }
    // Ends every T of list, made by make() or by plain new; the references of a run of objects from one
    // arena go back together.
    template <typename T, typename List>
    static void destroyAll(const List& list) {
        vqJsonArena* held = nullptr;
        long count = 0;
        for (T* object : list) {
            vqJsonArena* arena = object->arena_;
            object->~T();
            if (arena == nullptr) {
                freeObject(object);
                continue;
            }
            if (arena != held) {
                if (held != nullptr) {
                    held->release(count);
                }
                held = arena;
                count = 0;
            }
            ++count;
        }
        if (held != nullptr) {
            held->release(count);
        }
    }
    void retain() {
        if (reading_) {
            ++readingReferences_;
        } else {
            references_.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void release(long count = 1);
    bool isReading() const { return reading_; }
    // Ends the reading; from now on nodes may be handed to and deleted on other threads.
    void finishReading();

private:
    // Blocks after the first, which lies in the arena's own allocation, kept in a chain for rewinds.
    struct Block {
        Block* next;
        size_t size;
        size_t mapped;  // bytes of a block in huge pages (see os::HugePages), 0 for a heap block
    };

    vqJsonArena(size_t firstBlockSize, bool reading);
    ~vqJsonArena();
    static vqJsonArena* make(size_t firstBlockSize, bool reading);
    char* firstBlock() { return reinterpret_cast<char*>(this + 1); }
    static char* blockStart(Block* block) { return reinterpret_cast<char*>(block + 1); }
    bool addBlock(size_t atLeast);
    // A new block of at least size bytes to carve, chained at the end; null when memory runs out.
    Block* newBlock(size_t size);
    void useBlock(char* start, size_t size);

    std::atomic<long> references_{1};
    long readingReferences_ = 0;  // counted while reading, added to references_ when it ends
    bool reading_;
    bool limited_;
    size_t firstBlockSize_;
    Block* blocks_ = nullptr;   // the chain, oldest first
    Block* current_ = nullptr;  // the chained block carved now (null: the first block)
    char* cursor_ = nullptr;
    size_t left_ = 0;
    size_t nextBlockSize_;
    size_t carved_ = 0;  // block bytes handed to carving since the last rewind
};

// Gives a list kept by something carved from an arena its first buffer from the same arena while the
// text is read, so reading a container costs no heap block. Growth after reading takes heap memory; the
// one arena buffer is recognised on release and left to the arena.
template <typename T>
class vqJsonArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    vqJsonArenaAllocator() = default;
    explicit vqJsonArenaAllocator(vqJsonArena* arena) : arena_(arena) {}
    template <typename U>
    vqJsonArenaAllocator(const vqJsonArenaAllocator<U>& other) : arena_(other.arena_) {}

    // A copied list starts on the heap.
    vqJsonArenaAllocator select_on_container_copy_construction() const { return vqJsonArenaAllocator(); }

    T* allocate(size_t count) {
        if (arena_ != nullptr && arenaBuffer_ == nullptr && arena_->isReading()) {
            if (void* place = arena_->allocate(count * sizeof(T))) {
                arenaBuffer_ = place;
                return static_cast<T*>(place);
            }
        }
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* buffer, size_t count) {
        if (buffer == arenaBuffer_) {
            arenaBuffer_ = nullptr;
            return;
        }
        std::allocator<T>().deallocate(buffer, count);
    }

    bool operator==(const vqJsonArenaAllocator& other) const { return arena_ == other.arena_; }

private:
    template <typename U>
    friend class vqJsonArenaAllocator;

    vqJsonArena* arena_ = nullptr;
    void* arenaBuffer_ = nullptr;
};
