#pragma once

// The content-save option word that items read while they are saved (1: "nogap" on the items that allow
// it, 2: "nvi"), set for as long as the scope lives; the word it replaced comes back however it is left.
class ContentSaveOptions {
public:
    static constexpr int kNoGap = 1;
    static constexpr int kNotViewable = 2;

    explicit ContentSaveOptions(int options);
    ~ContentSaveOptions();
    ContentSaveOptions(const ContentSaveOptions&) = delete;
    ContentSaveOptions& operator=(const ContentSaveOptions&) = delete;

private:
    int m_previous;
};
