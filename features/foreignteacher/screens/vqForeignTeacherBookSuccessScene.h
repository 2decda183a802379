#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

#include <cstdint>

// The page after the service accepted a booking: the slot, the lesson's length and the teacher; done leads
// back to the nearest of the app's top screens, book again to the booking choice.
class vqForeignTeacherBookSuccessScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/yuekechenggong.json";

    static vqForeignTeacherBookSuccessScene* create();
    // Pushes the page for the booked slot with the booking screen's context.
    static void Open(vqForeignTeacherBaseScene* booking, CForeignTeacherTimeInfo* slot);

    bool init() override;
    void onEnter() override;
    bool onDoneClicked(int id, void* p1, void* p2, void* userData);
    bool onBookAgainClicked(int id, void* p1, void* p2, void* userData);

    int64_t slotTime = 0;

private:
    vqForeignTeacherBookSuccessScene() = default;
};
