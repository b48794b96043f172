// CGLInterface: the host's controls, the Window operations on the active
// control (or forwarded to the active class), the default callbacks and
// the default key commands.
#include "GLInterface.h"

#include "QorColorDialog.h"

#include <GL/gl.h>

#include <vector>

namespace {

// Pairs an id with a control this object owns; the destructor deletes every control in the list.
struct SControlEntry {
    CGLControl* m_pControl;
    uint32_t m_nId;
};

} // namespace

struct SGLInterfaceImpl {
    // Records the argument of the last start or stop of animation made on this object.
    bool m_bTumble = false;
    bool m_bHasActiveControl = false;
    // Set by Initialize and reported by WindowIsUp.
    bool m_bUp = false;
    std::vector<SControlEntry> m_Controls;
    CGLControl* m_pActiveControl = nullptr;
    uint32_t m_nActiveId = 0;
};

CGLInterface::CGLInterface() : m_pImpl(new SGLInterfaceImpl()) {}

CGLInterface::~CGLInterface()
{
    for (SControlEntry& entry : m_pImpl->m_Controls)
        delete entry.m_pControl;
    delete m_pImpl;
}

CGLControl* CGLInterface::GetActiveControl() { return m_pImpl->m_pActiveControl; }

// Each Window operation follows one pattern. With an active class set, the call is forwarded there
// whole. Otherwise it acts on this object's own active control, and does nothing when there is
// none. WindowMakeSize has no own part.
void CGLInterface::WindowMakeSize(int width, int height)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowMakeSize(width, height);
}

// Controls without a window are skipped. With now set they paint at once through RDW_UPDATENOW;
// otherwise they are only invalidated and paint on their next WM_PAINT.
void CGLInterface::WindowForceUpdateAll(bool now)
{
    if (m_pActiveClass) {
        m_pActiveClass->WindowForceUpdateAll(now);
        return;
    }
    for (SControlEntry& entry : m_pImpl->m_Controls) {
        HWND window = entry.m_pControl->GetSafeHwnd();
        if (!window)
            continue;
        if (now)
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        else
            ::InvalidateRect(window, nullptr, TRUE);
    }
}

void CGLInterface::WindowStartAnimationAll(bool tumble)
{
    if (m_pActiveClass) {
        m_pActiveClass->WindowStartAnimationAll(tumble);
        return;
    }
    // When the call is forwarded, the flag is set on the active class and not here.
    // WindowIsTumbleInducedAnimation reads only this object's flag.
    m_pImpl->m_bTumble = tumble;
    for (SControlEntry& entry : m_pImpl->m_Controls)
        entry.m_pControl->Animate(true);
}

void CGLInterface::WindowStopAnimationAll(bool tumble)
{
    if (m_pActiveClass) {
        m_pActiveClass->WindowStopAnimationAll(tumble);
        return;
    }
    m_pImpl->m_bTumble = tumble;
    for (SControlEntry& entry : m_pImpl->m_Controls)
        entry.m_pControl->Animate(false);
}

void CGLInterface::WindowForceUpdate(bool now)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowForceUpdate(now);
    else if (CGLControl* control = GetActiveControl())
        control->ForceUpdate(now);
}

void CGLInterface::WindowStartAnimation(bool tumble)
{
    if (m_pActiveClass) {
        m_pActiveClass->WindowStartAnimation(tumble);
        return;
    }
    m_pImpl->m_bTumble = tumble;
    // Starting also invalidates the control, so its first frame is drawn without waiting for
    // another paint.
    if (CGLControl* control = GetActiveControl()) {
        control->Animate(true);
        if (control->GetSafeHwnd())
            ::InvalidateRect(control->GetSafeHwnd(), nullptr, TRUE);
    }
}

void CGLInterface::WindowStopAnimation(bool tumble)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowStopAnimation(tumble);
    else if (CGLControl* control = GetActiveControl())
        control->Animate(false);
}

