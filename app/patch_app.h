// The program's application object: runs the patch dialog and ends.
#pragma once
#include "ui/application.h"

class CPatchApp : public ui::Application {
public:
    // Runs the patch dialog modally and returns FALSE, so the program ends as
    // soon as the dialog closes.
    BOOL InitInstance() override;
};

extern CPatchApp theApp;
