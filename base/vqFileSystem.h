#pragma once

#include <cstdint>
#include <string>

// Folder and whole-file helpers over the file layer. They follow the file store's mode: in the memory
// modes folders are taken as existing and writes land in memory. Path separators are '/' and '\' alike
// where a path is split; folder helpers refuse paths longer than 259 characters.

bool vq_is_dir(const char* path);
// The path can be opened for reading through vq_fopen.
bool vq_file_exists(const char* path);
// 0 on success, -1 on failure (always 0 in the memory modes).
int vq_mkdir(const char* path);
// Creates every folder named by the path up to its last separator.
void vq_make_parent_dirs(const char* path);
int vq_make_dirs(const char* path);
bool vq_copy_file(const char* from, const char* to);
bool vq_remove_dir(const char* path);
int64_t vq_file_size(const char* path);
// vq_file_handle_mtime of the path opened for reading; 0 when it cannot be opened.
int64_t vq_file_mtime(const char* path);
// A new malloc'd buffer of headroom + the data read + at least one NUL (padding bytes), or null. Reads from
// offset to the end, or at most maxSize bytes when maxSize is nonzero; outSize gets the bytes read.
char* vq_read_file(const char* path, int64_t* outSize, int headroom, int padding, int64_t offset,
                   int64_t maxSize);
// Writes the whole file through a temporary file that replaces the old one only once it is complete.
bool vq_write_file(const char* path, const void* data, int64_t size);
// vq_write_file for a file that holds secrets: on disk the temporary file is made readable by its user
// only from its creation, and it and its folder are flushed to disk around the rename.
bool vq_write_private_file(const char* path, const void* data, int64_t size);
// The file as Base64 text, prefixed "data:type/subtype;base64," when both are given; malloc'd, or null.
char* vq_file_to_data_url(const char* path, const char* type, const char* subtype);
// Names of the plain files in a folder, joined by ",".
bool vq_list_files(const char* folder, std::string* out);
// Pointer to the final "." of the path when 1 to 4 characters follow it and it is not the first one.
const char* vq_file_extension(const char* path);
// Content type of an extension given with its dot, ignoring case.
const char* vq_mime_type(const char* extension);
bool vq_is_absolute_path(const char* path);
