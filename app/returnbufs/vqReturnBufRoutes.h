#pragma once

class CReturnBuf;

// Where return buffers go besides the web pages and their waiters, as the program around them decides.
class vqReturnBufRoutes {
public:
    // Any thread: false drops a posted buffer at once.
    virtual bool AcceptsReturnBuf(int type, int code, int length) const = 0;
    // Before the web pages: the program's own handlers; true when one took the buffer.
    virtual bool HandleBuiltInReturnBuf(CReturnBuf* buf) = 0;
    // After the web pages and before the waiters: the launch mode's turn; true when it took the buffer.
    virtual bool OfferReturnBufToLaunchMode(CReturnBuf* buf) = 0;

protected:
    ~vqReturnBufRoutes() = default;
};
