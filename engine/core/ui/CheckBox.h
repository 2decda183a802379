/*
 * Declares a check box widget that owns its pictures, its selected flag and a single listener. The
 * widget hooks for size, look, colour and release keep the pictures in line with that state.
 */
#pragma once

#include "engine/core/ui/Button.h"

namespace cocos2d::ui {

enum CheckBoxEventType {
    // Selected is 0, so compare with the names; as a truth value the event would read the wrong
    // way round.
    CHECKBOX_STATE_EVENT_SELECTED = 0,
    CHECKBOX_STATE_EVENT_UNSELECTED = 1,
};
typedef void (CCObject::*SEL_SelectedStateEvent)(CCObject* sender, CheckBoxEventType type);
// The cast turns a method of a derived class into one of CCObject, so the target passed with it
// must really be an object of that class.
#define checkboxselectedeventselector(_SELECTOR) (cocos2d::ui::SEL_SelectedStateEvent)(&_SELECTOR)

// A check box: a background (normal, pressed, disabled), a cross shown while selected (normal,
// disabled) and a text beside it. A tap toggles the selection and reports the new state.
class CheckBox : public Widget {
public:
    CREATE_FUNC(CheckBox);
    CheckBox();
    bool init() override;
    std::string getDescription() const override { return "CheckBox"; }

    void loadTextures(const char* background, const char* backgroundSelected, const char* cross,
                      const char* backgroundDisabled, const char* crossDisabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    const char* getBackGroundFileName() const { return m_background.file().c_str(); }
    const char* getBackGroundSelectedFileName() const { return m_backgroundPressed.file().c_str(); }
    const char* getBackGroundDisabledFileName() const { return m_backgroundDisabled.file().c_str(); }
    const char* getFrontCrossFileName() const { return m_cross.file().c_str(); }
    const char* getFrontCrossDisabledFileName() const { return m_crossDisabled.file().c_str(); }

    void setSelectedState(bool selected);
    bool getSelectedState() const { return m_bSelected; }
    // Replaces any earlier listener; a null target or selector turns reporting off.
    void addEventListenerCheckBox(CCObject* target, SEL_SelectedStateEvent selector);

    void setLabelText(const std::string& text);
    const char* getLabelText() const;
    void setLabelFontSize(float size);
    float getLabelFontSize() const;

protected:
    // The normal background alone sets the natural size; the cross and the label don't count.
    CCSize naturalSize() override { return m_background.naturalSize(); }
    void onSizeChanged() override;
    void onLookChanged() override;
    void onColorChanged() override;
    void onReleasedInside() override;

private:
    WidgetPicture* pictures(int index);

    WidgetPicture m_background;
    WidgetPicture m_backgroundPressed;
    WidgetPicture m_backgroundDisabled;
    WidgetPicture m_cross;
    WidgetPicture m_crossDisabled;
    CCLabelTTF* m_pLabel = nullptr;
    bool m_bSelected = false;
    // A plain pointer that isn't retained here: the target must outlive the check box or be
    // cleared first.
    CCObject* m_pSelectTarget = nullptr;
    SEL_SelectedStateEvent m_pfnSelect = nullptr;
};

}  // namespace cocos2d::ui
