#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One picture of the board's idle slideshow.
struct vqClassShowSlide {
    static constexpr int kReady = 100;

    std::string image;  // a resource reference text
    int state = 0;
    int seconds = 0;  // how long it stays once shown
    bool valid = false;
    int64_t shownAt = 0;  // 0 until shown

    bool IsReady() const { return state == kReady && valid; }
};

// The slideshow's pictures and which one is up.
class vqClassShowSlides {
public:
    // The list a deployment configures in the section's "slides": an array of {"image": reference,
    // "seconds": n}; entries without an image are left out and a display time below one second becomes one.
    void Load(vqJson* section);
    void Add(vqClassShowSlide slide) { m_slides.push_back(std::move(slide)); }
    bool IsEmpty() const { return m_slides.empty(); }

    // Without advance: whether the current slide is ready. With advance: true when a slide is to be
    // shown now, the current one that has just come up or the next ready one once the current has
    // had its time.
    bool Select(bool advance, int64_t now);
    // The current slide's reference when it is ready; null otherwise.
    const char* CurrentImage() const;

private:
    bool SelectNext(int64_t now);

    std::vector<vqClassShowSlide> m_slides;
    size_t m_nCurrent = 0;
};
