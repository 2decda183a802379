#pragma once

#include "ui/scene/CEasyScene.h"

// The full-screen guide of one homework kind, shown over the editor the first time the user opens that
// kind; the user settings remember that it was shown.
class vqHWGuideScene : public CEasyScene {
public:
    static constexpr int kPages = 5;
    static constexpr const char* kMarkerFormat = "hwnotice_guide_%d";

    // Shows the page of the index (0-4) unless it was shown before; false for a bad index, without user
    // settings or when the page cannot be made.
    static bool offer(int index);
    // The guide index of a homework kind; -1 for a kind without guide.
    static int IndexOfKind(int kind);
    static vqHWGuideScene* create(int index);
    ~vqHWGuideScene() override = default;

    bool OnCloseEvent(int id, void* p1, void* p2, void* userData);
    // Closes the page as its button does.
    void keyBackClicked() override;

private:
    explicit vqHWGuideScene(int index) : m_nIndex(index) {}
    bool init() override;

    int m_nIndex;
};
