#pragma once

class CPlatformInterface;

// Loads the browser library once the first frame is on screen instead of before it: its files are read
// on a worker, and the library gets its bridge on the UI thread when they are in, so no frame waits.
class vqBrowserStart {
public:
    // Called at the start of each frame with the number of frames run so far, this one included.
    void Step(CPlatformInterface& platform, unsigned framesRun);
    bool IsDone() const { return m_bDone; }

private:
    bool m_bDone = false;
};
