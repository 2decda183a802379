#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>

class CLCEdit;
class CLCListView;
class CLCText;
class vqEditorNotifier;
class vqFlipClassItem;
class vqHWEditorTopics;
class vqJson;

// The screen on which a teacher puts one online exercise of a flip class together: its title and its
// questions, written in the question editor (a new exercise goes there at once), edited, deleted or
// reported as wrong. Save hands the item to the notifier (code 0); leaving without saving puts a
// re-edited item back as it was when the screen opened.
class vqHWOnlineEditor : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/tjdzzy.json";
    static constexpr int kMaxTitleChars = 16;
    // Questions present at opening are listed from this order on, one after another.
    static constexpr int kFirstOrder = 10;

    // A new exercise without item; null when the item has no JSON form or the layout lacks a widget.
    static vqHWOnlineEditor* create(vqFlipClassItem* item);
    // The screen in its scene (also the scene's user data), with the notifier; null when it cannot be made.
    static cocos2d::CCScene* scene(vqFlipClassItem* item, vqEditorNotifier* notifier);
    ~vqHWOnlineEditor() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void SetNotifier(vqEditorNotifier* notifier) { m_pNotifier = notifier; }

    vqFlipClassItem* GetItem() const { return m_pItem; }
    CLCEdit* GetTitleEdit() const { return m_pTitleEdit; }
    CLCListView* GetList() const { return m_pList; }
    CLCText* GetCountLabel() const { return m_pCountLabel; }
    vqHWEditorTopics* GetTopics() const { return m_pTopics; }

    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnDropAnswered(int eventId, int buttonId, void* box, void* sender);

private:
    explicit vqHWOnlineEditor(vqFlipClassItem* item);
    bool init() override;
    bool BindFrame();
    void Save();
    void Leave();
    void Pop();
    int CountQuestions() const;

    vqFlipClassItem* m_pItem;  // retained
    bool m_bReediting;
    std::unique_ptr<vqJson> m_snapshot;
    vqEditorNotifier* m_pNotifier = nullptr;
    vqHWEditorTopics* m_pTopics = nullptr;  // retained
    CLCText* m_pCountLabel = nullptr;
    CLCEdit* m_pTitleEdit = nullptr;
    CLCListView* m_pList = nullptr;
};
