#pragma once

// Pops the scenes above the school manager's home, or down to the first scene when no home is open.
void PopToSchoolManagerHome();
