// CConsoleWnd: a text console a GUI program opens and closes for its
// standard streams. While it is up, standard output and standard error show
// in the console window and lines typed into its input field reach
// standard input; when it goes down the streams are what they were before.
// The constructor opens it when the program was started with "-D". One
// console serves the process. Objects are not copied.
#ifndef QOR_CONSOLE_WND_H
#define QOR_CONSOLE_WND_H

class CConsoleWnd {
public:
    CConsoleWnd();
    ~CConsoleWnd(); // an open console stays open
    CConsoleWnd(const CConsoleWnd&) = delete;
    CConsoleWnd& operator=(const CConsoleWnd&) = delete;

    // Opens the console when it is not up and an argument is exactly "-D"; 1 then, else 0.
    int InitConsoleWindow();
    void Start();
    void Kill();
    void Toggle();
    bool IsUp();

    // The console window's title.
    static const char* Title();

private:
    bool* m_pbUp;
};

#endif
