#pragma once

#include <vector>

class CLCButton;
class CLCListView;
class CLCText;
class vqHWTopicScene;

// The online question page of the answering screen: one question at a time in the main list, a row of
// numbered round buttons that shows every question's state and jumps to it, previous, next and not-known
// buttons, and the finish button that submits (or, for a flip-class item, goes back to the homework page).
class vqHWQuestionPage {
public:
    static constexpr const char* kUnanswered = "ui/NewHomeWork/yuan1.png";
    static constexpr const char* kNotKnown = "ui/NewHomeWork/yuan2.png";
    static constexpr const char* kCurrent = "ui/NewHomeWork/yuan3.png";
    static constexpr const char* kAnswered = "ui/NewHomeWork/yuan11.png";

    explicit vqHWQuestionPage(vqHWTopicScene* scene) : scene(scene) {}
    ~vqHWQuestionPage();
    vqHWQuestionPage(const vqHWQuestionPage&) = delete;
    vqHWQuestionPage& operator=(const vqHWQuestionPage&) = delete;

    // Binds the buttons and takes the navigator's template out; false when a widget is missing.
    bool Bind();
    // One navigator button per question; shows the scene's current question.
    bool BuildTopicPage();
    // Shows the question of that index in the main list.
    void ShowTopic(int index);
    // Whether the navigator scrolls (too many questions to centre them).
    bool NavigatorScrolls() const { return scrolls; }
    const std::vector<CLCButton*>& GetNavButtons() const { return buttons; }

private:
    void ShowState(int index, bool current);

    vqHWTopicScene* scene;
    CLCListView* navigator = nullptr;
    CLCButton* navTemplate = nullptr;  // retained
    CLCButton* previous = nullptr;
    CLCButton* next = nullptr;
    CLCText* indexLabel = nullptr;
    std::vector<CLCButton*> buttons;  // in the navigator
    int shown = -1;
    bool scrolls = false;
};