void CGLInterface::WindowMakeActive()
{
    if (m_pActiveClass)
        m_pActiveClass->WindowMakeActive();
    else if (CGLControl* control = GetActiveControl())
        if (control->GetSafeHwnd())
            ::SetFocus(control->GetSafeHwnd());
}

bool CGLInterface::WindowDepthBufferChanged()
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowDepthBufferChanged();
    CGLControl* control = GetActiveControl();
    return control ? control->WindowDepthBufferChanged() : false;
}

bool CGLInterface::WindowIsAnimating()
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowIsAnimating();
    CGLControl* control = GetActiveControl();
    return control ? control->IsAnimating() : false;
}

bool CGLInterface::WindowIsButtonDown(CMouseState::EMouseButtonType button)
{
    // With no active class this is always false; the own controls are not asked.
    return m_pActiveClass ? m_pActiveClass->WindowIsButtonDown(button) : false;
}

bool CGLInterface::WindowIsTumbleInducedAnimation() { return m_pImpl->m_bTumble; }

void CGLInterface::SetParent(CGLInterface*) {}

// Without any control, width and height are left as the caller passed them.
void CGLInterface::WindowGetSize(int& width, int& height)
{
    if (m_pActiveClass) {
        m_pActiveClass->WindowGetSize(width, height);
    } else if (CGLControl* control = GetActiveControl()) {
        width = control->GetWidth();
        height = control->GetHeight();
    }
}

float CGLInterface::WindowGetAspectRatio()
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowGetAspectRatio();
    CGLControl* control = GetActiveControl();
    return control ? control->GetAspectRatio() : 1.0f;
}

bool CGLInterface::WindowIsUp() { return m_pImpl->m_bUp; }

bool CGLInterface::WindowIsRenderMode()
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowIsRenderMode();
    CGLControl* control = GetActiveControl();
    return control ? control->IsRenderMode() : false;
}

void CGLInterface::WindowSaveTGA(std::string file, int width, int height, bool colour, bool alpha, bool progress)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSaveTGA(file, width, height, colour, alpha, progress);
    else if (CGLControl* control = GetActiveControl())
        control->SaveTGA(file, width, height, colour, alpha, progress);
}

void CGLInterface::WindowSetSwapInterval(int interval)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSetSwapInterval(interval);
    else if (CGLControl* control = GetActiveControl())
        control->SetInterval(interval);
}

int CGLInterface::WindowGetSwapInterval()
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowGetSwapInterval();
    CGLControl* control = GetActiveControl();
    return control ? control->GetInterval() : 0;
}

void CGLInterface::WindowSetViewport(int x, int y, int width, int height)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSetViewport(x, y, width, height);
    else if (CGLControl* control = GetActiveControl())
        control->SetViewport(x, y, width, height);
}

void CGLInterface::WindowSetSoftwareMode(bool software)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSetSoftwareMode(software);
    else if (CGLControl* control = GetActiveControl())
        control->SetSoftwareMode(software);
}

void CGLInterface::WindowSetType(unsigned type)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSetType(type);
    else if (CGLControl* control = GetActiveControl())
        control->SetWindowType(type);
}

void CGLInterface::WindowUsesPopups(bool) {}

// Default callbacks.

void CGLInterface::vWindowDestroyed() {}
void CGLInterface::vWindowMouseButtonDoublePress(CMouseState&) {}
void CGLInterface::vWindowMouseButtonRelease(CMouseState&) {}
void CGLInterface::vWindowMouseWheelMotion(CMouseState&, short) {}

// Exposure and menu choices go to the redirect class, not to the active class.
void CGLInterface::vWindowExposure()
{
    if (m_pRedirectClass)
        m_pRedirectClass->vWindowExposure();
}

void CGLInterface::vWindowPostSwap() {}

void CGLInterface::vWindowMenuItemSelected(unsigned item)
{
    if (m_pRedirectClass)
        m_pRedirectClass->vWindowMenuItemSelected(item);
}

void CGLInterface::vWindowDraw() {}

