#pragma once

#include <vector>

namespace cocos2d {

class CCIMEDelegate;
struct CCIMEKeyboardNotificationInfo;

// Routes text input to the one attached text field.
class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* text, int length);
    void dispatchSetCompositionText(const char* text, int length);
    void dispatchDeleteBackward();
    const char* getContentText();
    bool hasDelegateAttached() const { return m_pAttached != nullptr; }
    CCIMEDelegate* getAttachedDelegate() const { return m_pAttached; }

    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

private:
    friend class CCIMEDelegate;

    void addDelegate(CCIMEDelegate* delegate);
    void removeDelegate(CCIMEDelegate* delegate);
    // False when the delegate is unknown, or when the attached one will not let go or the new one
    // will not attach.
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    bool detachDelegateWithIME(CCIMEDelegate* delegate);
    bool isRegistered(CCIMEDelegate* delegate) const;
    void notifyAll(void (CCIMEDelegate::*notice)(CCIMEKeyboardNotificationInfo&),
                   CCIMEKeyboardNotificationInfo& info);

    std::vector<CCIMEDelegate*> m_delegates;
    CCIMEDelegate* m_pAttached = nullptr;
};

}  // namespace cocos2d
