#pragma once

// What a screen's pickers and recorders hand back to the control that opened them. Every control has this
// face with empty answers; the controls that take inserted objects answer for themselves.
class CInsertObjectDelegate {
public:
    virtual ~CInsertObjectDelegate() = default;

    virtual void InsertImage(const char* /*path*/, int /*width*/, int /*height*/) {}
    virtual void InsertVoice(float /*seconds*/, const char* /*path*/) {}
    virtual void InsertWebLink(const char* /*picture*/, int /*width*/, int /*height*/, const char* /*text1*/,
                               const char* /*text2*/) {}
    virtual void InsertDocument(const char* /*path*/, const char* /*name*/) {}
    virtual void InsertVideo(const char* /*path*/) {}
    // The aspect ratio to clip a picture to before it is handed over; 0 for none.
    virtual float GetClipRatio() { return 0; }
};
