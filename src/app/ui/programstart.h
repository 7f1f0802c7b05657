#pragma once

class QuarnelApplication;

// The program's run after the dialog service has its backend: termination signals, a single
// instance, the start style and title, the windows in their order, the event loop. The shipped
// program and the test build differ only in the dialogs they install before.
int runProgram(QuarnelApplication& app);

// What a termination signal does once its dialogs are closed: the main window ends the session
// without questions; before that window exists, the start goes on and the loop ends it.
void endSessionWithoutQuestions();