void CGLInterface::vWindowInitialExposure()
{
    if (m_pActiveClass)
        m_pActiveClass->vWindowInitialExposure();
}

// Only a press with the middle button down matters: it toggles animation of the active control.
void CGLInterface::vWindowMouseButtonPress(CMouseState& mouse)
{
    if (!mouse.IsButtonDown(CMouseState::MIDDLE))
        return;
    if (WindowIsAnimating())
        WindowStopAnimation(false);
    else
        WindowStartAnimation(false);
}

void CGLInterface::vWindowResized(int, int) {}

void CGLInterface::vWindowKeyboardHandler(CKeyState& key)
{
    // Only upper-case C, W and F match, while P and S work in either case.
    switch (key.GetKeyAsChar()) {
    case 'P':
    case 'p':
        WindowStartAnimation(false);
        break;
    case 'S':
    case 's':
        WindowStopAnimation(false);
        break;
    case 'C': {
        // With Ctrl down, C does nothing here.
        if (CKeyState::IsCntlDown())
            break;
        // Animation pauses while the modal colour dialog is open, and restarts afterwards only if
        // it was running before. Capture is released so the dialog gets the mouse. Cancel gives
        // black, and the custom colours persist between calls in the static array.
        bool animating = WindowIsAnimating();
        WindowStopAnimation(false);
        CGLControl* control = GetActiveControl();
        if (control)
            control->ReleaseMouseCapture();
        CHOOSECOLORA choice{};
        static COLORREF s_Custom[16] = {};
        choice.lStructSize = sizeof(choice);
        choice.hwndOwner = nullptr;
        choice.rgbResult = RGB(0, 0, 0);
        choice.lpCustColors = s_Custom;
        choice.Flags = CC_RGBINIT;
        COLORREF colour = ChooseColorA(&choice) ? choice.rgbResult : RGB(0, 0, 0);
        if (animating)
            WindowStartAnimation(false);
        // The control's context is made current so the clear colour applies to it.
        if (control)
            control->BeginOpenGLDrawing();
        glClearColor(GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f, 1.0f);
        WindowForceUpdate(false);
        break;
    }
    case 'W':
        // W and F set the polygon mode on whichever context is current.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        WindowForceUpdate(false);
        break;
    case 'F':
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        WindowForceUpdate(false);
        break;
    default:
        break;
    }
}

void CGLInterface::vWindowAnimatingOverride()
{
    // With an active class, every control there is redrawn. Otherwise only this object's animating
    // controls that have windows are invalidated.
    if (m_pActiveClass) {
        m_pActiveClass->WindowForceUpdateAll(false);
        return;
    }
    for (SControlEntry& entry : m_pImpl->m_Controls)
        if (entry.m_pControl->IsAnimating() && entry.m_pControl->GetSafeHwnd())
            ::InvalidateRect(entry.m_pControl->GetSafeHwnd(), nullptr, TRUE);
}

void CGLInterface::vWindowMouseMotion(CMouseState&, CPoint&) {}
void CGLInterface::vWindowModifyPixelFormat(PIXELFORMATDESCRIPTOR&) {}
int CGLInterface::vWindowChoosePixelFormat(HDC, PIXELFORMATDESCRIPTOR&) { return -1; }
void CGLInterface::vWindowPixelFormat(PIXELFORMATDESCRIPTOR&) {}

void CGLInterface::CreatePopupMenu(char** items)
{
    if (m_pActiveClass) {
        m_pActiveClass->CreatePopupMenu(items);
        return;
    }
    CGLControl* control = GetActiveControl();
    if (!control)
        return;
    // After the menu, the context is made current again before vWindowExposure runs.
    control->CreatePopupMenu(items);
    control->BeginOpenGLDrawing();
    vWindowExposure();
}

bool CGLInterface::Update() { return true; }

