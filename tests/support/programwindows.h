#pragma once
// The program's windows over a program folder of the test's own, created afresh for each test
// of a GUI test: start() in init(), stop() in cleanup().
#include "app/ui/windowset.h"
#include "support/scripteddialogs.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/tempprogramfolder.h"

#include <memory>

class ProgramWindows {
public:
    void start() {
        Screen::setPrimarySize({1920, 1080});
        m_dir = std::make_unique<TempProgramFolder>();
        m_windows = std::make_unique<WindowSet>();
        Dialogs::script();
        Dialogs::clearShown();
    }
    void stop() {
        m_windows.reset();
        m_dir.reset();
    }
    const TempProgramFolder& folder() const { return *m_dir; }

private:
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};
