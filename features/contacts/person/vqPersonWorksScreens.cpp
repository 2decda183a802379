#include "features/contacts/person/vqPersonWorksScreens.h"

#include "features/news/public/vqNewsAuthorPage.h"

#include <utility>

vqPersonWorksScreens& vqPersonWorksScreens::Get() {
    static vqPersonWorksScreens screens{.schoolNewsPage = vqNewsAuthorPage};
    return screens;
}

vqScopedPersonWorksScreens::vqScopedPersonWorksScreens(vqPersonWorksScreens screens)
    : m_previous(std::exchange(vqPersonWorksScreens::Get(), std::move(screens))) {}

vqScopedPersonWorksScreens::~vqScopedPersonWorksScreens() {
    vqPersonWorksScreens::Get() = std::move(m_previous);
}
