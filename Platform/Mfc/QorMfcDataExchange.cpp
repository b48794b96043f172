// Data exchange between dialog members and controls.
#include "QorMfcDataExchange.h"

#include "QorCommonControls.h"
#include "QorMfcApp.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ControlText(HWND control)
{
    // The buffer has room for the reported length plus the terminator, so a length of 0 still
    // gives a one-byte buffer and an empty result.
    int length = ::GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(control, &text[0], length + 1);
    // Cuts the string at the first terminator, in case fewer characters were copied than
    // GetWindowTextLengthA reported.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Strips spaces and tabs, and no other whitespace, from both ends; all-blank or empty input gives
// an empty string. Example: "  42\t" has first 2 and last 3, so substr(2, 2) gives "42".
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Shows the prompt and then calls Fail, which throws, so nothing after a call to Refuse runs and
// the member being exchanged keeps its old value.
[[noreturn]] void Refuse(CDataExchange* exchange, const char* prompt)
{
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    exchange->Fail();
}

// Loading formats the member as signed when low is negative and as unsigned otherwise, so a UINT
// above INT_MAX prints without a minus sign. Saving parses the trimmed text in base 10 and refuses
// it unless it is a complete number within [low, high]. Example for BYTE: "300" reads as 300,
// which is above 255, so it is refused; for UINT, "-1" reads as -1, which is below 0, so it is
// refused.
template <class T> void ExchangeWhole(CDataExchange* exchange, int id, T& value, long long low, long long high)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        // 32 bytes hold any 64-bit value with its sign and terminator.
        char text[32];
        if (low < 0)
            std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
        else
            std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextA(control, text);
        return;
    }
    std::string text = Trimmed(ControlText(control));
    char* end = nullptr;
    // Cleared first so that an ERANGE seen below can only come from this strtoll.
    errno = 0;
    long long read = std::strtoll(text.c_str(), &end, 10);
    // The empty check is needed because strtoll("") returns 0 with end at the terminator, which
    // would otherwise pass; *end != '\0' catches trailing text such as "12abc".
    if (text.empty() || *end != '\0' || errno == ERANGE || read < low || read > high)
        Refuse(exchange, "Please enter a whole number.");
    value = static_cast<T>(read);
}

// Loading prints with %g at the given precision (FLT_DIG or DBL_DIG from the callers), so a float
// member holding 0.1 shows as "0.1". Saving accepts only a complete, finite number: strtod would
// take "inf" or "nan", and isfinite refuses them.
template <class T> void ExchangeReal(CDataExchange* exchange, int id, T& value, int digits)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
        ::SetWindowTextA(control, text);
        return;
    }
    std::string text = Trimmed(ControlText(control));
    char* end = nullptr;
    errno = 0;
    // errno is reset just above so that an ERANGE seen here comes from this strtod alone.
    double read = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(read))
        Refuse(exchange, "Please enter a number.");
    value = static_cast<T>(read);
}

// Checks only when saving; loading never refuses. The low and high values go straight into
// snprintf, so the conversions in the format must match T; this is why callers widen BYTE to int
// and float to double.
template <class T> void CheckRange(CDataExchange* exchange, T value, T low, T high, const char* format)
{
    if (!exchange->m_bSaveAndValidate || (value >= low && value <= high))
        return;
    char prompt[256];
    std::snprintf(prompt, sizeof(prompt), format, low, high);
    Refuse(exchange, prompt);
}

// The selected item of a list or combo box: read with one message, set with
// the other.
void ExchangeSelection(CDataExchange* exchange, int id, int& index, UINT get, UINT set)
{
    // A missing control is skipped silently. When saving, the index is whatever the get message
    // returns, which is -1 when nothing is selected.
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(control, get, 0, 0));
    else
        ::SendMessageA(control, set, static_cast<WPARAM>(index), 0);
}

} // namespace

// Remembers the control so that Fail can return focus to it, and clears the edit mark. When no
// child has this id, it returns null and the remembered control becomes null as well.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_hWndLastControl = control;
    m_bEditLastControl = false;
    return control;
}

// Marks the control as an edit so that Fail selects its text and DDV_MaxChars can limit its
// length.
HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

// Moves focus only when saving and a control is known. For an edit, EM_SETSEL with 0 and -1
// selects all of its text so the user can retype it. The throw is what aborts the rest of the
// exchange.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    }
    throw CQorDataExchangeFailure();
}

// A member that already has a window is left alone, so repeated UpdateData calls do not subclass
// it again. A missing control or a failed subclass is only reported on stderr and does not fail
// the exchange.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND window = exchange->PrepareCtrl(id);
    if (!window || !control.SubclassWindow(window))
        std::fprintf(stderr, "DDX_Control: control %d does not exist\n", id);
}

// The text is taken as it is, without the trimming that the numeric overloads apply.
void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        value = ControlText(control).c_str();
    else
        ::SetWindowTextA(control, value);
}

