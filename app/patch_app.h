// The program's application object: reads the command line, then runs the
// patch dialog, or "Install Patch" without a window, and ends.
#pragma once
#include "installer/install_log.h"
#include "launch/command_line.h"
#include "ui/application.h"

class CPatchApp : public ui::Application {
public:
    // Does the whole run and returns FALSE, so the program ends as soon as
    // the dialog closes or the silent run is done. The exit code is the
    // dialog's result, or that of the silent run (launch/exit_codes.h).
    BOOL InitInstance() override;

private:
    int Run(const CommandLine& commandLine, InstallLog& log);
};

extern CPatchApp theApp;
