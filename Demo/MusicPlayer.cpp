// Music through the MCI window stand-in.
#include "MusicPlayer.h"

#include <QorMciWnd.h>

// The parent only decides whether the MCI window is owned by the main window; a null parent gives
// a window with no owner. The file name is kept even when creation fails.
bool CMusicPlayer::Open(const std::string& file, CFullScreenOpenGL* parent)
{
    if (m_hMciWindow != nullptr)
        Stop();
    m_sFile = file;
    m_pParent = parent;
    m_hMciWindow = MCIWndCreate(parent != nullptr ? QorGetMainWindow() : nullptr, nullptr,
                                WS_CHILD | WS_VISIBLE | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU | MCIWNDF_NOPLAYBAR,
                                file.c_str());
    return m_hMciWindow != nullptr;
}

long CMusicPlayer::Play()
{
    if (m_hMciWindow == nullptr)
        return 0;
    // Seeking to the start before playing makes each call restart the piece.
    MCIWndSeek(m_hMciWindow, MCIWND_START);
    return static_cast<long>(MCIWndPlayFrom(m_hMciWindow, 0));
}

void CMusicPlayer::Stop()
{
    if (m_hMciWindow == nullptr)
        return;
    MCIWndStop(m_hMciWindow);
    // Once the window is destroyed, Play returns 0 until Open is called again.
    MCIWndDestroy(m_hMciWindow);
    m_hMciWindow = nullptr;
}
