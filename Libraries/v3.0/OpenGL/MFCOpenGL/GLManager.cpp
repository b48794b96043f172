// CGLManager: context records, sharing, window types, idle animation, the
// swap queue, the no-redraw probe and the clean-up at exit.
#include "GLManager.h"

#include "GLControl.h"
#include "PixelFormatChoice.h"
#include "QorOpenGLExtensions.h"
#include "QorToolkit.h"
#include "QorUtilityFunctions.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace {

// Each AddContext call adds one record, and a window type of -1 marks a context with no type; once
// its control goes, a typed record is kept with m_pControl null.
struct SContextRecord {
    CGLControl* m_pControl = nullptr;
    int32_t m_nWindowType = -1;
    bool m_bSoftwareMode = false;
    HGLRC m_hRC = nullptr;
    int32_t m_nPixelFormat = 0;
};

// The swap queue holds at most 16 device contexts; a 17th entry first flushes the full queue.
const int kSwapQueueSize = 16;

} // namespace

struct SGLManagerImpl {
    // The first context added without a type; every later untyped context shares display lists
    // with it.
    HGLRC m_hFirstRC = nullptr;
    std::vector<SContextRecord> m_Contexts;
    bool m_bIdleProcessing = false;
    bool m_bHardwareAccel = true;
    WGLSWAP m_SwapQueue[kSwapQueueSize];
    int32_t m_nQueued = 0;
    bool m_bSwapMultiple = false;
    bool m_bLowPriority = false;
    bool m_bNoRedraw = false;
    bool m_bRegionsSupported = false;
    bool m_bRequestingAlpha = false;
    bool m_bRequestingStencil = false;
    // Set by the first IsNoRedrawWindowOnExposeSupported call, so the probe window is made only
    // once per process.
    bool m_bProbed = false;

    SGLManagerImpl()
    {
        // Every slot starts empty and targets the main plane, the only plane AddToSwapQueue ever
        // requests.
        for (WGLSWAP& entry : m_SwapQueue) {
            entry.hdc = nullptr;
            entry.uiFlags = WGL_SWAP_MAIN_PLANE;
        }
    }
};

CGLManager::CGLManager() : m_pImpl(new SGLManagerImpl()) {}

CGLManager::~CGLManager()
{
    // Reset runs before m_pImpl is freed because it reads the context records.
    Reset();
    delete m_pImpl;
}

// A function-local static is built on its first call, whether from SMakeManager at load time or
// from any earlier caller.
CGLManager* GetGLManager()
{
    // Made at load time; what the contexts need at exit must still be there.
    static CGLManager s_Manager;
    return &s_Manager;
}

namespace {
// GLX contexts must go before the toolkit closes its display.
void DeleteContextsBeforeDisplayCloses()
{
    // Reset clears the registry, so the destructor's later Reset finds nothing left and deletes no
    // context twice.
    GetGLManager()->Reset();
}

// Builds the manager while the library loads, as the one static object.
struct SMakeManager {
    SMakeManager()
    {
        GetGLManager();
        QorAddToolkitHooks(nullptr, &DeleteContextsBeforeDisplayCloses);
    }
} s_MakeManager;
} // namespace

// Example: untyped A becomes the first context, and a later untyped B shares lists with A. A typed
// call with a null context reuses the context of the first record of that type. If there is none,
// the null is logged and returned, and the record is still stored.
HGLRC CGLManager::AddContext(HGLRC context, CGLControl* control, int windowType, int pixelFormat)
{
    SContextRecord record;
    record.m_pControl = control;
    record.m_nWindowType = windowType;
    // A null control gives a record in hardware mode.
    record.m_bSoftwareMode = control ? control->GetSoftwareMode() : false;
    record.m_hRC = context;
    record.m_nPixelFormat = pixelFormat;
    if (windowType == -1) {
        if (m_pImpl->m_hFirstRC)
            wglShareLists(m_pImpl->m_hFirstRC, context);
        else
            m_pImpl->m_hFirstRC = context;
    } else if (!context) {
        // Records whose control is gone still count here, so a type keeps its context after its
        // last window closes.
        for (const SContextRecord& other : m_pImpl->m_Contexts) {
            if (other.m_nWindowType == windowType) {
                record.m_hRC = other.m_hRC;
                break;
            }
        }
    }
    if (!record.m_hRC) {
        std::fputs("Error int AddContext() : Null RC\n", stdout);
        std::fflush(stdout);
    }
    m_pImpl->m_Contexts.push_back(record);
    return record.m_hRC;
}

