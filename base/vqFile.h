#pragma once

#include <cstdarg>
#include <cstdint>

// The stdio-like file layer. Every file the program reads or writes goes through these functions, so
// that the file store's mode can keep writes in memory (see vqMemFileManager). A bad handle (null or not
// made here) gives each function's error value and changes nothing.

struct VQFILE;
class vqMemFileManager;

VQFILE* vq_fopen(const char* path, const char* mode);
bool vq_fclose(VQFILE* file);
int vq_fgetc(VQFILE* file);
// Memory files return the line without its newline; disk files behave as the C library's fgets.
char* vq_fgets(char* buffer, int size, VQFILE* file);
int vq_fputc(int c, VQFILE* file);
int vq_write_text(VQFILE* file, const char* text);
int vq_fputs(const char* text, VQFILE* file);
int vq_fprintf(VQFILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int vq_vfprintf(VQFILE* file, const char* format, va_list args);
int vq_fscanf(VQFILE* file, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int64_t vq_fread(void* buffer, int64_t itemSize, int64_t count, VQFILE* file);
int64_t vq_fwrite(const void* data, int64_t itemSize, int64_t count, VQFILE* file);
// origin: 0 start, 1 current, 2 end. 0 on success, -1 on failure.
int vq_fseek(VQFILE* file, int64_t offset, int origin);
int64_t vq_ftell(VQFILE* file);
int vq_feof(VQFILE* file);
int vq_ferror(VQFILE* file);
int vq_fflush(VQFILE* file);
// Calendar seconds of the file's last change: a memory file's own time stamp, else the disk file's
// status; 0 for a bad handle or when the status cannot be read.
int64_t vq_file_handle_mtime(VQFILE* file);
VQFILE* vq_stdout();
VQFILE* vq_stderr();

bool vq_remove(const char* path);
bool vq_rename(const char* from, const char* to);

vqMemFileManager* vq_mem_file_manager();
void vq_mem_file_init();
// Frees every file the store holds and returns it to mode 0 (see vqMemFileManager::release); for a
// library that is about to be unloaded.
void vq_mem_file_release();
// 0 disk, 1 memory only, 2 read disk and keep writes in memory.
void vq_set_file_mode(int mode);
