/*
 * Reads and writes PCM WAVE files through one file position and a count of sample bytes,
 * dataSize_. create() and open() establish the format and the chunk offsets; write() and moveTo()
 * change the count and mark it dirty, and close() then patches the two size fields in the header.
 * Until close() runs, the header on disk therefore keeps its old sizes. Samples begin 8 bytes
 * behind dataOffset_, which is where the "data" chunk's own header starts.
 */
#include "base/vqWaveFile.h"

#include "base/vqFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = 44;
constexpr int kCopyBlock = 8192;

// WAVE numbers are little-endian. Building them byte by byte keeps the result independent of the
// machine: 44100 (0xAC44) is stored by putU32() as 44 AC 00 00.
void putU16(unsigned char* at, unsigned value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void putU32(unsigned char* at, uint32_t value) {
    putU16(at, value & 0xFFFF);
    putU16(at + 2, value >> 16);
}

unsigned getU16(const unsigned char* at) {
    return at[0] | (unsigned{at[1]} << 8);
}

uint32_t getU32(const unsigned char* at) {
    return getU16(at) | (uint32_t{getU16(at + 2)} << 16);
}

// Leaves the file position behind the written field, so it suits close(), after which no samples
// follow.
bool writeU32At(VQFILE* file, int64_t offset, uint32_t value) {
    unsigned char bytes[4];
    putU32(bytes, value);
    return vq_fseek(file, offset, 0) == 0 && vq_fwrite(bytes, 1, 4, file) == 4;
}

}  // namespace

vqWaveFile::~vqWaveFile() {
    close();
}

bool vqWaveFile::create(const char* path, int sampleRate, int bitsPerSample, int channels) {
    // Finishes a file still open in this object, writing its sizes, before the handle is replaced.
    close();
    file_ = vq_fopen(path, "wb+");
    if (file_ == nullptr) {
        return false;
    }
    // Bytes of one sample for all channels: 2 channels of 16 bits give 4, and at 44100 Hz the byte
    // rate below becomes 176400.
    unsigned blockAlign = static_cast<unsigned>(channels * bitsPerSample / 8);
    unsigned char header[kHeaderSize];
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 while there are no samples.
    putU32(header + 4, 36);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    putU32(header + 16, 16);
    putU16(header + 20, 1);
    putU16(header + 22, static_cast<unsigned>(channels));
    putU32(header + 24, static_cast<uint32_t>(sampleRate));
    putU32(header + 28, static_cast<uint32_t>(sampleRate) * blockAlign);
    putU16(header + 32, blockAlign);
    putU16(header + 34, static_cast<unsigned>(bitsPerSample));
    std::memcpy(header + 36, "data", 4);
    putU32(header + 40, 0);
    if (vq_fwrite(header, 1, kHeaderSize, file_) != kHeaderSize) {
        close();
        return false;
    }
    sampleRate_ = sampleRate;
    bitsPerSample_ = bitsPerSample;
    channels_ = channels;
    // Both offsets point at the chunk's id, not at its contents; they match the header layout
    // written above.
    formatOffset_ = 12;
    dataOffset_ = 36;
    dataSize_ = 0;
    sizeDirty_ = false;
    return true;
}

bool vqWaveFile::open(const char* path, bool forAppend) {
    close();
    // "rb+" keeps the existing contents and allows writing; "wb+", as in create(), would empty the
    // file.
    file_ = vq_fopen(path, forAppend ? "rb+" : "rb");
    if (file_ == nullptr) {
        return false;
    }
    if (!readHeader() || (forAppend && vq_fseek(file_, dataOffset_ + 8 + dataSize_, 0) != 0)) {
        close();
        return false;
    }
    return true;
}

