#pragma once

struct AVPacket;

namespace ff {

// Once per process, before the player or a probe first calls FFmpeg: its network layer (TLS for the
// https and rtmps streams) and the flush marker. Any thread; later calls return at once.
void InitMediaLibrary();

// The packet a packet queue carries after a seek or a drop: the decoder that takes it empties itself and
// starts on the packets after it. One for the process, never freed; null before InitMediaLibrary.
AVPacket* FlushMarker();
bool IsFlushMarker(const AVPacket* packet);

}  // namespace ff
