// StatusBar: printf-style text (256 bytes at most) into pane 0 of the main
// window's status bar (its descendant with the standard status-bar id
// 0xE801), repainted at once; nothing without a main window or status bar.
#ifndef QOR_STATUS_BAR_TEXT_H
#define QOR_STATUS_BAR_TEXT_H

void StatusBar(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
