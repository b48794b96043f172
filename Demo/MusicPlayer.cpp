// Music calls, doing nothing yet.
#include "MusicPlayer.h"

bool CMusicPlayer::Open(const std::string& file, CFullScreenOpenGL*)
{
    m_sFile = file;
    return false;
}

long CMusicPlayer::Play() { return 0; }
void CMusicPlayer::Stop() {}
