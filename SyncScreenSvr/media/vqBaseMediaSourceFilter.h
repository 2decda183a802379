#pragma once

#include "SyncScreenSvr/media/vqBaseSourceFilter.h"

// The source of a media file or a network address, opened with FFmpeg's own formats. Only plain
// container and stream formats that never open anything else are allowed, and only the address's own
// protocol ("file" for local files), so a playlist, a concatenation list or an image sequence cannot make
// it read other files or addresses. It seeks, and reports the end of its input once while running.
class vqBaseMediaSourceFilter : public vqBaseSourceFilter {
public:
    vqBaseMediaSourceFilter();

    // The formats and protocols an address may open.
    static const char* formatWhitelist();
    static std::string protocolWhitelist(const std::string& url);

protected:
    ~vqBaseMediaSourceFilter() override;
    int onOpenSource() override;
    int onReadFrame() override { return readAndDeliver(); }
    void onSeeking(int64_t position) override;
    int readPacket(AVPacket* packet) override;
    int onEndOfInput() override;
};
