// MCI music windows on SDL2_mixer: the audio device opens with the first
// window and closes with the last; the mixer plays one file at a time, so
// playing one window stops whichever played before.
#include "QorMciWnd.h"

#include "QorMp3Probe.h"
#include "QorWin32.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

// A window handle is the address of one of these objects.
struct SMciWindow {
    Mix_Music* m_pMusic = nullptr;
    std::string m_sFile;
    double m_dPosition = 0.0; // seconds, where the next play would start
};

// Shared by every window under one mutex. Each public call locks it before touching the window set
// or the mixer.
struct SMciState {
    std::mutex m_Mutex;
    std::set<SMciWindow*> m_Windows;
    bool m_bAudioOpen = false;
    // The window whose music the mixer last started, or null once it is halted. The mixer plays
    // one music at a time, so at most one window is playing.
    SMciWindow* m_pPlaying = nullptr;
};

SMciState& State()
{
    static SMciState s_State;
    return s_State;
}

// A handle counts only while it is in the set, so a closed or foreign handle gives null and is
// never dereferenced.
SMciWindow* Find(SMciState& state, HWND window)
{
    SMciWindow* found = reinterpret_cast<SMciWindow*>(window);
    return found != nullptr && state.m_Windows.count(found) != 0 ? found : nullptr;
}

// Later calls find the device already open. On failure, the audio subsystem is shut again so that
// the next window creation retries from the start. The device runs at 44100 Hz, stereo, with
// 2048-sample buffers.
bool OpenAudio(SMciState& state, std::string& error)
{
    if (state.m_bAudioOpen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.m_bAudioOpen = true;
    return true;
}

void CloseAudioWhenUnused(SMciState& state)
{
    // Called after a window closes and after a failed load; the device stays open while any window
    // exists.
    if (!state.m_bAudioOpen || !state.m_Windows.empty())
        return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.m_bAudioOpen = false;
}

void Halt(SMciState& state, SMciWindow* window)
{
    // Only the playing window halts the mixer, so stopping or seeking another window leaves the
    // current music playing.
    if (state.m_pPlaying == window) {
        Mix_HaltMusic();
        state.m_pPlaying = nullptr;
    }
}

LRESULT Seek(SMciState& state, SMciWindow* window, LPARAM position)
{
    double seconds = 0.0;
    // MCIWND_END takes the file's duration, and an unknown (negative) duration becomes 0.
    // MCIWND_START keeps 0. Milliseconds convert, so 1500 becomes 1.5 s. Any other negative value
    // returns 1 and changes nothing.
    if (position == MCIWND_END) {
        seconds = Mix_MusicDuration(window->m_pMusic);
        if (seconds < 0.0)
            seconds = 0.0;
    } else if (position >= 0) {
        seconds = static_cast<double>(position) / 1000.0;
    } else if (position != MCIWND_START) {
        return 1;
    }
    // A seek ends playing, as the MCI window's does.
    Halt(state, window);
    window->m_dPosition = seconds;
    return 0;
}

LRESULT PlayFrom(SMciState& state, SMciWindow* window, LPARAM position)
{
    if (position < 0)
        return 1;
    // Starting this music replaces whatever another window was playing, which is why m_pPlaying
    // moves here. A position of 0 skips the seek.
    if (Mix_PlayMusic(window->m_pMusic, 0) != 0)
        return 1;
    state.m_pPlaying = window;
    window->m_dPosition = static_cast<double>(position) / 1000.0;
    if (window->m_dPosition > 0.0 && Mix_SetMusicPosition(window->m_dPosition) != 0) {
        Halt(state, window);
        return 1;
    }
    return 0;
}

void Close(SMciState& state, SMciWindow* window)
{
    // The halt comes before the free, so the mixer never holds freed music. The window is erased
    // before the device check, so closing the last window closes the device.
    Halt(state, window);
    Mix_FreeMusic(window->m_pMusic);
    state.m_Windows.erase(window);
    delete window;
    CloseAudioWhenUnused(state);
}

} // namespace

HWND MCIWndCreateA(HWND /*parent*/, void* /*instance*/, DWORD /*style*/, const char* file)
{
    SMciState& state = State();
    std::lock_guard<std::mutex> lock(state.m_Mutex);
    if (file == nullptr || file[0] == '\0') {
        std::fprintf(stderr, "MCIWndCreate: no file to open\n");
        return nullptr;
    }
    const std::string path = QorResolvePath(file);
    std::string error;
    // The probe refuses a non-MP3 file before the device is opened or the decoder sees it.
    if (!QorProbeMp3File(path, error)) {
        std::fprintf(stderr, "MCIWndCreate: cannot play %s (%s)\n", file, error.c_str());
        return nullptr;
    }
    if (!OpenAudio(state, error)) {
        std::fprintf(stderr, "MCIWndCreate: no audio device for %s (%s)\n", file, error.c_str());
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        std::fprintf(stderr, "MCIWndCreate: cannot play %s (%s)\n", file, Mix_GetError());
        // If this creation opened the device and no window exists, the device is closed again.
        CloseAudioWhenUnused(state);
        return nullptr;
    }
    SMciWindow* window = new SMciWindow;
    window->m_pMusic = music;
    window->m_sFile = path;
    state.m_Windows.insert(window);
    return reinterpret_cast<HWND>(window);
}

LRESULT QorMciWndSendMessage(HWND handle, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    SMciState& state = State();
    std::lock_guard<std::mutex> lock(state.m_Mutex);
    SMciWindow* window = Find(state, handle);
    if (window == nullptr)
        return 1;
    switch (message) {
    case MCI_SEEK:
        return Seek(state, window, lParam);
    case MCIWNDM_PLAYFROM:
        return PlayFrom(state, window, lParam);
    case MCI_STOP:
        Halt(state, window);
        return 0;
    case MCI_CLOSE:
    case WM_CLOSE:
        Close(state, window);
        return 0;
    default:
        return 1;
    }
}

bool QorMciWndIsPlaying(HWND handle)
{
    SMciState& state = State();
    std::lock_guard<std::mutex> lock(state.m_Mutex);
    SMciWindow* window = Find(state, handle);
    // Mix_PlayingMusic is also needed, because music that ends by itself leaves m_pPlaying set.
    return window != nullptr && state.m_pPlaying == window && Mix_PlayingMusic() != 0;
}

int QorMciWndCount()
{
    SMciState& state = State();
    std::lock_guard<std::mutex> lock(state.m_Mutex);
    return static_cast<int>(state.m_Windows.size());
}
