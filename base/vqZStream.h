#pragma once

#include <zlib.h>

#include <functional>
#include <memory>

struct VQFILE;

// Inflates a zlib or gzip stream read from a file, a memory block and/or a read callback.
class vqZStream {
public:
    // (destination, maximum, user) -> bytes delivered; 0 or fewer at the end.
    using ReadCallback = int (*)(void* dst, int max, void* user);
    // Receives inflated bytes; false stops inflating.
    using Sink = std::function<bool(const unsigned char* data, int size)>;

    vqZStream() = default;
    ~vqZStream();
    vqZStream(const vqZStream&) = delete;
    vqZStream& operator=(const vqZStream&) = delete;

    // Set before the first read: decode the gzip format instead of the zlib format.
    bool gzip = false;

    // Reads compressed input from the file (not owned).
    bool openFile(VQFILE* in);
    bool openMemory(const void* data, int size, ReadCallback callback, void* user);
    // Bytes delivered, up to n; 0 at the end and on an inflate error (see failed()).
    int read(void* dst, int n);
    // Inflates everything into sink; false on an inflate error, a truncated stream or a refusing sink.
    bool inflateTo(const Sink& sink);
    // Inflates everything into the file; false on an inflate error or a failed write.
    bool inflateToFile(VQFILE* out);
    void close();
    bool failed() const { return failed_; }

private:
    bool allocate();
    bool start();
    // Gives the inflater its next input; false when nothing more arrives.
    bool refill();
    int inflateStep();

    VQFILE* file_ = nullptr;
    const unsigned char* memory_ = nullptr;
    int memorySize_ = 0;
    ReadCallback callback_ = nullptr;
    void* user_ = nullptr;
    std::unique_ptr<unsigned char[]> input_;
    std::unique_ptr<unsigned char[]> output_;
    int pending_ = 0;
    bool exhausted_ = false;
    bool streamEnd_ = false;
    bool failed_ = false;
    bool zlibReady_ = false;
    z_stream zs_{};
};
