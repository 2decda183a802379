#pragma once

#include <string>

// The text-table file is the JSON document with every byte combined by exclusive-or with one mask byte.
// The mask is a build setting shared by the packer that writes the file and the program that reads it.
#ifndef VQ_TEXT_TABLE_MASK
#define VQ_TEXT_TABLE_MASK 0x5A
#endif

inline constexpr unsigned char kTextTableMask = VQ_TEXT_TABLE_MASK;

// Scrambling and unscrambling are the same operation.
inline void vqScrambleTextTable(std::string* bytes, unsigned char mask = kTextTableMask) {
    for (char& c : *bytes)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ mask);
}
