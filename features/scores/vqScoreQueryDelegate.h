#pragma once

class vqJson;

// What the screens opened from the score query ask of it.
class vqScoreQueryDelegate {
public:
    virtual ~vqScoreQueryDelegate() = default;
    // The current target's exam list is loaded again from its first page on the next entry.
    virtual void requestReload() = 0;
    // A document that lives as long as the score query screen; made empty on first use.
    virtual vqJson* getGradeClassCache() = 0;
};
