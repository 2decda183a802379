#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherTeacherChoiceScene.h"

#include <string>

// The teachers of the course's order, searchable and paged; the chosen one goes on to the slot grid.
class vqForeignTeacherBookByTeacherScene : public vqForeignTeacherTeacherChoiceScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/anlaoshiyueke.json";

    static vqForeignTeacherBookByTeacherScene* create();

    bool init() override;
    void onEnter() override;
    bool onSearchEvent(int id, void* p1, void* p2, void* userData);
    void onTeachersLoaded(int status, void* userData);

    const std::string& keyword() const { return m_keyword; }

private:
    vqForeignTeacherBookByTeacherScene() = default;
    void loadTeachers(bool nextPage);
    void search();
    void onShowNext() override { loadTeachers(true); }
    void goOn(CForeignTeacherTeacherInfo* chosen) override;

    std::string m_keyword;
};
