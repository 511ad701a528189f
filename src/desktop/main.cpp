/*
 * Hands the command line to RunDesktop and returns its exit status.
 */
#include "desktop/DesktopApp.h"

int main(int argc, char* argv[])
{
    return tbdm::desktop::RunDesktop(argc, argv);
}
