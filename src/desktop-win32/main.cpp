/*
 * Entry point: returns what RunDesktop gives for the show command.
 */
#include "desktop-win32/DesktopApp.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    return tbdm::win32::RunDesktop(showCommand);
}