unsigned char* CGLInterface::WindowSaveBuffer(int width, int height, int depth, bool progress)
{
    if (m_pActiveClass)
        return m_pActiveClass->WindowSaveBuffer(width, height, depth, progress);
    CGLControl* control = GetActiveControl();
    return control ? control->SaveBuffer(width, height, depth, progress) : nullptr;
}

void CGLInterface::WindowSetTrackMouse(bool track)
{
    if (m_pActiveClass)
        m_pActiveClass->WindowSetTrackMouse(track);
    else if (CGLControl* control = GetActiveControl())
        control->SetTrackMouse(track);
}

// Controls.

void CGLInterface::AddControl(unsigned id)
{
    // The new control becomes the active one at once. Ids are not checked for duplicates, so
    // GetControl and SetActiveControl find the first entry with a given id.
    auto* control = new CGLControl();
    m_pImpl->m_Controls.push_back(SControlEntry{control, id});
    m_pImpl->m_pActiveControl = control;
    m_pImpl->m_nActiveId = id;
    control->SetParent(this, id);
    m_pImpl->m_bHasActiveControl = true;
}

CGLControl* CGLInterface::GetControl(unsigned id)
{
    for (SControlEntry& entry : m_pImpl->m_Controls)
        if (entry.m_nId == id)
            return entry.m_pControl;
    return nullptr;
}

int CGLInterface::GetNumCtrls() { return static_cast<int>(m_pImpl->m_Controls.size()); }

CGLControl* CGLInterface::GetCtrl(int index)
{
    // An index out of range gives null here and 0 from GetCtrlID.
    if (index < 0 || index >= GetNumCtrls())
        return nullptr;
    return m_pImpl->m_Controls[static_cast<size_t>(index)].m_pControl;
}

unsigned CGLInterface::GetCtrlID(int index)
{
    if (index < 0 || index >= GetNumCtrls())
        return 0;
    return m_pImpl->m_Controls[static_cast<size_t>(index)].m_nId;
}

unsigned CGLInterface::GetActiveCtrl() { return m_pImpl->m_nActiveId; }

void CGLInterface::SetActiveControl(unsigned id)
{
    // An id with no entry leaves the active control unchanged.
    for (SControlEntry& entry : m_pImpl->m_Controls) {
        if (entry.m_nId == id && entry.m_pControl) {
            m_pImpl->m_pActiveControl = entry.m_pControl;
            m_pImpl->m_nActiveId = id;
            return;
        }
    }
}

void CGLInterface::SetActiveClass(CGLInterface* active) { m_pActiveClass = active; }

void CGLInterface::SetRedirectClass(CGLInterface* redirect)
{
    m_pRedirectClass = redirect;
    // Every existing control is reparented to the redirect class with id 1, so its callbacks go
    // there. Controls added later still get this object as parent.
    for (SControlEntry& entry : m_pImpl->m_Controls)
        entry.m_pControl->SetParent(redirect, 1);
}

// Returns the object at the end of the chain of active classes, or this object when none is set.
CGLInterface* CGLInterface::LastActiveClass()
{
    CGLInterface* last = this;
    // A chain that loops back stops where it would repeat.
    for (int guard = 0; last->m_pActiveClass && last->m_pActiveClass != this && guard < 64; ++guard)
        last = last->m_pActiveClass;
    return last;
}

void CGLInterface::BeginGL()
{
    // GL work goes to the active control at the end of the active-class chain, not to this
    // object's own one; Animate and WindowSetRenderMode do the same.
    if (CGLControl* control = LastActiveClass()->GetActiveControl())
        control->BeginOpenGLDrawing();
}

void CGLInterface::EndGL() {}

void CGLInterface::Animate()
{
    if (CGLControl* control = LastActiveClass()->GetActiveControl())
        control->DoAnimate();
}

void CGLInterface::WindowSetRenderMode(CGLControl::ERenderMode mode)
{
    if (CGLControl* control = LastActiveClass()->GetActiveControl())
        control->SetRenderMode(mode);
}

void CGLInterface::Initialize() { m_pImpl->m_bUp = true; }
