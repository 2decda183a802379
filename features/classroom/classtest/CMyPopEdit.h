#pragma once

#include "ui/widgets/popups/CPopEdit.h"

// The keypad input box of the class set-up screen; a keypad's "A" press types its id into it.
class CMyPopEdit : public CPopEdit {
public:
    CREATE_FUNC(CMyPopEdit);
};
