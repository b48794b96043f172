// SDL key codes turned into the virtual keys Windows sends with a key
// message: letters and digits as their capitals and digits, punctuation as
// the US layout's OEM keys, both Shift, Control and Alt keys as the one
// virtual key of each (the key map tells left from right by the key state).
#ifndef QOR_SDL_KEYS_H
#define QOR_SDL_KEYS_H

// The virtual key of an SDL key code, 0 for a key the program does not use.
int QorVirtualKeyFromSdl(int sdlKeyCode);

#endif
