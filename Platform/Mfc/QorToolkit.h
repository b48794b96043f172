// The toolkit under the window layer (wxWidgets on GTK 3): started by the
// first window or by AfxWinMain, whichever comes first, and ended by
// AfxWinMain or at process exit. Libraries register, at load time, functions
// to run right after the start and right before the end (the error log's
// windows and the font chooser attach there). Loading the layer opens no
// display; without one the start fails and every window call fails quietly.
#ifndef QOR_TOOLKIT_H
#define QOR_TOOLKIT_H

typedef void (*QorToolkitHook)();

// Either hook may be null. Hooks added after the start run their start
// function at once.
void QorAddToolkitHooks(QorToolkitHook started, QorToolkitHook ending);

// Starts the toolkit if it is not running; true when it runs. A start that
// failed (no display) is not tried again.
bool QorStartToolkit();
// Runs the end hooks, destroys the windows left and ends the toolkit.
void QorEndToolkit();
bool QorToolkitRunning();

// The arguments the toolkit is started with (the program's own, when its
// main came from the layer).
void QorSetToolkitArguments(int argc, char** argv);

// Handles the toolkit's pending events; with wait, blocks until at least one
// event (or a wake-up) came. False when the toolkit does not run.
bool QorToolkitDispatch(bool wait);
// Wakes a blocked QorToolkitDispatch (any thread).
void QorToolkitWakeUp();

#endif
