/*
 * Lets the student pick a teacher for the course from a list that a typed keyword can narrow, then
 * goes on to choosing a time. Entering and searching both go through loadTeachers, whose answer
 * comes back to onTeachersLoaded with a flag telling a restart from a further page. The course
 * must be set before the screen enters, since it makes the requests and holds the teachers found.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBookByTeacherScene.h"

#include "features/foreignteacher/screens/vqForeignTeacherBookSelectTimeScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdint>

using namespace cocos2d;

vqForeignTeacherBookByTeacherScene* vqForeignTeacherBookByTeacherScene::create() {
    return Initialised(new vqForeignTeacherBookByTeacherScene());
}

bool vqForeignTeacherBookByTeacherScene::init() {
    if (!initChoice(kLayout))
        return false;
    if (auto* field = FindChildAs<CLCEdit>(root(), "TextField_30"))
        field->event.SetHandler(this, event_selector(vqForeignTeacherBookByTeacherScene::onSearchEvent), nullptr);
    bindClick(root(), "Button_29", event_selector(vqForeignTeacherBookByTeacherScene::onSearchEvent));
    return true;
}

void vqForeignTeacherBookByTeacherScene::onEnter() {
    CEasyScene::onEnter();
    loadTeachers(false);
}

// Serves both the search button's click and the Enter key of the text field.
bool vqForeignTeacherBookByTeacherScene::onSearchEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked && id != CRichEdit::kEventEnter)
        return false;
    search();
    return true;
}

void vqForeignTeacherBookByTeacherScene::search() {
    auto* field = FindChildAs<CLCEdit>(root(), "TextField_30");
    const char* typed = field ? field->GetText() : nullptr;
    const std::string text = typed ? typed : "";
    // An unchanged keyword sends no new request, so repeated clicks keep the rows and the choice.
    if (text == m_keyword)
        return;
    clearRows();
    course->order_teachers.clear();
    // Set before loadTeachers, which sends the stored keyword and not the field's text.
    m_keyword = text;
    loadTeachers(false);
}

void vqForeignTeacherBookByTeacherScene::loadTeachers(bool nextPage) {
    if (CLCBase* empty = root()->FindByName("Panel_5"))
        empty->setVisible(false);
    m_pList->setVisible(true);
    // The flag travels as the user data: false becomes a null pointer, which onTeachersLoaded
    // takes as a restart, and true a non-null one.
    course->RequestOrderTeachers(this, (SEL_CallbackInfo)(&vqForeignTeacherBookByTeacherScene::onTeachersLoaded),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(nextPage)), m_keyword);
}

void vqForeignTeacherBookByTeacherScene::onTeachersLoaded(int, void* userData) {
    // Read before clearChoice below, which would otherwise lose the id appendTeachers needs to
    // choose the teacher again.
    const int64_t keep = chosenId();
    if (userData == nullptr) {
        // A restart lists again from the first row; the chosen teacher stays chosen when listed.
        m_pList->RemoveAll();
        clearChoice();
    }
    appendTeachers(course->order_teachers, keep);
    // With 3 pages, a next page of 3 leaves more to load and a next page of 4 does not.
    m_pList->listView->EnableShowNext(course->order_teachers_next_page <= course->order_teachers_page_count);
}

void vqForeignTeacherBookByTeacherScene::goOn(CForeignTeacherTeacherInfo* chosen) {
    vqForeignTeacherBookSelectTimeScene::Open(this, chosen, vqForeignTeacherBookSelectTimeScene::kByTeacher);
}
