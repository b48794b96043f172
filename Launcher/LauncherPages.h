// The three web pages the launcher opens. Each address is an entry of the
// profile's section "Pages" ("Home", "Cg", "Product"), with a placeholder
// page as its default.
#ifndef LAUNCHER_PAGES_H
#define LAUNCHER_PAGES_H

#include <string>

enum class ELauncherPage { Home, Cg, Product };

std::string LauncherPageAddress(ELauncherPage page);
// The address used when the profile has none.
const char* LauncherDefaultPageAddress(ELauncherPage page);

#endif