// Only the first record for the control is handled, and the handle that gets deleted is the
// argument, not the record's m_hRC.
void CGLManager::DeleteContext(HGLRC context, CGLControl* control)
{
    std::vector<SContextRecord>& records = m_pImpl->m_Contexts;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].m_pControl != control)
            continue;
        if (records[i].m_nWindowType != -1) {
            // The context stays for later windows of the type.
            records[i].m_pControl = nullptr;
            return;
        }
        // The loop returns right after this erase, so the index is never used on the shortened
        // vector.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
        // The first context is kept because other contexts share its lists; Reset deletes it.
        if (context && context != m_pImpl->m_hFirstRC)
            wglDeleteContext(context);
        return;
    }
}

// Unlike DeleteContext, this clears every record of the control and keeps all records and
// contexts.
void CGLManager::ForgetControl(CGLControl* control)
{
    for (SContextRecord& record : m_pImpl->m_Contexts)
        if (record.m_pControl == control)
            record.m_pControl = nullptr;
}

bool CGLManager::DoesWindowExistOfType(int windowType)
{
    for (const SContextRecord& record : m_pImpl->m_Contexts)
        if (record.m_nWindowType == windowType)
            return true;
    return false;
}

// The first record of the type decides; 0 means no window of that type was ever added.
int CGLManager::GetPixelFormat(int windowType)
{
    for (const SContextRecord& record : m_pImpl->m_Contexts)
        if (record.m_nWindowType == windowType)
            return record.m_nPixelFormat;
    return 0;
}

bool CGLManager::IdleProcess()
{
    // In timer mode, idle time animates nothing and the call reports false.
    if (!m_pImpl->m_bIdleProcessing)
        return false;
    bool animated = false;
    // A control's callback may add or remove records: walk a copy.
    std::vector<CGLControl*> controls;
    for (const SContextRecord& record : m_pImpl->m_Contexts)
        if (record.m_pControl)
            controls.push_back(record.m_pControl);
    for (CGLControl* control : controls) {
        // A control removed or forgotten by an earlier control's Idle no longer appears in any
        // record and is skipped.
        bool known = false;
        for (const SContextRecord& record : m_pImpl->m_Contexts)
            known = known || record.m_pControl == control;
        if (known && control->Idle())
            animated = true;
    }
    return animated;
}

// Idle processing and timers share one flag, so choosing one turns the other off.
void CGLManager::UseIdleProcessing() { m_pImpl->m_bIdleProcessing = true; }
void CGLManager::UseTimers() { m_pImpl->m_bIdleProcessing = false; }
bool CGLManager::IsUsingIdleProcessing() { return m_pImpl->m_bIdleProcessing; }
void CGLManager::SetHardwareAccel(bool on) { m_pImpl->m_bHardwareAccel = on; }
bool CGLManager::IsUsingHardwareAccel() { return m_pImpl->m_bHardwareAccel; }

void CGLManager::RequestBuffers(bool alpha, bool stencil)
{
    m_pImpl->m_bRequestingAlpha = alpha;
    m_pImpl->m_bRequestingStencil = stencil;
}

bool CGLManager::IsRequestingAlpha() { return m_pImpl->m_bRequestingAlpha; }
bool CGLManager::IsRequestingStencil() { return m_pImpl->m_bRequestingStencil; }
void CGLManager::SetSwapMultiple(bool on) { m_pImpl->m_bSwapMultiple = on; }
bool CGLManager::IsSwapMultiple() { return m_pImpl->m_bSwapMultiple; }
int CGLManager::GetQueuedSwaps() { return m_pImpl->m_nQueued; }

void CGLManager::AddToSwapQueue(HDC dc)
{
    if (m_pImpl->m_bSwapMultiple) {
        // Example: the 17th queued call swaps the 16 held entries, then stores this dc at slot 0,
        // leaving a count of 1.
        if (m_pImpl->m_nQueued == kSwapQueueSize) {
            // wglSwapMultipleBuffers is tested as a function pointer and may be null.
            if (wglSwapMultipleBuffers) {
                wglSwapMultipleBuffers(static_cast<unsigned>(kSwapQueueSize), m_pImpl->m_SwapQueue);
            } else {
                // Without the driver's call the queue is swapped one by one.
                for (int i = 0; i < kSwapQueueSize; ++i)
                    SwapBuffers(m_pImpl->m_SwapQueue[i].hdc);
            }
            m_pImpl->m_nQueued = 0;
        }
        m_pImpl->m_SwapQueue[m_pImpl->m_nQueued].hdc = dc;
        m_pImpl->m_SwapQueue[m_pImpl->m_nQueued].uiFlags = WGL_SWAP_MAIN_PLANE;
        ++m_pImpl->m_nQueued;
        return;
    }
    // Swapping at once sets the count to zero, so anything queued earlier is not swapped by a
    // later Swap.
    m_pImpl->m_nQueued = 0;
    if (!SwapBuffers(dc)) {
        std::printf("SwapBuffers failed:  %s\n", GetCurrentError().c_str());
        std::fflush(stdout);
    }
}

