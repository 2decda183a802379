/*
 * Turns the results of the media probe into the plain values and ff::MediaStreamInfo records its
 * callers use. Both functions probe into locals first and write to the caller's outputs only after
 * success.
 */
#include "features/media/vqMediaFileInfo.h"

#include "runtime/vqMediaProbe.h"

bool GetVideoFileInfo(const std::string& path, int* width, int* height, double* durationSeconds,
                      bool codedSize) {
    vqMediaFacts facts;
    // The stored size decides whether there is a picture, even when the shown size is asked for; a
    // file with sound alone ends here.
    if (!vqProbeMedia(path, &facts) || facts.width <= 0 || facts.height <= 0)
        return false;
    *width = codedSize ? facts.width : facts.displayWidth;
    *height = codedSize ? facts.height : facts.displayHeight;
    *durationSeconds = facts.durationSeconds;
    return true;
}

int GetMediaStreams(const std::string& path, std::vector<ff::MediaStreamInfo>* streams) {
    std::vector<vqMediaStream> found;
    int64_t durationMicros = 0;
    if (vqProbeMediaStreams(path, &found, &durationMicros) < 0)
        return -1;
    streams->clear();
    for (const vqMediaStream& stream : found) {
        ff::MediaStreamInfo info;
        info.index = stream.index;
        info.id = stream.id;
        info.mediaType = stream.kind;
        // Going through uint32_t keeps the low 32 bits: 4294967301 frames become 5.
        info.frameCount = static_cast<int>(static_cast<uint32_t>(stream.frames));
        // The same container duration goes into every record.
        info.durationMicros = durationMicros;
        info.codecId = stream.codec;
        info.bitRate = static_cast<int>(static_cast<uint32_t>(stream.bitrate));
        info.width = stream.width;
        info.height = stream.height;
        info.sampleRate = stream.sampleRate;
        info.bitsPerCodedSample = stream.bitsPerSample;
        streams->push_back(info);
    }
    // An opened file without streams gives 0 and an empty list, distinct from the -1 above.
    return static_cast<int>(streams->size());
}
