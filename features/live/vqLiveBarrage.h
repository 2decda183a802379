#pragma once

#include "engine/core/ccTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class vqJson;

namespace cocos2d {
class CCClippingNode;
class CCLabelTTF;
class CCNode;
}  // namespace cocos2d

namespace vqLiveVideoV2 {

// The bullet comments flying right to left over the upper half of a lesson's video, shared by the room and
// its full-screen player through the hub: rebuilding on another surface carries the comments in flight
// over, scaled to the new width. Lanes take a comment once their last one has fully come in; when all are
// busy the comments go to the lanes in turn. At most `limit` comments fly; more are dropped. UI thread only.
class vqLiveBarrage {
public:
    static constexpr float kFirstLaneHeight = 30;
    static constexpr float kFirstFontSize = 20;
    static constexpr float kFirstSpeed = 30;
    static constexpr float kEdgeGap = 10;
    static constexpr int kDefaultLimit = 100;
    static constexpr size_t kMaxChars = 200;
    // The widest line a comment may wrap at when its bold measure does not fit the surface.
    static constexpr float kWidestLine = 2048;

    struct Comment {
        cocos2d::CCLabelTTF* label = nullptr;  // retained
        // The lane it was given; a rebuild with fewer lanes carries it onto lane 0 (`shownLane`) and keeps
        // it.
        int32_t lane = 0;
        int32_t shownLane = 0;
        float speed = 0;
        std::string text;
    };

    vqLiveBarrage();
    ~vqLiveBarrage();
    vqLiveBarrage(const vqLiveBarrage&) = delete;
    vqLiveBarrage& operator=(const vqLiveBarrage&) = delete;

    // Builds the lanes over the parent's surface of that size (again when it changes size or another surface
    // takes over); vertical turns them by 90 degrees.
    void load(float width, float height, cocos2d::CCNode* parent, bool vertical);
    // Nothing before the first load or past the limit.
    void add(const std::string& text);
    // As add, at most "max_barrage_count" of the app configuration (1 ... 1,000, else 100) at once.
    void addConfigured(const std::string& text, vqJson* appConf);
    void move(float dt);
    void setVisible(bool visible);
    // Off the screen; the comments wait for the next load.
    void detach();
    void clear();

    void setLimit(int limit) { m_nLimit = limit; }
    // The draws that pick a comment's speed and colour; the platform's generator unless a test sets one.
    void setRandom(std::function<int()> random) { m_random = std::move(random); }

    int laneCount() const { return static_cast<int>(m_lanes.size()); }
    float laneHeight() const { return m_fLaneHeight; }
    float fontSize() const { return m_fFontSize; }
    float baseSpeed() const { return m_fBaseSpeed; }
    const std::vector<Comment>& comments() const { return m_comments; }
    // The comment's x on its lane.
    float xOf(const Comment& comment) const;
    // Where a lane's rightmost comment ends (0 when empty).
    float usedWidth(int lane) const { return m_usedWidth.at(static_cast<size_t>(lane)); }
    // The width a comment's text may take: its bold measure and a letter and a half, else the widest line.
    float widthLimit(const std::string& text) const;

private:
    void placeOnLane(Comment& comment, int32_t lane);
    int32_t pickLane();

    cocos2d::CCClippingNode* m_pOverlay = nullptr;
    std::vector<cocos2d::CCNode*> m_lanes;  // retained
    std::vector<float> m_usedWidth;
    std::vector<Comment> m_comments;
    int32_t m_nLastLane = 0;
    float m_fWidth = 0;
    float m_fLaneHeight = kFirstLaneHeight;
    float m_fFontSize = kFirstFontSize;
    float m_fBaseSpeed = kFirstSpeed;
    int m_nLimit = kDefaultLimit;
    std::function<int()> m_random;
};

}  // namespace vqLiveVideoV2
