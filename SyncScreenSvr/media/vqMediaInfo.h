#pragma once

struct AVCodecContext;
struct AVDictionary;
struct AVFormatContext;
class vqJson;

// The media information document of an opened input: its format, timing and bit rate and every stream
// with its codec parameters, in the manner of FFmpeg's own dump of a format. It only reads the context.
// Each builder answers a new object the caller owns, or null.
namespace vqMediaInfo {
vqJson* buildMediaInfo(const AVFormatContext* context);
vqJson* buildStreamInfo(const AVFormatContext* context, int index);
vqJson* buildCodecInfo(const AVCodecContext* codec);
// Null when the dictionary is null or empty.
vqJson* buildMetaObject(const AVDictionary* dictionary);
// RTP, RTSP and SDP inputs, and inputs read through an I/O context from an "rtp:" or "udp:" URL.
bool isRealtime(const AVFormatContext* context);
}  // namespace vqMediaInfo
