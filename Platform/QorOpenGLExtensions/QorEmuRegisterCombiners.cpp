// Register combiners (in progress): not provided yet.
#include "QorEmuHooks.h"
#include "QorGLListRecorder.h"
#include "QorExtensionLoaders.h"

bool QorEmuCombinersCap(GLenum, EQorCapAction, GLboolean*) { return false; }
bool QorEmuCombinersWorks() { return false; }
void QorEmuFlushCombiners() {}
void QorEmuInstallCombiners(bool) { QOR_GL_NV_REGISTER_COMBINERS_ENTRIES(QOR_GL_CLEAR_ENTRY) }
void QorEmuInstallCombiners2(bool) { QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES(QOR_GL_CLEAR_ENTRY) }
