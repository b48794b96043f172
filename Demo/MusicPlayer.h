// The season's music: one MP3 file played through an MCI window. Without an
// audio device or with a file that cannot be played, Open is false after one
// line on standard error and the demonstration goes on silent.
#ifndef QOR_MUSIC_PLAYER_H
#define QOR_MUSIC_PLAYER_H

#include <QorWin32Gui.h>

#include <string>

class CFullScreenOpenGL;

class CMusicPlayer {
public:
    // A window opened before is closed first (one piece at a time).
    bool Open(const std::string& file, CFullScreenOpenGL* parent);
    // From the start: the last message's result, 0 without a window.
    long Play();
    // Stops and closes the window.
    void Stop();

    HWND m_hMciWindow = nullptr;
    std::string m_sFile;
    CFullScreenOpenGL* m_pParent = nullptr;
};

#endif
