// One call that puts every process-wide random source and counter of the tree
// runtime and of the curve library back to the state of a fresh process, so
// tests can compare runs made in one process or in several.
#ifndef FRONDEL_QOR_RUNTIME_RESET_H
#define FRONDEL_QOR_RUNTIME_RESET_H

void QorResetTreeRuntime();

#endif
