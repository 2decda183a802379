#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {

struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0;
};

// A text field that takes typed text, composition and deletes while it is attached. Registers itself
// with the IME dispatcher for its whole lifetime.
//
// Typed text arrives as UTF-8, with "\n" for Enter, "\t" for Tab, 0x7F to delete to the start, and
// 0x04 followed by a code byte for editing keys (menu, copy, paste, cursor moves...).
class CCIMEDelegate {
public:
    virtual ~CCIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class CCIMEDispatcher;

    CCIMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* text, int length) { (void)text, (void)length; }
    // The text being composed in an input method; an empty text ends the composition.
    virtual void setCompositionText(const char* text, int length) { (void)text, (void)length; }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }
    // A flag a delegate may answer; the engine only passes the question on.
    virtual bool getIMEFlag() { return false; }
    virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo&) {}
};

}  // namespace cocos2d
