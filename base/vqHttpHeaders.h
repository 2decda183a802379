#pragma once

#include "base/vqHttpPairList.h"

#include <string>

// HTTP header lines in insertion order; names are unique ignoring case.
class vqHttpHeaders {
public:
    // An empty or null value removes the header; a new entry is stored with name and value trimmed.
    bool set(const char* name, const char* value);
    void setKeepAlive(bool on, int timeout);
    // Splits one "name: value" line at its first colon; len below 1 means the whole text.
    bool parseLine(const char* line, int len);
    // Reads lines up to the empty line that ends a header block and returns the bytes consumed.
    int parseBlock(const char* text, int len);

    const char* get(const char* name) const;
    // "name: value" of entry index, valid until the next call.
    const char* getLine(int index);
    bool isKeepAlive() const;
    int count() const { return entries_.count(); }
    // Keeps the storage for the next headers unless freeArray.
    void clear(bool freeArray = false) { entries_.clear(freeArray); }

private:
    bool setSpan(const char* name, size_t nameLen, const char* value, size_t valueLen);

    std::string line_;
    vqHttpPairList entries_;
};
