#pragma once

#include <string>
#include <vector>

class CBookInfo;
class CBookKPInfo;
class CPageFixRscChant;

// One stretch of one audio file to play.
struct CVoicePlayInfo {
    std::string audio;
    float start = 0;
    float end = 0;  // 0: to the end of the file
};

// What the player plays for a click on a chant: the chants of the book from the clicked one on through its
// unit (or to a second chant), merged into stretches of their audio files unless each plays on its own.
class vqChantPlaylist {
public:
    // The unit of a page: the second-level chapter above its chapter; null for a top-level chapter or none.
    static CBookKPInfo* UnitOfPage(const CBookInfo* book, int pageNo);

    void Clear() { m_items.clear(); }
    // From `from` on through its unit, or from `from` to `to` (either order) in book order.
    void Build(const CBookInfo* book, const CPageFixRscChant* from, const CPageFixRscChant* to,
               bool segmentMode);
    void Add(const CPageFixRscChant* chant);
    void SetSegmentMode(bool on) { m_bSegmentMode = on; }
    bool IsSegmentMode() const { return m_bSegmentMode; }
    const std::vector<CVoicePlayInfo>& Items() const { return m_items; }
    bool Empty() const { return m_items.empty(); }

private:
    std::vector<CVoicePlayInfo> m_items;
    bool m_bSegmentMode = false;
};
