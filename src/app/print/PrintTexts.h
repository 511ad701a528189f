#pragma once

namespace tbdm::app {

// What every front end says when the printer fails.
inline constexpr const char* kPrintJobNotStarted = "Printing failed: the print job could not be started.";
inline constexpr const char* kNoPrinterInstalled = "Printing failed: no printer is installed.";
inline constexpr const char* kPrintingStopped
    = "Printing failed: the printer reported an error while printing.";

} // namespace tbdm::app
