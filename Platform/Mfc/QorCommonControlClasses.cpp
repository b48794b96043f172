// The common control classes the layer offers, registered with the others.
#include "QorWindowClasses.h"

void QorRegisterCommonControlClasses()
{
}
