#pragma once

#include <cstddef>

class vqJson;
class vqJsonTreeBuilder;

// Reads JSON text into a vqJson straight from the parser's events, so no intermediate document is built.
class vqJsonReader {
public:
    // Adds the members of text to target; on any refusal target is left unchanged.
    static bool read(const char* text, vqJson* target);
    // Feeds the one value of text (of any kind) to builder; false on any refusal, after which the builder
    // holds a part of it.
    static bool readValue(const char* text, vqJsonTreeBuilder* builder);
    // The same for the first length bytes of text.
    static bool readValue(const char* text, size_t length, vqJsonTreeBuilder* builder);
};
