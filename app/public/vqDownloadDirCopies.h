#pragma once

#include <cstdint>
#include <string>

// Copies of picked files in the client's own store of resources, named by content so that a file lands at
// the same place wherever it came from. name receives the resource name: the 40-digit SHA-1 of the content
// (or, with useGivenName, the name's current text) and the source's extension from its last '.'.
// type is the resource type the store keeps them under (callers pass "imfile").

// From a file; a file the file layer finds empty or missing is read as a packed resource, and size then
// receives its length.
bool DupFileToDownloadDir(const std::string& source, std::string* name, int64_t* size, const char* type,
                          bool useGivenName);
bool DupFileHandleToDownloadDir(const std::string& source, const std::string& extension, std::string* name,
                                const char* type, bool useGivenName);
bool DupFileDataToDownloadDir(const void* data, int64_t size, const std::string& extension, std::string* name,
                              const char* type, bool useGivenName);
