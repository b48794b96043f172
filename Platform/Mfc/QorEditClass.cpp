// The EDIT class on the toolkit's text control: single- and multi-line,
// read-only, password and number edits; texts cross as Windows texts (line
// ends "\r\n"), selections in characters, the EN_ notifications.
#include "QorWindowClasses.h"

#include "QorToolkitFont.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Per-window state of an EDIT, stored in the window's m_pState.
struct SEditState : CQorControlState {
    bool m_bSetting = false; // a text change made by a message, not the user
    // Zero means no limit was set; EM_GETLIMITTEXT then reports 30000.
    int m_nLimit = 0;
};

SEditState& State(SQorWindow& window)
{
    // The state is made on first use, whichever message or event asks for it first.
    if (!window.m_pState)
        window.m_pState = std::make_unique<SEditState>();
    return static_cast<SEditState&>(*window.m_pState);
}

std::string ToToolkit(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

std::string FromToolkit(const std::string& text, bool multiLine)
{
    // A single-line text is returned unchanged. In a multi-line text, every '\n' becomes "\r\n",
    // so "a\nb" becomes "a\r\nb".
    if (!multiLine)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

wxTextCtrl* Control(HWND handle)
{
    return QorNative<wxTextCtrl>(handle);
}

bool MultiLine(const SQorWindow& window)
{
    return (window.m_dwStyle & ES_MULTILINE) != 0;
}

std::string CurrentText(SQorWindow& window)
{
    // The live text is read from the toolkit control when there is one, and the stored m_sText
    // otherwise.
    if (wxTextCtrl* control = dynamic_cast<wxTextCtrl*>(window.m_pOuter))
        return FromToolkit(std::string(control->GetValue().utf8_str()), MultiLine(window));
    return window.m_sText;
}

// A Windows position (counting "\r\n" as two) as a toolkit position.
long ToolkitPosition(SQorWindow& window, long position)
{
    // Subtracts each '\r' before the position. In the Windows text "ab\r\ncd", position 4 (before
    // 'c') has one '\r' before it, so the toolkit position is 3.
    if (!MultiLine(window) || position <= 0)
        return position;
    std::string text = CurrentText(window);
    long crs = 0;
    for (long i = 0; i < position && i < static_cast<long>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == '\r')
            ++crs;
    return position - crs;
}

long WindowsPosition(SQorWindow& window, long position)
{
    if (!MultiLine(window))
        return position;
    // Adds one for each line break before the position. In the toolkit text "ab\ncd", position 3
    // has one '\n' before it, so the Windows position is 4.
    std::string text = ToToolkit(CurrentText(window));
    long lines = 0;
    for (long i = 0; i < position && i < static_cast<long>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == '\n')
            ++lines;
    return position + lines;
}

wxWindow* MakeEdit(SQorWindow& window, wxWindow* parent)
{
    HWND handle = window.m_hWnd;
    DWORD style = window.m_dwStyle;
    long flags = QorBorderStyle(style, window.m_dwExStyle);
    if (style & ES_MULTILINE) {
        flags |= wxTE_MULTILINE;
        // A horizontal scroll bar or ES_AUTOHSCROLL turns wrapping off; any other multi-line edit
        // wraps at words.
        flags |= (style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? wxHSCROLL | wxTE_DONTWRAP : wxTE_WORDWRAP;
    }
    if (style & ES_READONLY)
        flags |= wxTE_READONLY;
    if (style & ES_PASSWORD)
        flags |= wxTE_PASSWORD;
    // The low two style bits hold the alignment.
    if ((style & 3u) == ES_CENTER)
        flags |= wxTE_CENTRE;
    else if ((style & 3u) == ES_RIGHT)
        flags |= wxTE_RIGHT;
    auto* control = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(ToToolkit(window.m_sText).c_str()),
                                   wxDefaultPosition, wxDefaultSize, flags);
    if (style & ES_NUMBER)
        control->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    // The handle is captured instead of the record, and each event looks the record up again, so
    // events for a destroyed window do nothing. Changes made by messages are skipped through
    // m_bSetting. User changes update m_sText, then send EN_UPDATE before EN_CHANGE.
    control->Bind(wxEVT_TEXT, [handle](wxCommandEvent&) {
        SQorWindow* record = QorWindow(handle);
        if (!record || State(*record).m_bSetting)
            return;
        record->m_sText = CurrentText(*record);
        QorNotifyParent(handle, EN_UPDATE);
        QorNotifyParent(handle, EN_CHANGE);
    });
    if (window.m_hFont)
        control->SetFont(QorToolkitFontOf(window.m_hFont));
    return control;
}

LRESULT EditProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    wxTextCtrl* control = Control(handle);
    // Without a toolkit control, the messages below work on the stored text alone, or answer
    // neutral values.
    if (!window)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        window->m_sText = text ? text : "";
        // m_bSetting keeps the change from reaching the parent as a user edit. DiscardEdits clears
        // the modified flag, so EM_GETMODIFY reads FALSE afterwards.
        if (control) {
            State(*window).m_bSetting = true;
            control->ChangeValue(wxString::FromUTF8(ToToolkit(window->m_sText).c_str()));
            control->DiscardEdits();
            // New text starts with the caret before its first character.
            control->SetSelection(0, 0);
            State(*window).m_bSetting = false;
        }
        // Only a single-line edit reports EN_CHANGE for text set by message.
        if (!MultiLine(*window))
            QorNotifyParent(handle, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        // Refreshes m_sText from the control so the default handling copies the live text.
        window->m_sText = CurrentText(*window);
        return DefWindowProcA(handle, message, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // The length is counted in the Windows form, so each line break counts as two.
        return static_cast<LRESULT>(CurrentText(*window).size());
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        if (control && wParam) {
            // The toolkit sets a multi-line text again for a new font, which
            // moves the caret to the end and reports a change: neither is one.
            long from = 0, to = 0;
            control->GetSelection(&from, &to);
            State(*window).m_bSetting = true;
            control->SetFont(QorToolkitFontOf(reinterpret_cast<HFONT>(wParam)));
            control->SetSelection(from, to);
            State(*window).m_bSetting = false;
        }
        return 0;
    case WM_GETDLGCODE: {
        // Only a single-line edit has its text selected when the dialog
        // gives it the focus; a multi-line one keeps its caret.
        LRESULT code = (MultiLine(*window) ? 0 : DLGC_HASSETSEL) | DLGC_WANTCHARS | DLGC_WANTARROWS;
        // ES_WANTRETURN keeps Enter only: Escape and Tab still reach the dialog.
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        bool enter = !key || (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) ||
                     (key->message == WM_CHAR && key->wParam == '\r');
        if (MultiLine(*window) && (window->m_dwStyle & ES_WANTRETURN) && enter)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case EM_SETSEL: {
        if (!control)
            return 0;
        // wParam and lParam are read as int so that -1 comes out negative. EM_SETSEL(0, -1)
        // selects everything, and both ends are clamped to the control's range.
        long start = static_cast<long>(static_cast<int>(wParam)), end = static_cast<long>(static_cast<int>(lParam));
        long last = control->GetLastPosition();
        if (start == -1) {
            // Removes the selection, keeping the caret.
            long caret = control->GetInsertionPoint();
            control->SetSelection(caret, caret);
            return 0;
        }
        long from = ToolkitPosition(*window, start);
        long to = end < 0 ? last : ToolkitPosition(*window, end);
        control->SetSelection(std::min(std::max(from, 0L), last), std::min(std::max(to, 0L), last));
        return 0;
    }
    case EM_GETSEL: {
        long from = 0, to = 0;
        if (control)
            control->GetSelection(&from, &to);
        // Both ends are converted to Windows positions. The packed return value holds only 16 bits
        // of each, while the DWORD pointers receive the full values.
        from = WindowsPosition(*window, from);
        to = WindowsPosition(*window, to);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        return MAKELRESULT(static_cast<WORD>(from), static_cast<WORD>(to));
    }
    case EM_REPLACESEL:
        if (control && lParam) {
            State(*window).m_bSetting = true;
            // WriteText replaces the selection. One EN_CHANGE is sent afterwards, since the text
            // event is muted while writing.
            control->WriteText(wxString::FromUTF8(ToToolkit(reinterpret_cast<const char*>(lParam)).c_str()));
            State(*window).m_bSetting = false;
            window->m_sText = CurrentText(*window);
            QorNotifyParent(handle, EN_CHANGE);
        }
        return 0;
    case EM_LIMITTEXT:
        State(*window).m_nLimit = static_cast<int>(wParam);
        if (control)
            control->SetMaxLength(static_cast<unsigned long>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        // Reports 30000 when no limit was set.
        return State(*window).m_nLimit > 0 ? State(*window).m_nLimit : 30000;
    case EM_SETREADONLY:
        // Keeps the ES_READONLY style bit in step with the control's editable state.
        if (wParam)
            window->m_dwStyle |= ES_READONLY;
        else
            window->m_dwStyle &= ~static_cast<DWORD>(ES_READONLY);
        if (control)
            control->SetEditable(wParam == 0);
        return TRUE;
    case EM_SCROLLCARET:
        if (control)
            control->ShowPosition(control->GetInsertionPoint());
        return TRUE;
    case EM_LINESCROLL:
        if (control)
            control->ScrollLines(static_cast<int>(lParam));
        return TRUE;
    case EM_GETLINECOUNT:
        // Reports one line when there is no control yet.
        return control ? control->GetNumberOfLines() : 1;
    case EM_GETFIRSTVISIBLELINE:
        // Always answers 0, the first line.
        return 0;
    case EM_LINEINDEX: {
        if (!control)
            return -1;
        // A negative wParam means the caret's line. The start of the line is returned as a Windows
        // position, or -1 when the line does not exist.
        long line = static_cast<int>(wParam) < 0 ? 0 : static_cast<long>(wParam);
        if (static_cast<int>(wParam) < 0) {
            long column = 0;
            control->PositionToXY(control->GetInsertionPoint(), &column, &line);
        }
        long position = control->XYToPosition(0, line);
        return position < 0 ? -1 : WindowsPosition(*window, position);
    }
    case EM_LINELENGTH: {
        if (!control)
            return 0;
        long column = 0, line = 0;
        // wParam is a Windows character position. The length returned is that of the line holding
        // it, counted by the toolkit.
        control->PositionToXY(ToolkitPosition(*window, static_cast<long>(wParam)), &column, &line);
        return control->GetLineLength(line);
    }
    case EM_LINEFROMCHAR: {
        if (!control)
            return 0;
        long column = 0, line = 0;
        // A negative wParam uses the caret's position.
        long at = static_cast<int>(wParam) < 0 ? control->GetInsertionPoint() : ToolkitPosition(*window, static_cast<long>(wParam));
        control->PositionToXY(at, &column, &line);
        return line;
    }
    case EM_GETLINE: {
        if (!control || !lParam)
            return 0;
        char* buffer = reinterpret_cast<char*>(lParam);
        WORD room = 0;
        // The buffer's first WORD gives its room, in characters. The line is copied over it
        // without a terminating null, and the count copied is returned.
        std::memcpy(&room, buffer, sizeof(room));
        std::string line(control->GetLineText(static_cast<long>(wParam)).utf8_str());
        size_t copied = std::min(line.size(), static_cast<size_t>(room));
        std::memcpy(buffer, line.data(), copied);
        return static_cast<LRESULT>(copied);
    }
    case EM_GETMODIFY:
        return control && control->IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        if (control) {
            if (wParam)
                control->MarkDirty();
            else
                control->DiscardEdits();
        }
        return 0;
    case EM_CANUNDO:
        return control && control->CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (control)
            control->Undo();
        return TRUE;
    case WM_CUT:
        if (control)
            control->Cut();
        return 0;
    case WM_COPY:
        if (control)
            control->Copy();
        return 0;
    case WM_PASTE:
        if (control)
            control->Paste();
        return 0;
    case WM_CLEAR:
        if (control) {
            long from = 0, to = 0;
            control->GetSelection(&from, &to);
            // Removes the selected text; with nothing selected, from equals to and nothing is
            // removed.
            control->Remove(from, to);
        }
        return 0;
    case WM_SETFOCUS:
        // Focus changes reach the parent as EN_SETFOCUS and EN_KILLFOCUS.
        QorNotifyParent(handle, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        QorNotifyParent(handle, EN_KILLFOCUS);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterEditClass()
{
    // EDIT windows use EditProc for their messages and MakeEdit for their toolkit control, with
    // double clicks and the window-colour background.
    QorAddBuiltInClass("EDIT", EditProc, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW), MakeEdit);
}
