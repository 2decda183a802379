#pragma once

#include "app/AppDelegateBase.h"

#include <type_traits>

// How the face's functions reach the application object: a question answers fallback without one, an
// order is dropped.
template <typename Question>
auto AskApp(Question question, std::invoke_result_t<Question, AppDelegateBase&> fallback) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? question(*app) : fallback;
}

template <typename Order>
void TellApp(Order order) {
    if (AppDelegateBase* app = GetAppDelegateBase())
        order(*app);
}
