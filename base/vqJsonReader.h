#pragma once

class vqJson;

// Reads JSON text into a vqJson straight from the parser's events, so no intermediate document is built.
class vqJsonReader {
public:
    // Adds the members of text to target; on any refusal target is left unchanged.
    static bool read(const char* text, vqJson* target);

private:
    class MemberSink;
    class TreeBuilder;
};
