// Printer device contexts: each page is a raster of the printer's
// resolution in plain memory (a print thread needs no window toolkit);
// EndDoc writes the pages as a PDF file or hands them to the print spooler.
#ifndef QOR_GDI_PRINTER_H
#define QOR_GDI_PRINTER_H

#include "QorGdi.h"

#include <string>

struct DOCINFOA {
    int cbSize;
    const char* lpszDocName;
    const char* lpszOutput; // a file to write; null prints
    const char* lpszDatatype;
    DWORD fwType;
};

typedef BOOL (*ABORTPROC)(HDC dc, int code);

#define SP_ERROR (-1)

// A printer DC: device "PDF" (or a file named by QorSetPrinterOutput) writes
// PDF files, any other device name goes to the spooler (lp -d device), an
// empty one to the default printer. Pages are letter size unless set.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* initData);
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC procedure);

// The page of a printer DC: size in pixels and resolution (dots per inch).
struct SQorPrinterPage {
    int m_nWidth = 2550;
    int m_nHeight = 3300;
    int m_nDpi = 300;
};
bool QorSetPrinterPage(HDC dc, const SQorPrinterPage& page);
bool QorIsPrinterDC(HDC dc);
// Drops a deleted printer DC's pages (DeleteDC calls it).
void QorForgetPrinter(HDC dc);

#endif