// Flushes whatever AddToSwapQueue has gathered since the last flush, and does nothing when the
// queue is empty or multiple swapping is off.
void CGLManager::Swap()
{
    if (m_pImpl->m_nQueued <= 0 || !m_pImpl->m_bSwapMultiple)
        return;
    if (wglSwapMultipleBuffers) {
        wglSwapMultipleBuffers(static_cast<unsigned>(m_pImpl->m_nQueued), m_pImpl->m_SwapQueue);
    } else {
        for (int i = 0; i < m_pImpl->m_nQueued; ++i)
            SwapBuffers(m_pImpl->m_SwapQueue[i].hdc);
    }
    m_pImpl->m_nQueued = 0;
}

void CGLManager::SetLowPriorityAnimation(bool on) { m_pImpl->m_bLowPriority = on; }
bool CGLManager::IsLowPriorityAnimation() { return m_pImpl->m_bLowPriority; }

// The probe makes a 20 by 20 popup with the default pixel format and asks whether buffer regions
// load while its context is current.
bool CGLManager::IsNoRedrawWindowOnExposeSupported()
{
    if (m_pImpl->m_bProbed)
        return m_pImpl->m_bRegionsSupported;
    // The flag is set before probing, so even a failed probe is never repeated.
    m_pImpl->m_bProbed = true;
    HWND window = nullptr;
    HGLRC context = nullptr;
    HDC dc = nullptr;
    try {
        window = CreateWindowExA(0, "STATIC", "Hi", WS_POPUP, 0, 0, 20, 20, nullptr,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(1234)), nullptr, nullptr);
        dc = window ? ::GetDC(window) : nullptr;
        bool supported = false;
        if (dc) {
            PIXELFORMATDESCRIPTOR descriptor = QorDefaultWindowPixelFormat();
            int format = ChoosePixelFormat(dc, &descriptor);
            SetPixelFormat(dc, format, &descriptor);
            context = wglCreateContext(dc);
            if (context && wglMakeCurrent(dc, context))
                supported = QorULoadBufferRegion();
        }
        m_pImpl->m_bRegionsSupported = supported;
    } catch (const std::exception&) {
        std::fputs("IsNoRedrawWindowOnExposeSupported exception\n", stderr);
        m_pImpl->m_bRegionsSupported = false;
    }
    // Any probe turns multiple swapping off and, when regions are unsupported, also turns off
    // no-redraw.
    m_pImpl->m_bSwapMultiple = false;
    if (!m_pImpl->m_bRegionsSupported)
        m_pImpl->m_bNoRedraw = false;
    // No context is current after the probe, so a caller drawing afterwards must make its own
    // context current again.
    wglMakeCurrent(nullptr, nullptr);
    if (context)
        wglDeleteContext(context);
    if (window) {
        if (dc)
            ::ReleaseDC(window, dc);
        ::DestroyWindow(window);
    }
    return m_pImpl->m_bRegionsSupported;
}

void CGLManager::SetNoRedrawWindowOnExpose(bool on) { m_pImpl->m_bNoRedraw = on; }
bool CGLManager::IsNoRedrawWindowOnExposeEnabled() { return m_pImpl->m_bNoRedraw; }
void CGLManager::ToggleNoRedrawWindowOnExpose() { m_pImpl->m_bNoRedraw = !m_pImpl->m_bNoRedraw; }

void CGLManager::Reset()
{
    // Typed records share one context, and the first context is also a
    // record's: each context is deleted once.
    std::vector<HGLRC> deleted;
    // Example: the first context F also sits in an untyped record, and two typed records share C.
    // F is deleted at the first step, C at its first record, and each repeat is skipped.
    auto once = [&deleted](HGLRC context) {
        for (HGLRC done : deleted)
            if (done == context)
                return false;
        deleted.push_back(context);
        return true;
    };
    if (m_pImpl->m_hFirstRC && once(m_pImpl->m_hFirstRC)) {
        if (!wglDeleteContext(m_pImpl->m_hFirstRC))
            std::fputs("Delete first context failed 1\n", stderr);
    }
    m_pImpl->m_hFirstRC = nullptr;
    for (const SContextRecord& record : m_pImpl->m_Contexts) {
        if (!record.m_hRC || !once(record.m_hRC))
            continue;
        if (!wglDeleteContext(record.m_hRC))
            std::fprintf(stderr, "Delete first context failed 2\t%p\n", static_cast<void*>(record.m_hRC));
    }
    // With the records cleared and the first context null, a second Reset deletes nothing.
    m_pImpl->m_Contexts.clear();
}

HGLRC CGLManager::GetFirstContext() { return m_pImpl->m_hFirstRC; }
int CGLManager::GetNumContexts() { return static_cast<int>(m_pImpl->m_Contexts.size()); }
