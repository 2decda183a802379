#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Zip archives, read and written on disk directly (not through the file store). Entry names use '\'
// between folder names, as the document templates do.

// Packs a folder (every file below it) or a single file. A zip path without any "." gets ".zip". With
// append the files are added to an existing zip; without append or overwrite an existing zip is an error.
// level: 0 stores, -1 is zlib's default. Only the file names are stored when keepPaths is off.
bool vq_zip_folder(const char* source, const char* zipPath, const char* password, bool overwrite, bool append,
                   int level, bool keepPaths);

// Extracts "archive.zip" or "archive.zip,entry name" into targetFolder (made when missing) without touching
// the process's current folder. Entries with absolute names, drive prefixes or ".." components are
// skipped; false when the archive cannot be read or any entry fails.
bool vq_unzip(const char* zipSpec, const char* targetFolder, const char* password, bool keepFolders);

// The number of entries of an archive and the sum of their sizes once unpacked, as its directory gives them
// (an entry never unpacks to more than its directory says); false when the archive cannot be read.
bool vq_zip_totals(const char* zipPath, uint64_t* entries, uint64_t* unpackedBytes);

// Appends the path, relative to root, of every file below root/subPath (folders joined with '\').
// False when the path is no folder or longer than 259 characters.
bool vq_list_dir_files(const char* root, const char* subPath, std::vector<std::string>* out);
