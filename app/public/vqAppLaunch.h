#pragma once

// The application's face for the launch modes: the running mode's delegate and the steps of the launch a
// mode's own screens take. Every header of the face offers free functions of namespace vqApp under the
// names the application object has; without that object (before it is built and after it is gone) they
// answer null, empty, false or 0 and do nothing. Modes register by launch type in vqLaunchTypes.h.

class AppLaunchDelegate;

namespace vqApp {

// The delegate of the launch mode the program runs in.
AppLaunchDelegate* GetLaunchDelegate();
// Takes the launch on from its last step, where a mode that logs in during the launch holds it, to its end.
bool RestartLaunch();
// The launch waits for its advert (the services step): the launch advert ends it with EndLaunchAdvertStage.
bool IsLaunchAdvertStage();
// The launch advert has ended: the launch goes on from the services step; nothing at any other step.
void EndLaunchAdvertStage();
// The login again, as the launch mode does it.
void ShowWindowAndLogin();
// The program was launched to prepare lessons (the lesson-preparation launch mode has run).
bool IsLessonPreparation();

}  // namespace vqApp
