#pragma once

#include "SyncScreenSvr/media/vqMediaShowManager.h"

#include <functional>

// How a player makes the filters of each role: each maker answers a new filter with one reference, or
// null. A role without a maker makes nothing.
struct vqMediaFilterMakers {
    using Make = std::function<vqBaseFilter*()>;

    Make inputSource;  // "vqinput://" URLs: the library's capture devices
    Make mediaSource;  // every other URL: files and network addresses
    Make videoRender;  // video frames
    Make audioRender;  // audio frames
    Make videoDecode;  // video packets
    Make audioDecode;  // audio packets

    // The library's own sources for both kinds of URL; the other roles are left empty.
    static vqMediaFilterMakers librarySources();
    // The library's sources and decoders.
    static vqMediaFilterMakers librarySourcesAndDecoders();
};

// The show manager that knows how to make filters: sources by URL, decoders and renderers by the media
// type of the pin they are to serve, so that building grows the graph down to the renderers.
class vqMediaPlayer : public vqMediaShowManager {
public:
    explicit vqMediaPlayer(vqMediaFilterMakers makers = vqMediaFilterMakers::librarySources());

    vqBaseFilter* createSourceFilter(const char* url) override;
    // Chosen by the pin's own sample and media kinds; the two arguments are not consulted.
    vqBaseFilter* createFilterFor(vqBasePin* pin, int32_t sampleKind, int32_t mediaKind) override;

protected:
    ~vqMediaPlayer() override = default;

private:
    const vqMediaFilterMakers makers_;
};
