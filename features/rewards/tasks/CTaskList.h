/*
 * Declares a scrolling page of tasks in which a task is known by its position in one vector.
 * Replies from the server arrive in separate handlers for the list, a task's state and a
 * collection, each with a void* that can carry such a position. A flag per position records a
 * collection under way, next to the task data itself.
 */
#pragma once

#include "features/rewards/tasks/CTaskInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;

// The task centre (app 1083): the platform's tasks for the user with their reward and state. A finished
// task's reward is collected from its state icon; any other tap follows the task's link.
class CTaskList : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/task/tasklist.json";
    static constexpr int kAppId = 1083;
    static constexpr size_t kMaxTasks = 500;
    static constexpr float kPopInSeconds = 0.2f;
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kCoinSeconds = 3.0f;
    // Four pictures, so an index into this array must lie between 0 and 3.
    static constexpr const char* kStatePictures[] = {"images/task/task_waiting.png",
                                                     "images/task/task_notfinished.png",
                                                     "images/task/task_notpulldown.png",
                                                     "images/task/task_finished.png"};

    // The cocos2d macro writes a static create() that calls init() and returns an autoreleased
    // page, or deletes it and returns null when init() fails.
    CREATE_FUNC(CTaskList);
    CTaskList();
    static cocos2d::CCScene* scene();
    ~CTaskList() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The reference is to the page's own vector, so it must not outlive the page.
    const std::vector<CTaskInfo>& tasks() const { return m_tasks; }
    CListView* list() const { return m_pList; }
    // Whether a collection of the task is on its way.
    bool collecting(size_t index) const { return index < m_collecting.size() && m_collecting[index]; }
    void TapState(size_t index);
    void TapRow(size_t index);

    void onTasksReply(int status, vqHttpResponse* response, void* userData);
    void OnTaskStateReply(int status, vqHttpResponse* response, void* userData);
    void OnCollectReply(int status, vqHttpResponse* response, void* userData);
    void OnNoTaskAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    // Packs a position into a pointer-sized value and FromTag unpacks it: 7 becomes the pointer
    // value 7 and then 7 again. The result points at nothing and must never be dereferenced, and
    // position 0 looks like a null pointer.
    static void* Tag(size_t index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index)); }
    static size_t FromTag(void* value) { return static_cast<size_t>(reinterpret_cast<intptr_t>(value)); }

    void requestTasks();
    void requestTaskState(size_t index);
    CLCBase* makeRow(size_t index);
    CLCBase* rowOf(size_t index) const;
    void showState(size_t index);
    void showStateOn(CLCBase* row, int status);
    void playCollectAnimation(size_t index);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnReturn(int id, void* p1, void* p2, void* userData);

    std::vector<CTaskInfo> m_tasks;
    std::vector<bool> m_collecting;
    CLCBase* m_pRow = nullptr;  // retained template
    CListView* m_pList = nullptr;
    bool m_bEntered = false;
    bool m_bWaiting = false;
};
