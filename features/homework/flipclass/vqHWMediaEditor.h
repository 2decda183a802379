#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCLayout;
class CLCListView;
class vqEditorNotifier;
class vqFlipClassItem;
class vqHWEditorExplanation;
class vqJson;
class vqTopicObject;

// The rows of the homework editor's layout a media item editor is made of; not retained.
struct vqHWMediaTemplates {
    CLCBase* answerForms = nullptr;
    CLCBase* title = nullptr;
    CLCBase* toolbar = nullptr;
    CLCBase* sectionHeader = nullptr;
    CLCBase* contentHeader = nullptr;
};

// The screen on which a teacher writes one media item of a flip class: a titled question with mixed
// content, the answer forms students may use and an optional explanation with its own content. OK writes
// the question and hands the item to the notifier (code 1); back after changes asks, and puts the item
// back as it was when the screen opened.
class vqHWMediaEditor : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/widgets/scene/scene.json";
    static constexpr int kAppId = 1146;
    static constexpr int kTitleRowTag = 5555;
    static constexpr int kContentFirstOrder = 1000;
    static constexpr int kInsertMask = 94;
    static constexpr int kMaxTitleChars = 2000;

    // A new item without one; null when the item or its question has no JSON form, or the layout lacks a
    // widget.
    static vqHWMediaEditor* create(vqFlipClassItem* item);
    // The screen in its scene (the scene's user data) with its rows and the notifier; null when it cannot
    // be made.
    static cocos2d::CCScene* scene(vqFlipClassItem* item, vqEditorNotifier* notifier,
                                   const vqHWMediaTemplates& templates);
    ~vqHWMediaEditor() override;

    // Clones the rows; false at the first that cannot be cloned. The list makes room for the toolbar.
    bool SetTemplates(const vqHWMediaTemplates& templates);
    void SetNotifier(vqEditorNotifier* notifier) { m_pNotifier = notifier; }
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    vqFlipClassItem* GetItem() const { return m_pItem; }
    CLCListView* GetList() const { return m_pList; }
    CLCEdit* GetTitleEdit() const { return m_pTitleEdit; }
    vqHWEditorExplanation* GetExplanation() const { return m_pExplanation; }
    const std::vector<CLCCheckButton*>& GetAnswerFormButtons() const { return m_answerForms; }
    CLCBase* GetOkButton() const { return m_pOkButton; }

    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnAnswerForm(int id, void* p1, void* p2, void* userData);
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    void OnDropAnswered(int eventId, int buttonId, void* box, void* sender);

private:
    explicit vqHWMediaEditor(vqFlipClassItem* item);
    bool init() override;
    bool TakeSnapshot();
    bool BindFrame();
    bool Build();
    CLCLayout* AddRow(CLCBase* sample, int order);
    bool AddSpacer(int order, float height);
    bool BuildTitleRow();
    bool BuildContent();
    void FitTitleRow();
    // What the teacher can change, as one text: the answer forms, title, content and explanation.
    std::string StateText();
    void Save();
    void Leave();
    void Pop();

    vqFlipClassItem* m_pItem;              // retained
    vqTopicObject* m_pQuestion = nullptr;  // retained: the item's first question
    bool m_bReediting;
    std::unique_ptr<vqJson> m_snapshot;
    vqEditorNotifier* m_pNotifier = nullptr;
    std::vector<CLCBase*> m_templates;  // retained clones, in the order of vqHWMediaTemplates
    CLCListView* m_pList = nullptr;
    CLCEdit* m_pTitleEdit = nullptr;
    vqHWEditorExplanation* m_pExplanation = nullptr;  // retained
    std::vector<CLCCheckButton*> m_answerForms;
    CLCBase* m_pOkButton = nullptr;
    std::string m_openingState;
    bool m_bBuilt = false;
};
