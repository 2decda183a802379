/*
 * Makes a screen whose only content of its own is the exam's name as title, read from a private
 * copy of the entry.
 */
#include "features/scores/stats/vqGradeStatisticScene.h"

#include "ui/scene/vqLayerScenes.h"

using namespace cocos2d;

vqGradeStatisticScene::vqGradeStatisticScene(int schoolId, int examId, vqJson* entry)
    : m_schoolId(schoolId), m_examId(examId), m_entry(entry ? entry->clone() : new vqJson()) {}

vqGradeStatisticScene* vqGradeStatisticScene::create(int schoolId, int examId, vqJson* entry) {
    auto* screen = new vqGradeStatisticScene(schoolId, examId, entry);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqGradeStatisticScene::scene(int schoolId, int examId, vqJson* entry) {
    vqGradeStatisticScene* screen = create(schoolId, examId, entry);
    return screen ? vqWrapLayer(screen) : nullptr;
}

bool vqGradeStatisticScene::init() {
    if (!CCommonScene::init())
        return false;
    // The constructor turns a null entry into an empty object, so m_entry can be read here
    // unchecked and getString falls back to its default.
    SetTitle(m_entry->getString("exam_name", ""));
    return true;
}
