// Where the demonstration runs: the folder "Exe" beside the launcher's own
// program file. FRONDELDEMO_PROGRAM_PATH, when set, stands for that file.
#ifndef LAUNCHER_PROGRAM_PATH_H
#define LAUNCHER_PROGRAM_PATH_H

#include <string>

// The launcher's own program file, whole whatever its length; "" when it
// cannot be read.
std::string LauncherOwnProgramPath();

// The program path lower-cased, cut before its last separator ('/' or
// '\'), with "Exe" appended; "" for a path without a separator.
std::string LauncherExeFolderOf(const std::string& programPath);

// Makes the Exe folder current through the caseless path resolver. On
// failure false, with the reason in error; folder gets the folder tried.
bool LauncherEnterExeFolder(std::string& folder, std::string& error);

#endif
