#pragma once

// Pops the scenes above the school's teacher list, or down to the first scene when no list is open.
void PopToTeacherList();
