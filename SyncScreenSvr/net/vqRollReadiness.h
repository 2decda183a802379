#pragma once

// Which connections stepped in the roll may have bytes to read, asked of the kernel in one wait for all of
// them rather than by one poll per connection and step: an idle classroom of hundreds of connections then
// costs one system call a round of steps instead of hundreds. The wait is level-triggered, so bytes that
// come after it are found by the next one; a round ends when a handle is asked about a second time.
class vqRollReadiness {
public:
    // False only when a wait made since this handle was last asked about found nothing to read, no hang-up
    // and no error on it. A handle asked about for the first time is watched from then on (and answered true).
    static bool mayBeReady(int handle);
    // Stops watching handle. Called before the handle is closed, so that a later socket given the same
    // number is watched afresh.
    static void forget(int handle);
    // Stops watching every handle and gives back what the watching holds; the library's shut-down calls it
    // once its connections are closed.
    static void release();
};
