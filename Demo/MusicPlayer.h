// The season's music. Calls only, yet: nothing is opened or played.
#ifndef QOR_MUSIC_PLAYER_H
#define QOR_MUSIC_PLAYER_H

#include <string>

class CFullScreenOpenGL;

class CMusicPlayer {
public:
    bool Open(const std::string& file, CFullScreenOpenGL* parent);
    long Play();
    void Stop();

    std::string m_sFile;
};

#endif
