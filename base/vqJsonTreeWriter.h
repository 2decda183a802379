#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class vqJson;
class vqJsonTreeBuilder;

// Makes a document value by value, straight into the memory a parse of its text would use: the tree is
// exactly the one vqJson::parse would read from the same members written as JSON text (the same kinds, the
// same rules for repeated keys, null members and tabs), without writing or reading any text. Nodes carry
// counted references to that memory, so they may outlive the document and move to other documents and
// threads (see vqJsonArena). One thread at a time.
class vqJsonTreeWriter {
public:
    // The document's root object is open. sizeHint is about the bytes its text would take.
    explicit vqJsonTreeWriter(size_t sizeHint = 0);
    ~vqJsonTreeWriter();
    vqJsonTreeWriter(const vqJsonTreeWriter&) = delete;
    vqJsonTreeWriter& operator=(const vqJsonTreeWriter&) = delete;

    // The key of the next value inside an open object; ignored inside an array.
    vqJsonTreeWriter& key(const char* key);
    vqJsonTreeWriter& integer(int64_t value);
    vqJsonTreeWriter& boolean(bool value);
    // The text up to its first NUL; a null text is written as "".
    vqJsonTreeWriter& text(const char* text);
    // The same for a text that need not end in NUL; one that holds a NUL ends there.
    vqJsonTreeWriter& text(std::string_view text);
    // A value given as JSON text, of any kind; text that does not read fails the document.
    vqJsonTreeWriter& json(const char* text);
    vqJsonTreeWriter& json(std::string_view text);
    vqJsonTreeWriter& beginObject();
    vqJsonTreeWriter& beginArray();
    // Closes the innermost open object or array, never the root.
    vqJsonTreeWriter& end();

    // The document, with every open array and object closed; null when a value failed (a json() text that
    // did not read, nesting deeper than vqJson::kMaxDepth). The writer is spent.
    std::unique_ptr<vqJson> finish();

private:
    bool open() const { return builder_ != nullptr && !failed_; }

    std::unique_ptr<vqJsonTreeBuilder> builder_;
    bool failed_ = false;
};