// Each overload passes the full range of its type, so any entry that fits the member is accepted;
// narrower limits come from the DDV_ calls.
void DDX_Text(CDataExchange* exchange, int id, int& value) { ExchangeWhole(exchange, id, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* exchange, int id, UINT& value) { ExchangeWhole(exchange, id, value, 0, UINT_MAX); }
void DDX_Text(CDataExchange* exchange, int id, long& value) { ExchangeWhole(exchange, id, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* exchange, int id, short& value) { ExchangeWhole(exchange, id, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* exchange, int id, BYTE& value) { ExchangeWhole(exchange, id, value, 0, 255); }
void DDX_Text(CDataExchange* exchange, int id, float& value) { ExchangeReal(exchange, id, value, FLT_DIG); }
void DDX_Text(CDataExchange* exchange, int id, double& value) { ExchangeReal(exchange, id, value, DBL_DIG); }

// The value is 0, 1 or 2 as a button check state. When loading, any value outside that range sets
// the box unchecked; for example 5 sends 0.
void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

// The id names the first button of the group. When saving, the value stays -1 if no button is
// checked; otherwise it is the index of the first checked one. When loading, only the button whose
// index equals the value is checked, so -1 clears every button.
void DDX_Radio(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    // The group runs from this radio button to the next WS_GROUP.
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // Walks the following siblings until one other than the first has WS_GROUP. Example: radio
    // buttons A, B and C followed by an edit with WS_GROUP, with C checked, give 2.
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (button != control && (::GetWindowLongA(button, GWL_STYLE) & WS_GROUP))
            break;
        // Controls inside the group that are not radio buttons are skipped without taking an
        // index.
        if (!(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (exchange->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                value = index;
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    ExchangeSelection(exchange, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

// When loading, CB_SELECTSTRING with -1 searches the whole list for an item that starts with the
// value. If none matches, the value is written into the combo's text instead.
void DDX_CBString(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate) {
        value = ControlText(control).c_str();
        return;
    }
    if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        CB_ERR)
        ::SetWindowTextA(control, value);
}

// Same as DDX_CBString, except that the list item must match the whole value; an unmatched value
// becomes the combo's text.
void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate) {
        value = ControlText(control).c_str();
        return;
    }
    LRESULT found = ::SendMessageA(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(value.GetString()));
    if (found != CB_ERR)
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else
        ::SetWindowTextA(control, value);
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    ExchangeSelection(exchange, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

// When saving, the value is the text of the selected item, or empty when nothing is selected
// (index -1). When loading, LB_SELECTSTRING selects the first item that starts with the value.
void DDX_LBString(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate) {
        int index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
        value.Empty();
        if (index >= 0) {
            // The buffer is sized from LB_GETTEXTLEN, and ReleaseBuffer then fixes the string's
            // length from the text that was copied.
            int length = static_cast<int>(::SendMessageA(control, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
            ::SendMessageA(control, LB_GETTEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(value.GetBufferSetLength(length)));
            value.ReleaseBuffer();
        }
        return;
    }
    ::SendMessageA(control, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
}

// TRUE in TBM_SETPOS makes the slider redraw at the new position.
void DDX_Slider(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!control)
        return;
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(control, TBM_GETPOS, 0, 0));
    else
        ::SendMessageA(control, TBM_SETPOS, TRUE, value);
}

// Like every DDV_ call, this checks only when saving, so it goes after the DDX_ call that read the
// member.
void DDV_MinMaxInt(CDataExchange* exchange, int value, int low, int high)
{
    CheckRange(exchange, value, low, high, "Please enter a whole number from %d to %d.");
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT low, UINT high)
{
    CheckRange(exchange, value, low, high, "Please enter a whole number from %u to %u.");
}

void DDV_MinMaxLong(CDataExchange* exchange, long value, long low, long high)
{
    CheckRange(exchange, value, low, high, "Please enter a whole number from %ld to %ld.");
}

void DDV_MinMaxDWord(CDataExchange* exchange, DWORD value, DWORD low, DWORD high)
{
    CheckRange(exchange, value, low, high, "Please enter a whole number from %u to %u.");
}

// The bytes are widened to int so that they match %d in the prompt.
void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE low, BYTE high)
{
    CheckRange(exchange, static_cast<int>(value), static_cast<int>(low), static_cast<int>(high),
               "Please enter a whole number from %d to %d.");
}

// The floats are widened to double so that they match %g in the prompt.
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float low, float high)
{
    CheckRange(exchange, static_cast<double>(value), static_cast<double>(low), static_cast<double>(high),
               "Please enter a number from %g to %g.");
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double low, double high)
{
    CheckRange(exchange, value, low, high, "Please enter a number from %g to %g.");
}

// When loading, the limit is set on the control last prepared, and only if that control was an
// edit, so this must follow directly after the DDX_Text for its field. When saving, text longer
// than count is refused and the focus goes back to that control.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count)
{
    if (!exchange->m_bSaveAndValidate) {
        if (exchange->LastControl() && exchange->LastWasEdit())
            ::SendMessageA(exchange->LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    if (value.GetLength() > count) {
        char prompt[128];
        std::snprintf(prompt, sizeof(prompt), "Please enter no more than %d characters.", count);
        Refuse(exchange, prompt);
    }
}
