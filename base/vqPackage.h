#pragma once

#include <cstdint>

// Resource packages: a header (magic, the masked signature, 4 unchecked bytes, the root folder record)
// followed by the root folder's entries. An entry is kind (u32), name length (u32, at most 255) and the
// name; a file (kind 0) carries a u32 length and that many bytes of a zlib stream, a folder (kind 1) its
// own entries, and kind 2 with an empty name ends a folder. All integers are little-endian.
constexpr uint32_t kVqPackageMagic = 0x6F4B3EFA;
// Shared with the packaging tool; stored with every byte XORed with the mask.
constexpr char kVqPackageSignature[13] = "QuillanPack1";
constexpr unsigned char kVqPackageMask = 0x5A;

// Unpacks into targetFolder. With overwrite off, files that exist with content are kept. Entry names
// that are empty, "." or "..", or hold "/" or "\", refuse the package; files unpacked before an error
// stay on disk.
bool vq_unpack_package(const char* packagePath, const char* targetFolder, bool overwrite);
