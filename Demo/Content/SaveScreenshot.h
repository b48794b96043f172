// Reads a rectangle of the frame buffer back and writes it as a PPM (format
// 0), Targa (1) or BMP (2) file: the screenshot key and the movie frames.
#ifndef QOR_SAVE_SCREENSHOT_H
#define QOR_SAVE_SCREENSHOT_H

// 0 on success, -1 on failure after a line on the error stream. A width or
// height below 1 or above 65535, or a buffer above 512 MB, gives "Unable to
// allocate image buffer". The caller's pixel-pack state is restored.
int SaveScreenshot(int x, int y, int width, int height, const char* path, int format);

#endif
