#pragma once

#include "engine/core/CCObject.h"

class CHWInfo;
class vqHttpResponse;

// Opens one pupil's answers for the sender: loaded once per pupil through "/hw2/list_view_hw_stu_item.ashx",
// then the one-pupil view. The reply opens the view only for the pupil it was asked for while he is still
// the last one asked for, and a tap while a pupil's answers are on their way does nothing.
class HWPupilAnswersLoader : public cocos2d::CCObject {
public:
    static HWPupilAnswersLoader* create(CHWInfo* record);
    ~HWPupilAnswersLoader() override;

    // Selects the pupil on the record and opens his answers, asking for them first when the record has none.
    // False when nothing was opened or asked for.
    bool Open(int pupil);
    bool IsBusy() const { return asked != 0; }
    // The record's selected pupil with his answers attached, in the one-pupil view.
    bool ShowPupilAnswers();

    void OnPupilAnswersReply(int status, vqHttpResponse* response, void* userData);

private:
    explicit HWPupilAnswersLoader(CHWInfo* record);
    bool HasAnswersOf(int pupil) const;

    CHWInfo* record;  // retained
    int asked = 0;
};