// Finds the next chunk with this id, skipping others by their size; the position is behind its header.
bool vqWaveFile::findChunk(const char* id, int* offset, unsigned* size) {
    while (true) {
        int64_t at = vq_ftell(file_);
        unsigned char header[8];
        // The limit keeps the offset and the 8 header bytes behind it within an int. Fewer than 8
        // bytes left means the chunk was not found.
        if (at < 0 || at > INT32_MAX - 8 || vq_fread(header, 1, 8, file_) != 8) {
            return false;
        }
        uint32_t chunkSize = getU32(header + 4);
        if (std::memcmp(header, id, 4) == 0) {
            *offset = static_cast<int>(at);
            *size = chunkSize;
            return true;
        }
        // The position is already behind the chunk header, so a relative move by the chunk's size
        // reaches the next one.
        if (vq_fseek(file_, chunkSize, 1) != 0) {
            return false;
        }
    }
}

bool vqWaveFile::readHeader() {
    unsigned char riff[12];
    if (vq_fread(riff, 1, 12, file_) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    unsigned formatSize = 0;
    unsigned char format[16];
    // The search only runs forward, so "fmt " has to come before "data". Sixteen bytes hold the
    // fields used here; a longer chunk, say 18 bytes, has its remaining 2 skipped so that the next
    // search starts on a chunk header.
    if (!findChunk("fmt ", &formatOffset_, &formatSize) || formatSize < 16 ||
        vq_fread(format, 1, 16, file_) != 16 ||
        (formatSize > 16 && vq_fseek(file_, formatSize - 16, 1) != 0)) {
        return false;
    }
    // Format tag 1 is uncompressed PCM; other encodings are refused because times are converted to
    // byte positions at a constant rate.
    if (getU16(format) != 1) {
        return false;
    }
    channels_ = static_cast<int>(getU16(format + 2));
    // Clearing the top bit keeps the rate from turning negative as an int.
    sampleRate_ = static_cast<int>(getU32(format + 4) & 0x7FFFFFFF);
    bitsPerSample_ = static_cast<int>(getU16(format + 14));
    unsigned declared = 0;
    if (!findChunk("data", &dataOffset_, &declared)) {
        return false;
    }
    // A header that claims more samples than the file holds (as an unfinished recording does) is
    // taken at what is there, so appending never lands past the end of the file.
    int64_t samplesAt = vq_ftell(file_);
    if (vq_fseek(file_, 0, 2) != 0) {
        return false;
    }
    int64_t present = vq_ftell(file_) - samplesAt;
    // With 1000 bytes declared and 600 present, dataSize_ becomes 600.
    dataSize_ = static_cast<int>(present < static_cast<int64_t>(declared) ? present : declared);
    // Measuring moved the position to the file's end; reading has to start at the first sample.
    return vq_fseek(file_, samplesAt, 0) == 0;
}

bool vqWaveFile::writeSizes() {
    // The RIFF size counts from byte 8 to the end of the samples: (dataOffset_ + 8 + dataSize_) -
    // 8. With dataOffset_ 36 and 1000 sample bytes that is 1036.
    return writeU32At(file_, dataOffset_ + 4, static_cast<uint32_t>(dataSize_)) &&
           writeU32At(file_, 4, static_cast<uint32_t>(dataOffset_ + dataSize_));
}

bool vqWaveFile::close() {
    if (file_ == nullptr) {
        return false;
    }
    // The sizes need the open handle, so they go first; a failure there still lets the file be
    // closed and shows up in the result. Without changes nothing is written, as a file opened with
    // "rb" requires.
    bool sizesWritten = !sizeDirty_ || writeSizes();
    bool closed = vq_fclose(file_);
    file_ = nullptr;
    sampleRate_ = bitsPerSample_ = channels_ = 0;
    formatOffset_ = dataOffset_ = dataSize_ = 0;
    sizeDirty_ = false;
    return closed && sizesWritten;
}

bool vqWaveFile::getFormat(int* sampleRate, int* bitsPerSample, int* channels) const {
    if (sampleRate != nullptr) {
        *sampleRate = sampleRate_;
    }
    if (bitsPerSample != nullptr) {
        *bitsPerSample = bitsPerSample_;
    }
    if (channels != nullptr) {
        *channels = channels_;
    }
    return true;
}

int vqWaveFile::getDataSize() const {
    if (file_ == nullptr) {
        return 0;
    }
    // Follows the file position, not dataSize_, so while reading it tells how far the reading has
    // come.
    int64_t size = vq_ftell(file_) - (dataOffset_ + 8);
    return size < 0 ? 0 : static_cast<int>(size);
}

int64_t vqWaveFile::bytesPerSecond() const {
    // A header may claim 65535 channels of 65535 bits at 2^31 samples a second: only 64 bits hold that.
    return int64_t{(bitsPerSample_ + 7) / 8} * channels_ * sampleRate_;
}

float vqWaveFile::getDuration() const {
    int64_t perSecond = bytesPerSecond();
    // The check avoids a division by zero when no file is open or a header gives a zero rate,
    // channel count or sample width.
    return perSecond > 0 ? static_cast<float>(dataSize_) / static_cast<float>(perSecond) : 0.0f;
}

int vqWaveFile::read(void* buffer, int size) {
    if (file_ == nullptr) {
        return -1;
    }
    return size <= 0 ? 0 : static_cast<int>(vq_fread(buffer, 1, size, file_));
}

int vqWaveFile::write(const void* data, int size) {
    if (file_ == nullptr) {
        return -1;
    }
    if (size <= 0) {
        return 0;
    }
    // Counts the bytes as added behind the last sample, so the position has to be there; create(),
    // open() for appending and moveTo() leave it so.
    dataSize_ += size;
    sizeDirty_ = true;
    return static_cast<int>(vq_fwrite(data, 1, size, file_));
}

unsigned vqWaveFile::positionOf(float seconds) const {
    double bytes = static_cast<double>(seconds) * bytesPerSecond();
    // Clamped to the int range because dataSize_ is an int; negative times become 0.
    unsigned position = bytes <= 0 ? 0 : bytes >= 2147483647.0 ? 2147483647u : static_cast<unsigned>(bytes);
    int sampleBytes = bitsPerSample_ / 8;
    // Rounds down to a whole sample value: at 8000 Hz, 16 bits, mono, 0.0002 s is 3.2 bytes, cut
    // to 3 and then to 2. Widths below 8 bits would divide by zero and are left unrounded.
    return sampleBytes > 0 ? position / sampleBytes * sampleBytes : position;
}

void vqWaveFile::moveTo(unsigned position, bool pad) {
    unsigned size = static_cast<unsigned>(dataSize_);
    // write() counts the zeros itself: going from 1000 to 1200 writes 200 bytes and brings
    // dataSize_ to 1200, the value assigned again below.
    if (position > size && pad) {
        vq_fseek(file_, dataOffset_ + 8 + dataSize_, 0);
        std::vector<char> zeros(position - size, 0);
        write(zeros.data(), static_cast<int>(zeros.size()));
    } else if (position > size) {
        position = size;
    }
    // Cutting lowers only the count; the bytes behind it stay in the file until later writes cover
    // them.
    dataSize_ = static_cast<int>(position);
    sizeDirty_ = true;
    vq_fseek(file_, dataOffset_ + 8 + dataSize_, 0);
}

bool vqWaveFile::seekTime(float seconds, bool pad) {
    if (file_ != nullptr) {
        moveTo(positionOf(seconds), pad);
    }
    return true;
}

bool vqWaveFile::appendFile(float seconds, const char* path) {
    if (file_ == nullptr) {
        return false;
    }
    // A time before the end cuts the samples there first, so the other file's samples replace what
    // followed instead of being mixed in.
    moveTo(seconds < 0 ? static_cast<unsigned>(dataSize_) : positionOf(seconds), true);
    vqWaveFile other;
    if (!other.open(path, false) || other.sampleRate_ != sampleRate_ ||
        other.bitsPerSample_ != bitsPerSample_ || other.channels_ != channels_) {
        return false;
    }
    std::vector<char> block(kCopyBlock);
    // The count stops the copy at the end of the samples, since read() itself does not stop at the
    // chunk's end. 20000 bytes go over as 8192, 8192 and 3616.
    int left = other.dataSize_;
    while (left > 0) {
        int got = other.read(block.data(), left < kCopyBlock ? left : kCopyBlock);
        if (got <= 0) {
            break;
        }
        write(block.data(), got);
        left -= got;
    }
    return true;
}
