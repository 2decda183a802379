#pragma once

#include <cstdint>

struct VQFILE;

// Uncompressed PCM WAVE files read and written through the file layer.
class vqWaveFile {
public:
    vqWaveFile() = default;
    virtual ~vqWaveFile();
    vqWaveFile(const vqWaveFile&) = delete;
    vqWaveFile& operator=(const vqWaveFile&) = delete;

    // Writes a 44-byte header with no samples.
    bool create(const char* path, int sampleRate, int bitsPerSample, int channels);
    // Refuses anything that is not PCM WAVE; for appending the position is behind the last sample.
    bool open(const char* path, bool forAppend);
    // Writes the sizes into the header when they changed.
    bool close();

    bool getFormat(int* sampleRate, int* bitsPerSample, int* channels) const;
    // Bytes from the first sample to the current position.
    int getDataSize() const;
    float getDuration() const;
    // Bytes of samples the header counts (cut to the file's end).
    int dataSize() const { return dataSize_; }
    int read(void* buffer, int size);
    int write(const void* data, int size);
    // Moves to a time; past the end it pads with silence, or stops at the end without pad.
    bool seekTime(float seconds, bool pad);
    // Copies another file's samples in at a time (negative: at the end); false when its format differs.
    bool appendFile(float seconds, const char* path);

private:
    bool readHeader();
    bool findChunk(const char* id, int* offset, unsigned* size);
    int64_t bytesPerSecond() const;
    unsigned positionOf(float seconds) const;
    // Pads the data with zeros up to position, or cuts it there.
    void moveTo(unsigned position, bool pad);
    bool writeSizes();

    int sampleRate_ = 0;
    int bitsPerSample_ = 0;
    int channels_ = 0;
    int formatOffset_ = 0;
    int dataOffset_ = 0;
    int dataSize_ = 0;
    bool sizeDirty_ = false;
    VQFILE* file_ = nullptr;
};
