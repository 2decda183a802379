#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCLayout;
class CLCListView;
class vqHomework;
class vqTopicObject;

// A composed homework as it will be published, read-only: its name, receivers and period, the answer
// forms and its content; a flip class numbers its items as sections. Its send button asks the opener to
// publish (event 2001 through `event`).
class vqHWPreviewer : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/zy_xq.json";
    static constexpr int kEventSend = 2001;
    static constexpr int kContentOrder = 100;

    // Null without a homework or when the layout lacks a widget. The opener keeps the homework alive.
    static vqHWPreviewer* create(vqHomework* homework);
    static cocos2d::CCScene* scene(vqHomework* homework);
    ~vqHWPreviewer() override;

    // The title of section n (1-99): its number in Chinese numerals, the mark and the text.
    static std::string SectionTitle(int n, const std::string& text);

    CVQEvent event;
    CLCListView* GetList() const { return m_pList; }

    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);

private:
    explicit vqHWPreviewer(vqHomework* homework) : m_pHomework(homework) {}
    bool init() override;
    bool BuildHeader();
    bool BuildAnswerForms();
    void BuildContent();
    void BuildExplanation(vqTopicObject* question, int* order);
    void BuildFlipClass();
    void AddMediaItem(vqHomework* item, int* order);
    void AddQuestions(vqHomework* source, int mode, bool numbered, int* order);
    void AddQuestion(vqTopicObject* question, int mode, int order);
    void AddGap(int order);
    void AddSectionTitle(int n, const char* key, int order);
    void AddSection(int* section, const char* key, int* order);
    void Append(cocos2d::CCNode* node, int order);

    vqHomework* m_pHomework;
    CLCListView* m_pList = nullptr;
    CLCLayout* m_pAnswerForms = nullptr;        // retained
    CLCLayout* m_pExplanationHeader = nullptr;  // retained
    float m_fMargin = 16;
    float m_fTitleSize = 40;
};
