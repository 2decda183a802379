/*
 * Inflates a zlib or gzip stream that comes from a file, a memory block, a callback, or a memory
 * block continued by a callback. refill() hands input to zlib, inflateStep() puts output into
 * output_ and counts it in pending_, and read() or inflateTo() drains that buffer. An open call
 * must come first; zlib itself is set up by start() on the first read. Reaching the end or an
 * error closes the stream, while failed_ outlives close() to tell the two apart.
 */
#include "base/vqZStream.h"

#include "base/vqFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kInputSize = 65536;
constexpr int kOutputSize = 262144;

}  // namespace

vqZStream::~vqZStream() {
    close();
}

bool vqZStream::openFile(VQFILE* in) {
    close();
    // The handle is only borrowed: close() forgets it without closing the file.
    file_ = in;
    return allocate();
}

bool vqZStream::openMemory(const void* data, int size, ReadCallback callback, void* user) {
    close();
    // The block is not copied, so it must stay valid until zlib has consumed it. With a callback
    // it acts as the first part of the input, and the callback supplies what follows.
    memory_ = static_cast<const unsigned char*>(data);
    memorySize_ = data == nullptr || size < 0 ? 0 : size;
    callback_ = callback;
    user_ = user;
    return allocate();
}

bool vqZStream::allocate() {
    input_.reset(new (std::nothrow) unsigned char[kInputSize]);
    output_.reset(new (std::nothrow) unsigned char[kOutputSize]);
    if (!input_ || !output_) {
        close();
        return false;
    }
    return true;
}

void vqZStream::close() {
    if (zlibReady_) {
        // Has to run before zs_ is overwritten, or zlib's internal memory would be lost.
        inflateEnd(&zs_);
        zlibReady_ = false;
    }
    zs_ = z_stream{};
    input_.reset();
    output_.reset();
    file_ = nullptr;
    memory_ = nullptr;
    memorySize_ = 0;
    callback_ = nullptr;
    user_ = nullptr;
    pending_ = 0;
    exhausted_ = false;
    streamEnd_ = false;
}

bool vqZStream::start() {
    if (zlibReady_) {
        return true;
    }
    // No output buffer means nothing is open, so reads after the end or an error stop here.
    if (!output_) {
        return false;
    }
    failed_ = false;
    zs_ = z_stream{};
    // 15 is zlib's largest window with a zlib header; adding 16 makes it expect a gzip header
    // instead. The gzip flag therefore has to be set before the first read.
    zlibReady_ = inflateInit2(&zs_, gzip ? 31 : 15) == Z_OK;
    return zlibReady_;
}

bool vqZStream::refill() {
    if (memory_ != nullptr && memorySize_ > 0) {
        // zlib never writes through next_in.
        zs_.next_in = const_cast<unsigned char*>(memory_);
        zs_.avail_in = static_cast<uInt>(memorySize_);
        // Given out once in full; clearing it sends the next refill to the file or callback.
        memory_ = nullptr;
        memorySize_ = 0;
        exhausted_ = callback_ == nullptr && file_ == nullptr;
        return true;
    }
    int got;
    if (file_ != nullptr) {
        got = static_cast<int>(vq_fread(input_.get(), 1, kInputSize, file_));
    } else if (callback_ != nullptr) {
        got = callback_(input_.get(), kInputSize, user_);
    } else {
        exhausted_ = true;
        return false;
    }
    // A short block counts as the end of input, so a callback has to fill all 65536 bytes until
    // its data runs out.
    if (got < kInputSize) {
        exhausted_ = true;
    }
    if (got <= 0) {
        return false;
    }
    zs_.next_in = input_.get();
    // The lower bound protects against a callback that reports more bytes than the buffer holds.
    zs_.avail_in = static_cast<uInt>(std::min(got, kInputSize));
    return true;
}

// Inflates into the free part of the output buffer; the number of new bytes, or -1 on an error.
int vqZStream::inflateStep() {
    if (zs_.avail_in == 0 && !exhausted_) {
        refill();
    }
    if (streamEnd_ || (zs_.avail_in == 0 && exhausted_)) {
        // A stream that ends before zlib saw its end is truncated.
        return streamEnd_ ? 0 : -1;
    }
    // New output goes behind bytes not yet fetched, which a read() may have left for inflateTo().
    zs_.next_out = output_.get() + pending_;
    zs_.avail_out = static_cast<uInt>(kOutputSize - pending_);
    uInt inputBefore = zs_.avail_in;
    int result = inflate(&zs_, Z_NO_FLUSH);
    // A stream asking for a preset dictionary can never go on, nor can one that stops taking input.
    if (result == Z_NEED_DICT || (result < 0 && result != Z_BUF_ERROR)) {
        return -1;
    }
    if (result == Z_STREAM_END) {
        streamEnd_ = true;
    }
    int produced = kOutputSize - pending_ - static_cast<int>(zs_.avail_out);
    // No output and no input taken means another call would do the same, so this ends what would
    // be an endless loop in the callers.
    if (!streamEnd_ && produced == 0 && zs_.avail_in == inputBefore) {
        return -1;
    }
    pending_ += produced;
    return produced;
}

// Returns fewer than n bytes only at the end of the stream or on an error. A 10-byte stream read 4
// at a time gives 4, 4, 2 and then 0. An error gives 0 even when part of dst was already filled,
// so failed_ has to be checked.
int vqZStream::read(void* dst, int n) {
    if (n <= 0 || !start()) {
        return 0;
    }
    auto* out = static_cast<unsigned char*>(dst);
    int delivered = 0;
    while (true) {
        int take = std::min(n - delivered, pending_);
        if (take > 0) {
            std::memcpy(out + delivered, output_.get(), static_cast<size_t>(take));
            std::memmove(output_.get(), output_.get() + take, static_cast<size_t>(pending_ - take));
            pending_ -= take;
            delivered += take;
        }
        if (delivered == n) {
            return delivered;
        }
        int produced = inflateStep();
        if (produced < 0) {
            failed_ = true;
            close();
            return 0;
        }
        // The step that meets the end may still produce bytes; the loop delivers them first and
        // finishes on the following step, which yields 0.
        if (produced == 0 && streamEnd_) {
            close();
            return delivered;
        }
    }
}

bool vqZStream::inflateTo(const Sink& sink) {
    if (!start()) {
        return false;
    }
    while (true) {
        int produced = inflateStep();
        if (produced < 0) {
            failed_ = true;
            break;
        }
        // Passes on pending_, not produced, so bytes left over from an earlier read() reach the
        // sink too. A sink returning false stops the work as a failure.
        if (pending_ > 0 && !sink(output_.get(), pending_)) {
            failed_ = true;
            break;
        }
        pending_ = 0;
        if (produced == 0 && streamEnd_) {
            break;
        }
    }
    close();
    return !failed_;
}

bool vqZStream::inflateToFile(VQFILE* out) {
    return inflateTo([out](const unsigned char* data, int size) {
        // Checks the error state besides the count; the output file stays open for the caller.
        return vq_fwrite(data, 1, size, out) == size && vq_ferror(out) == 0;
    });
}
