// Starting and ending wxWidgets without its own main: the application object,
// a stderr log and assert handler (a toolkit dialog would block a test run),
// compact native controls as dialog templates lay them out, the Win32
// layer's hooks, and the libraries' start and end hooks.
#include "QorToolkit.h"

#include "QorWindowLayer.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

class CQorWxApp : public wxApp {
public:
    bool OnInit() override { return true; }
    // The layer's own loops dispatch; wx must not end the process when the
    // last frame closes.
    bool OnExceptionInMainLoop() override { return false; }
};

enum class EState { Stopped, Running, Failed, Ended };

struct SToolkit {
    std::mutex m_Mutex; // the hook list; starting and ending run on one thread
    std::vector<std::pair<QorToolkitHook, QorToolkitHook>> m_Hooks;
    EState m_eState = EState::Stopped;
    wxEventLoopBase* m_pLoop = nullptr;
    int m_nArgc = 1;
    std::vector<std::string> m_Args{"qor"};
    std::vector<char*> m_Argv;
};

SToolkit& Toolkit()
{
    static auto* toolkit = new SToolkit();
    return *toolkit;
}

void AssertToStderr(const wxString& file, int line, const wxString& function, const wxString& condition,
                    const wxString& message)
{
    std::fprintf(stderr, "toolkit assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
}

// Classic dialog layouts give controls 14 dialog units (23 pixels) of
// height; the default theme's padding would not fit in them.
const char g_szCompactStyle[] =
    "button, entry, spinbutton, combobox button, checkbutton, radiobutton {"
    " min-height: 0px; min-width: 0px; padding-top: 1px; padding-bottom: 1px; }"
    "button { padding-left: 4px; padding-right: 4px; }"
    "entry { padding-left: 2px; padding-right: 2px; }"
    "checkbutton, radiobutton { padding: 0px; }"
    "check, radio { min-height: 12px; min-width: 12px; }"
    "scale { min-height: 0px; min-width: 0px; }"
    // A slider's knob reaches half its size past each end of its track and
    // above and below it: a smaller knob, and room for it at the ends.
    "scale slider { min-height: 12px; min-width: 12px; margin: -6px; }"
    "scale.horizontal { padding: 1px 8px; }"
    "scale.vertical { padding: 8px 1px; }";

void ApplyCompactStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, g_szCompactStyle, -1, nullptr);
    if (GdkScreen* screen = gdk_screen_get_default())
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    // The dialog font of the templates: 8 points at 96 dots per inch.
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-font-name", "Liberation Sans 8", nullptr);
}

void EndAtExit()
{
    QorEndToolkit();
}

} // namespace

void QorAddToolkitHooks(QorToolkitHook started, QorToolkitHook ending)
{
    SToolkit& toolkit = Toolkit();
    bool runNow = false;
    {
        std::lock_guard<std::mutex> lock(toolkit.m_Mutex);
        toolkit.m_Hooks.emplace_back(started, ending);
        runNow = toolkit.m_eState == EState::Running;
    }
    if (runNow && started)
        started();
}

void QorSetToolkitArguments(int argc, char** argv)
{
    SToolkit& toolkit = Toolkit();
    if (argc < 1 || !argv)
        return;
    toolkit.m_Args.clear();
    for (int i = 0; i < argc && argv[i]; ++i)
        toolkit.m_Args.emplace_back(argv[i]);
    toolkit.m_nArgc = static_cast<int>(toolkit.m_Args.size());
}

bool QorToolkitRunning()
{
    return Toolkit().m_eState == EState::Running;
}

bool QorStartToolkit()
{
    SToolkit& toolkit = Toolkit();
    if (toolkit.m_eState == EState::Running)
        return true;
    if (toolkit.m_eState != EState::Stopped)
        return false;
    toolkit.m_eState = EState::Failed;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    wxSetAssertHandler(AssertToStderr);
    toolkit.m_Argv.clear();
    for (std::string& arg : toolkit.m_Args)
        toolkit.m_Argv.push_back(&arg[0]);
    toolkit.m_Argv.push_back(nullptr);
    int argc = toolkit.m_nArgc;
    wxApp::SetInstance(new CQorWxApp());
    if (!wxEntryStart(argc, toolkit.m_Argv.data())) {
        std::fprintf(stderr, "window layer: the toolkit could not open the display\n");
        return false;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxTheApp->CallOnInit();
    toolkit.m_pLoop = new wxGUIEventLoop();
    wxEventLoopBase::SetActive(toolkit.m_pLoop);
    ApplyCompactStyle();
    toolkit.m_eState = EState::Running;
    QorInstallWindowLayer();
    std::atexit(EndAtExit);
    std::vector<std::pair<QorToolkitHook, QorToolkitHook>> hooks;
    {
        std::lock_guard<std::mutex> lock(toolkit.m_Mutex);
        hooks = toolkit.m_Hooks;
    }
    for (auto& hook : hooks)
        if (hook.first)
            hook.first();
    return true;
}

void QorEndToolkit()
{
    SToolkit& toolkit = Toolkit();
    if (toolkit.m_eState != EState::Running)
        return;
    std::vector<std::pair<QorToolkitHook, QorToolkitHook>> hooks;
    {
        std::lock_guard<std::mutex> lock(toolkit.m_Mutex);
        hooks = toolkit.m_Hooks;
    }
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook)
        if (hook->second)
            hook->second();
    QorUninstallWindowLayer();
    // Deferred deletions happen in idle time.
    for (int i = 0; i < 4 && wxTheApp; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    toolkit.m_eState = EState::Ended;
    wxEventLoopBase::SetActive(nullptr);
    delete toolkit.m_pLoop;
    toolkit.m_pLoop = nullptr;
    wxEntryCleanup();
}

bool QorToolkitDispatch(bool wait)
{
    SToolkit& toolkit = Toolkit();
    if (toolkit.m_eState != EState::Running)
        return false;
    wxEventLoopBase* loop = toolkit.m_pLoop;
    if (wait && !loop->Pending()) {
        // Idle time first: deferred deletions and the toolkit's own idle work.
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (!loop->Pending())
            loop->Dispatch();
    }
    // A bounded number each time: a toolkit that always has more to do (a
    // busy redraw) must not starve the thread's posted messages.
    for (int count = 0; count < 256 && loop->Pending(); ++count)
        loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    return true;
}

void QorToolkitWakeUp()
{
    if (Toolkit().m_eState == EState::Running && wxTheApp)
        wxTheApp->WakeUpIdle();
}
