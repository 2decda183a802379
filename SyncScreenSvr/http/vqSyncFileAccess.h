#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the HTTP store does with files, over the program's file layer (disk files and entries of the
// in-memory file store alike). Each call holds the path's lock while it has the file open, so uploads
// and requests of one file never fail to open it because the other has it.
namespace vqSyncFileAccess {

bool exists(const std::string& path);
// Bytes in the file; 0 when it cannot be opened.
int64_t fileSize(const std::string& path);
// The whole file, when it has at most maxSize bytes.
bool readFile(const std::string& path, int64_t maxSize, std::vector<uint8_t>* out);
// Calendar seconds of the last change (an in-memory file keeps its own), 0 when unknown.
int64_t modificationTime(const std::string& path);
// The content type by the path's extension; "application/octet-stream" without a usable one.
const char* contentType(const std::string& path);
// Creates the folder and every folder above it.
void makeFolder(const std::string& path);
// Writes one part of an uploaded file of total bytes (0: not known), creating its folders. A part is
// written at its offset, or at the end when the file is shorter. A part at offset 0 starts the file
// anew unless the file is no longer than the upload: then it belongs to the same upload sent again or in
// parallel, and cutting it would move the other sender's later parts. False when the part is not written.
bool writePart(const std::string& path, int64_t offset, int64_t total, const void* data, size_t length);

}  // namespace vqSyncFileAccess
