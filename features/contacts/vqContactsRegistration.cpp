/*
 * Ties the contacts' services, their two app entries and the list of their screen slots to the
 * life of one object. The constructor names each slot together with a check that looks into the
 * screen tables only when it is called.
 */
#include "features/contacts/vqContactsRegistration.h"

#include "features/contacts/person/vqPersonWorksScreens.h"
#include "features/contacts/vqContactScreens.h"

// Members are built in the order of their declaration, not of this list: the contacts provider
// comes before the group entry and the person page provider before its own entry. Destruction runs
// the other way, so each entry goes before its provider.
vqContactsRegistration::vqContactsRegistration()
    : vqFeatureRegistration("contacts"),
      m_openGroup(kOpenGroupApp, &vqContactsFeature::OpenGroupEntry),
      m_personPage(vqPersonPageProvider::kPersonPageApp, &vqPersonPageProvider::PersonPageEntry) {
    // The slots have different function types, so the lambda takes any member pointer and reduces
    // it to a bool. Get runs inside the check, so a table replaced later is seen. True means only
    // that the slot holds a function; calling that may still give a null scene.
    const auto contact = [](auto slot) {
        return [slot] { return static_cast<bool>(vqContactScreens::Get().*slot); };
    };
    AddScreenSlot("contact search", contact(&vqContactScreens::contactSearch));
    AddScreenSlot("friend requests", contact(&vqContactScreens::friendRequests));
    AddScreenSlot("organisation home", contact(&vqContactScreens::organisationHome));
    AddScreenSlot("group list", contact(&vqContactScreens::groupList));
    AddScreenSlot("label list", contact(&vqContactScreens::labelList));
    AddScreenSlot("aides list", contact(&vqContactScreens::aidesList));
    AddScreenSlot("find users", contact(&vqContactScreens::findUsers));
    AddScreenSlot("person page", contact(&vqContactScreens::personPage));
    AddScreenSlot("remark editor", contact(&vqContactScreens::remarkEditor));
    AddScreenSlot("join group", contact(&vqContactScreens::joinGroup));
    // The same late check, on the table of a person's works.
    const auto works = [](auto slot) {
        return [slot] { return static_cast<bool>(vqPersonWorksScreens::Get().*slot); };
    };
    AddScreenSlot("a user's moments", works(&vqPersonWorksScreens::momentsPage), "a user's own moments page");
    AddScreenSlot("a user's school news", works(&vqPersonWorksScreens::schoolNewsPage));
    AddScreenSlot("a user's blogs", works(&vqPersonWorksScreens::blogList), "the blogs");
    AddScreenSlot("a user's campaigns", works(&vqPersonWorksScreens::campaigns),
                  "the first-design campaigns");
    AddScreenSlot("a user's campaign works", works(&vqPersonWorksScreens::campaignApp), "the campaign app");
    AddScreenSlot("a user's talent show", works(&vqPersonWorksScreens::talentShow), "the talent show");
    AddScreenSlot("a user's teaching resources", works(&vqPersonWorksScreens::teachingResources));
}
