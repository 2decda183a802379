#pragma once

#include <cstdint>
#include <string>

class vqLiveItemInfo;

// What the first design's info row and bottom bar show at a moment of the server's clock.
struct vqLiveDetailInfoRow {
    // The row's text and the time (or count-down) shown after it; no time when empty.
    std::string text;
    std::string time;
    // A tap on the text enters the room (when the lesson may be watched) while it is on air.
    bool entersRoom = false;
};
vqLiveDetailInfoRow DescribeLiveDetailInfoRow(const vqLiveItemInfo& lesson, int64_t serverClock);
// The row naming the local start, as the preview shows it.
vqLiveDetailInfoRow DescribeLiveDetailStartRow(const vqLiveItemInfo& lesson);

// The bottom bar's buttons: a free lesson's sign-up (the mark and the action) or a priced one's ticket.
struct vqLiveDetailBottomBar {
    bool shown = false;
    bool free = false;
    // The signed-up or bought mark, and the action that buys or, once the lesson began, enters.
    bool markShown = false;
    bool actionShown = false;
    bool actionEnters = false;
};
vqLiveDetailBottomBar DescribeLiveDetailBottomBar(const vqLiveItemInfo& lesson, bool supervising,
                                                  int64_t serverClock);
