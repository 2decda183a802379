#pragma once

// A page view or cover flow registered for the wheel: one notch turns a whole page or item instead of
// scrolling, at most one turn per half second.
class vqWheelPaging {
public:
    virtual ~vqWheelPaging() = default;
    // forward: the next page or item (the wheel turned towards the user), else the previous one.
    virtual void TurnByWheel(bool forward) = 0;
};
