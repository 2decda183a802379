#pragma once

#include <vector>

// What the homework app's screens offer a user. They decide only what is shown: the homework service
// decides what a user may do.

// A class (form 201) where the user teaches (edu role 0x10 or 0x20) or holds the global lobby power.
bool IsHomeworkClassTeacher();
// A class whose loaded members show the user as its head teacher. Zones whose members were never asked
// for are loaded from their cache or asked for now; until they arrive they do not count.
bool IsHomeworkHeadTeacher();
// Every such class, in the order of the zone list.
std::vector<int> HomeworkHeadTeacherClasses();
// The homework app's power, from app and organisation powers together, over the whole country.
bool HasHomeworkPowerAll();
// The homework app's power anywhere.
bool HasHomeworkPower();
// The organisation grants the homework app for a bureau.
bool HasHomeworkBureauPower();
// The organisation grants the homework app for a school.
bool HasHomeworkSchoolPower();
