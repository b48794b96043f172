// The launcher's one application object; the window layer supplies main.
#include "FrondelDemo.h"

CFrondelDemoApp theApp;
