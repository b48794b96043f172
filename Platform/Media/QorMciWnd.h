// The MCI window calls the demonstration's music uses, in Windows shape, on
// SDL2_mixer: a window plays one MP3 file; seek, play-from, stop and close
// arrive as messages. There is nothing to see: the window is only a handle.
// Without an audio device (SDL_AUDIODRIVER=dummy plays silently) or with a
// file that cannot be read, creation writes one line on standard error and
// gives null, and every message to a null or closed window does nothing.
#ifndef QOR_MCI_WND_H
#define QOR_MCI_WND_H

#include "QorWin32Gui.h"

// Window styles the caller passes (kept, without effect here).
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define MCIWNDF_NOPLAYBAR 0x0002u
#define MCIWNDF_NOMENU 0x0008u
#define MCIWNDF_NOERRORDLG 0x4000u

// Messages: positions are milliseconds from the start of the file.
#define MCI_SEEK 0x0807u
#define MCI_STOP 0x0808u
#define MCI_CLOSE 0x0804u
#define MCIWNDM_PLAYFROM 0x047Au
#define MCIWND_START (-1)
#define MCIWND_END (-2)

// Opens file (through the path resolver) in a new MCI window; parent and
// instance are kept for the caller's sake only. Null on failure, after one
// line on standard error naming the file or the audio device's fault.
HWND MCIWndCreateA(HWND parent, void* instance, DWORD style, const char* file);
#define MCIWndCreate MCIWndCreateA

// MCI_SEEK (lParam a position, MCIWND_START or MCIWND_END) moves the play
// position; MCIWNDM_PLAYFROM plays from lParam; MCI_STOP stops; MCI_CLOSE
// and WM_CLOSE stop, free the file and end the window. 0 on success; another
// message, or a null or closed window, gives 1 and does nothing.
LRESULT QorMciWndSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#define MCIWndSeek(window, position) QorMciWndSendMessage((window), MCI_SEEK, 0, (LPARAM)(position))
#define MCIWndPlayFrom(window, position) QorMciWndSendMessage((window), MCIWNDM_PLAYFROM, 0, (LPARAM)(position))
#define MCIWndStop(window) QorMciWndSendMessage((window), MCI_STOP, 0, 0)
#define MCIWndClose(window) QorMciWndSendMessage((window), MCI_CLOSE, 0, 0)
#define MCIWndDestroy(window) QorMciWndSendMessage((window), WM_CLOSE, 0, 0)

// Whether the window's file is playing now (tests; false for a null window).
bool QorMciWndIsPlaying(HWND window);
// Open MCI windows; the audio device is closed again when none is left.
int QorMciWndCount();

#endif
