/*
 * Creates the wrong-question book in list, check or student mode, fills in whom it is for, and
 * returns it wrapped in a scene. Null comes back when the book cannot be created.
 */
#include "features/homework/wrongbook/vqWrongBookScreens.h"

#include "features/homework/wrongbook/vqHWWrongScene.h"

cocos2d::CCScene* vqWrongBookScreens::CreateClassWrongBook(int classId, vqEditorNotifier* publishContext) {
    // The teacher's list hands a publish context; the checking scene has nothing to publish to.
    vqHWWrongScene* book = publishContext ? vqHWWrongScene::create(vqHWWrongScene::kListMode, true)
                                          : vqHWWrongScene::create(vqHWWrongScene::kCheckMode, false);
    if (!book)
        return nullptr;
    // These fields are set after create has returned, so nothing that runs inside create can read
    // them yet.
    book->classId = classId;
    book->publishContext = publishContext;
    return CEasyScene::SceneHolding(book);
}

cocos2d::CCScene* vqWrongBookScreens::CreateStudentWrongBook(int classId, int studentId) {
    vqHWWrongScene* book = vqHWWrongScene::create(vqHWWrongScene::kStudentMode, false);
    if (!book)
        return nullptr;
    book->classId = classId;
    book->studentId = studentId;
    return CEasyScene::SceneHolding(book);
}
