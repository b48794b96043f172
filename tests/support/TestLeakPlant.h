// A leak of our own code on demand, for the check that the sanitizer build
// still fails on one wherever the GL driver goes at exit.
#ifndef QOR_TEST_LEAK_PLANT_H
#define QOR_TEST_LEAK_PLANT_H

// With QOR_TEST_PLANT_LEAK set (and not "0"), allocates a block that nothing
// frees or points to; otherwise does nothing.
void QorTestPlantLeakIfAsked();

#endif
