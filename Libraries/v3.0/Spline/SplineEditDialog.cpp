// The "Curve Editor": set-up, the box rules, the tool buttons, the preset
// picker, the edit control's notifications, Enter in a box, tooltips and help.
#include "SplineEditDialog.h"

#include "BezierSpline.h"
#include "SplineEditorResources.h"
#include "SplineEval.h"

#include "HelpBar.h"
#include "QorGlobals_v3.0.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// ToolText and HelpAddress look up this table by control id. The text serves as both the tooltip
// and the help topic.
struct SToolText {
    int m_nId;
    const char* m_pszText;
};

const SToolText g_ToolTexts[] = {
    {IDC_SPLINE_MIN, "Minimum"},
    {IDC_SPLINE_MAX, "Maximum"},
    {IDC_SPLINE_VAR, "Variance"},
    {IDC_SPLINE_SEGMENTS, "Segments"},
    {IDC_SPLINE_PRESETS, "Select Spline Preset"},
    {IDC_SPLINE_SPIN, "Adjust Segments"},
    {IDC_SPLINE_SHOW_VAR, "Show Variance"},
    {IDC_SPLINE_ADD, "Add Control Point"},
    {IDC_SPLINE_RENDER_MODE, "Segments Render Mode"},
    {IDC_SPLINE_DELETE, "Delete Control Point"},
    {IDC_SPLINE_SHOW_TANGENTS, "Show Tangents"},
};

// The index of a name matches the order of the preset bitmaps and is the number passed to
// SetPreset. Custom is last.
const char* const g_PresetNames[8] = {"Linear Decay", "Linear Growth", "Conical", "Constant",
                                      "Round",        "Droop",         "Rise",    "Custom"};
const int kCustomItem = 7;
// SetSegments, ApplySegments and the spin range all use these same limits.
const int kMinSegments = 2;
const int kMaxSegments = 1000;

// A function-local static, so SetHelpBase can replace it before the first dialog opens and every
// later dialog sees the change.
std::string& HelpBase()
{
    // No maker's site: pages are looked up under a neutral address until the
    // application sets its own.
    static std::string s_Base = "https://help.invalid/curve-editor/";
    return s_Base;
}

// The integer of a box, as atoi reads it, held within the int range.
int ReadInteger(const char* text)
{
    errno = 0;
    // strtol stops at the first non-digit, so "12abc" reads 12 and "" reads 0. A number beyond the
    // int range becomes INT_MAX or INT_MIN.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The value of a box as atof reads it (in the "C" locale); false when it is
// not a finite float, so the box keeps its old value.
bool ReadValue(const char* text, bool percent, float& value)
{
    double read = QorStrtodC(text, nullptr);
    // A percent box scales its text, so "50" becomes 0.5.
    if (percent)
        read *= 0.01;
    float narrowed = static_cast<float>(read);
    // Both values are checked: "1e39" is finite as a double but becomes infinite as a float, and
    // it is refused.
    if (!std::isfinite(read) || !std::isfinite(narrowed))
        return false;
    value = narrowed;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CSplineEditDialog, CResizingDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_SPLINE_SHOW_TANGENTS, OnShowTangents)
    ON_BN_CLICKED(IDC_SPLINE_ADD, OnAddPoint)
    ON_BN_CLICKED(IDC_SPLINE_DELETE, OnDeletePoint)
    ON_BN_CLICKED(IDC_SPLINE_RENDER_MODE, OnRenderMode)
    ON_BN_CLICKED(IDC_SPLINE_SHOW_VAR, OnShowVariance)
    ON_EN_KILLFOCUS(IDC_SPLINE_MAX, OnKillFocusMaximum)
    ON_EN_KILLFOCUS(IDC_SPLINE_MIN, OnKillFocusMinimum)
    ON_EN_KILLFOCUS(IDC_SPLINE_VAR, OnKillFocusVariance)
    ON_EN_KILLFOCUS(IDC_SPLINE_SEGMENTS, OnKillFocusSegments)
    ON_CBN_SELCHANGE(IDC_SPLINE_PRESETS, OnPresetChanged)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CSplineEditDialog::CSplineEditDialog(CWnd* parent)
    : CResizingDialog(IDD, parent), m_fMinimum(0.0f), m_fMaximum(1.0f), m_fVariance(0.0f),
      m_sMaximum("1.0"), m_sMinimum("0.0"), m_sVariance("0.0"), m_sSegments("2")
{
    // By default every box is enabled, shown and read as a percentage.
    for (bool& flag : m_bEnable)
        flag = true;
    for (bool& flag : m_bPercent)
        flag = true;
    for (bool& flag : m_bShow)
        flag = true;
    SetControlInfo(IDC_SPLINE_SEGMENTS, 1);
    SetControlInfo(IDC_SPLINE_MAX, 1);
    SetControlInfo(IDC_SPLINE_VAR, 0x11);
    SetControlInfo(IDC_SPLINE_MIN, 3);
    SetControlInfo(IDOK, 3);
    SetControlInfo(IDCANCEL, 3);
    SetControlInfo(IDC_SPLINE_FRAME, 12);
    SetControlInfo(IDC_SPLINE_SEGMENTS_LABEL, 1);
    SetControlInfo(IDC_SPLINE_MAX_LABEL, 1);
    SetControlInfo(IDC_SPLINE_MIN_LABEL, 3);
    SetControlInfo(IDC_SPLINE_VAR_LABEL, 0x11);

    // The bitmaps load from the editor's own resources. The dialog owns them and deletes them in
    // its destructor.
    CSplineEditorResourceScope resources;
    for (UINT id : g_SplinePresetBitmapIds) {
        CBitmap* bitmap = new CBitmap();
        bitmap->LoadBitmap(id);
        m_vPresetBitmaps.push_back(bitmap);
    }
}

CSplineEditDialog::~CSplineEditDialog()
{
    for (CBitmap* bitmap : m_vPresetBitmaps)
        delete bitmap;
}

INT_PTR CSplineEditDialog::DoModal()
{
    // The template, icons and pictures are the editor's, whatever other
    // libraries hold under the same ids.
    CSplineEditorResourceScope resources;
    return CResizingDialog::DoModal();
}

std::string CSplineEditDialog::FormatValue(float value, bool percent) const
{
    // In percent, 0.25 shows as "25".
    return FormatString("%g", percent ? double(value * 100.0f) : double(value));
}

// The maximum is raised to the minimum when it is lower. The edit control gets the variance as a
// fraction of the range, so min 0, max 2 and variance 0.5 give 0.25. A zero range leaves the
// control's variance as it was.
void CSplineEditDialog::SetParameters(float minimum, float maximum, float variance)
{
    m_fMinimum = minimum;
    m_fMaximum = maximum < minimum ? minimum : maximum;
    m_fVariance = variance;
    m_sMinimum = FormatValue(m_fMinimum, m_bPercent[MinimumBox]).c_str();
    m_sMaximum = FormatValue(m_fMaximum, m_bPercent[MaximumBox]).c_str();
    m_sVariance = FormatValue(m_fVariance, m_bPercent[VarianceBox]).c_str();
    float range = m_fMaximum - m_fMinimum;
    if (range != 0.0f)
        m_EditControl.SetVar(m_fVariance / range);
    // The strings are written to the boxes now only if the window exists; otherwise the data
    // exchange at set-up shows them.
    if (GetSafeHwnd()) {
        SetDlgItemText(IDC_SPLINE_MIN, m_sMinimum);
        SetDlgItemText(IDC_SPLINE_MAX, m_sMaximum);
        SetDlgItemText(IDC_SPLINE_VAR, m_sVariance);
    }
}

void CSplineEditDialog::GetParameters(float& minimum, float& maximum, float& variance)
{
    minimum = m_fMinimum;
    maximum = m_fMaximum;
    variance = m_fVariance;
}

void CSplineEditDialog::SetSegments(int segments)
{
    // For example, 0 becomes 2 and 5000 becomes 1000.
    if (segments < kMinSegments)
        segments = kMinSegments;
    if (segments > kMaxSegments)
        segments = kMaxSegments;
    m_sSegments = FormatString("%d", segments).c_str();
    m_EditControl.SetSegments(static_cast<unsigned>(segments));
    if (GetSafeHwnd())
        SetDlgItemText(IDC_SPLINE_SEGMENTS, m_sSegments);
}

CSplineEval* CSplineEditDialog::GetSplineEval()
{
    // The dialog deletes the curve once the evaluator is built. The caller owns the returned
    // evaluator.
    CBezierSpline* curve = m_EditControl.GetSpline();
    CSplineEval* eval = curve->GetEval(m_fMinimum, m_fMaximum, m_fVariance, 1);
    delete curve;
    return eval;
}

void CSplineEditDialog::SetSplineEval(CSplineEval& eval)
{
    m_fMinimum = eval.GetMin();
    m_fMaximum = eval.GetMax();
    m_fVariance = eval.GetVar();
    m_EditControl.SetSplineEval(eval);
}

void CSplineEditDialog::DoDataExchange(CDataExchange* exchange)
{
    CResizingDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SPLINE_VAR, m_VarianceBox);
    DDX_Control(exchange, IDC_SPLINE_MIN, m_MinimumBox);
    DDX_Control(exchange, IDC_SPLINE_MAX, m_MaximumBox);
    DDX_Control(exchange, IDC_SPLINE_DELETE, m_DeleteButton);
    DDX_Control(exchange, IDC_SPLINE_SPIN, m_Spin);
    DDX_Control(exchange, IDC_SPLINE_PRESETS, m_PresetPicker);
    DDX_Control(exchange, IDC_SPLINE_SHOW_VAR, m_VarianceButton);
    DDX_Control(exchange, IDC_SPLINE_RENDER_MODE, m_RenderModeButton);
    DDX_Control(exchange, IDC_SPLINE_ADD, m_AddButton);
    DDX_Control(exchange, IDC_SPLINE_SHOW_TANGENTS, m_TangentButton);
    DDX_Text(exchange, IDC_SPLINE_MAX, m_sMaximum);
    DDX_Text(exchange, IDC_SPLINE_MIN, m_sMinimum);
    DDX_Text(exchange, IDC_SPLINE_VAR, m_sVariance);
    DDX_Text(exchange, IDC_SPLINE_SEGMENTS, m_sSegments);
    // m_bEnable is indexed in this order: minimum, maximum, variance, segments.
    const int boxes[4] = {IDC_SPLINE_MIN, IDC_SPLINE_MAX, IDC_SPLINE_VAR, IDC_SPLINE_SEGMENTS};
    for (int i = 0; i < 4; ++i)
        if (CWnd* box = GetDlgItem(boxes[i]))
            box->EnableWindow(m_bEnable[i]);
    // The render mode button works only while the segments box is shown.
    if (CWnd* button = GetDlgItem(IDC_SPLINE_RENDER_MODE))
        button->EnableWindow(m_bShow[SegmentsBox]);
}

BOOL CSplineEditDialog::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    SetWindowText(m_sTitle.c_str());

    CRect place;
    // The edit control is created over the frame control's rectangle. OnSize keeps it there.
    if (CWnd* frame = GetDlgItem(IDC_SPLINE_FRAME)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_EditControl.Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE, place, this, 1);

    m_TangentButton.SetIcon(IDI_SPLINE_TANGENT, 0);
    m_VarianceButton.SetIcon(IDI_SPLINE_BAND, 0);
    m_RenderModeButton.SetIcon(IDI_SPLINE_SEGMENTS_DASHED, 0);
    m_DeleteButton.SetIcon(IDI_SPLINE_DELETE, 0);
    m_AddButton.SetIcon(IDI_SPLINE_ADD, 0);
    // The latches start out matching the control's current show states.
    m_TangentButton.SetPressed(m_EditControl.AreTangentsShown());
    m_VarianceButton.SetPressed(m_EditControl.IsVarianceShown());
    // A dialog left by Escape or Cancel in the middle of adding or deleting
    // keeps its edit control: each opening starts without either mode.
    if (m_EditControl.IsAddMode())
        m_EditControl.AddControlPoint();
    if (m_EditControl.IsDeleteMode())
        m_EditControl.DeleteControlPoint();
    m_AddButton.SetPressed(false);
    m_DeleteButton.SetPressed(false);

    // All eight presets are listed, and the picker opens on Custom.
    for (int i = 0; i < 8; ++i)
        m_PresetPicker.AddBitmapItem(m_vPresetBitmaps[static_cast<size_t>(i)], g_PresetNames[i]);
    m_PresetPicker.SetCurSel(kCustomItem);

    auto hide = [this](int id) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    };
    // A hidden box takes its label with it.
    if (!m_bShow[MinimumBox]) {
        hide(IDC_SPLINE_MIN);
        hide(IDC_SPLINE_MIN_LABEL);
    }
    if (!m_bShow[MaximumBox]) {
        hide(IDC_SPLINE_MAX);
        hide(IDC_SPLINE_MAX_LABEL);
    }
    if (!m_bShow[VarianceBox]) {
        hide(IDC_SPLINE_VAR);
        hide(IDC_SPLINE_VAR_LABEL);
    }
    // Hiding the segments box also stops segment drawing and resets the mode icon.
    if (!m_bShow[SegmentsBox]) {
        hide(IDC_SPLINE_SPIN);
        hide(IDC_SPLINE_SEGMENTS);
        m_RenderModeButton.SetIcon(IDI_SPLINE_SEGMENTS_DASHED, 0);
        m_EditControl.DontRenderSegments();
        hide(IDC_SPLINE_SEGMENTS_LABEL);
    }

    // The same limits as the clamps. The accelerations step by 1, then 2, 4 and 8 as the spin
    // button is held for 1, 2, 3 and 4 seconds.
    m_Spin.SetRange(kMinSegments, kMaxSegments);
    UDACCEL steps[4] = {{1, 1}, {2, 2}, {3, 4}, {4, 8}};
    m_Spin.SetAccel(4, steps);

    // These controls clip their siblings when they paint.
    const int clipped[] = {IDC_SPLINE_VAR_LABEL, IDC_SPLINE_MIN_LABEL, IDC_SPLINE_MAX_LABEL, IDC_SPLINE_SEGMENTS_LABEL,
                           IDC_SPLINE_MIN,       IDC_SPLINE_MAX,       IDC_SPLINE_VAR,       IDOK,
                           IDCANCEL};
    for (int id : clipped)
        if (CWnd* control = GetDlgItem(id))
            control->ModifyStyle(0, WS_CLIPSIBLINGS);

    // TTN_NEEDTEXT requests are answered in OnNotify.
    EnableToolTips(TRUE);
    return TRUE;
}

void CSplineEditDialog::OnSize(UINT type, int cx, int cy)
{
    CResizingDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before the dialog or the edit control has a window, and then there is
    // nothing to move.
    if (!GetSafeHwnd() || !m_EditControl.GetSafeHwnd())
        return;
    if (CWnd* frame = GetDlgItem(IDC_SPLINE_FRAME)) {
        CRect place;
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
        m_EditControl.MoveWindow(&place);
    }
}

void CSplineEditDialog::OnShowTangents()
{
    // The latch takes the state that ShowTangents returns after toggling.
    m_TangentButton.SetPressed(m_EditControl.ShowTangents(true, true));
}

void CSplineEditDialog::OnShowVariance()
{
    m_VarianceButton.SetPressed(m_EditControl.ShowVariance(true, true));
}

// Each tool button stays latched exactly while its mode is on.
void CSplineEditDialog::OnAddPoint()
{
    m_EditControl.AddControlPoint();
    m_AddButton.SetPressed(m_EditControl.IsAddMode());
}

void CSplineEditDialog::OnDeletePoint()
{
    m_EditControl.DeleteControlPoint();
    m_DeleteButton.SetPressed(m_EditControl.IsDeleteMode());
}

void CSplineEditDialog::OnRenderMode()
{
    // The render mode button does nothing while segments are hidden. Otherwise the icon follows
    // the new type, and any type other than dashed or strokes shows the none icon.
    if (!m_bShow[SegmentsBox])
        return;
    m_EditControl.AdvanceSegmentRenderType();
    switch (m_EditControl.GetSegmentRenderType()) {
    case CBezierSplineEditControl::SegmentsDashed:
        m_RenderModeButton.SetIcon(IDI_SPLINE_SEGMENTS_DASHED, 0);
        break;
    case CBezierSplineEditControl::SegmentsStrokes:
        m_RenderModeButton.SetIcon(IDI_SPLINE_SEGMENTS_STROKES, 0);
        break;
    default:
        m_RenderModeButton.SetIcon(IDI_SPLINE_SEGMENTS_NONE, 0);
        break;
    }
}

// Any change to the curve moves the picker to Custom, but only once the picker window exists.
void CSplineEditDialog::SetCustom()
{
    if (m_PresetPicker.GetSafeHwnd() && m_PresetPicker.GetCurSel() != kCustomItem)
        m_PresetPicker.SetCurSel(kCustomItem);
}

void CSplineEditDialog::OnPresetChanged()
{
    m_EditControl.SetPreset(m_PresetPicker.GetCurSel());
}

// All three boxes are read, and then the bound that was not left is moved to keep minimum <=
// maximum. For example, with min 0.2, typing 0.1 into max pulls min down to 0.1. Reformatting
// normalises the text, so "50.0" shows as "50".
void CSplineEditDialog::ApplyBox(int id)
{
    UpdateData(TRUE);
    // A box that holds no finite number keeps its old value.
    ReadValue(m_sMinimum, m_bPercent[MinimumBox], m_fMinimum);
    ReadValue(m_sMaximum, m_bPercent[MaximumBox], m_fMaximum);
    ReadValue(m_sVariance, m_bPercent[VarianceBox], m_fVariance);
    if (id == IDC_SPLINE_MAX) {
        if (m_fMaximum < m_fMinimum) {
            m_fMinimum = m_fMaximum;
            m_sMinimum = FormatValue(m_fMinimum, m_bPercent[MinimumBox]).c_str();
        }
        m_sMaximum = FormatValue(m_fMaximum, m_bPercent[MaximumBox]).c_str();
    } else if (id == IDC_SPLINE_MIN) {
        if (m_fMaximum < m_fMinimum) {
            m_fMaximum = m_fMinimum;
            m_sMaximum = FormatValue(m_fMaximum, m_bPercent[MaximumBox]).c_str();
        }
        m_sMinimum = FormatValue(m_fMinimum, m_bPercent[MinimumBox]).c_str();
    } else {
        m_sVariance = FormatValue(m_fVariance, m_bPercent[VarianceBox]).c_str();
    }
    float range = m_fMaximum - m_fMinimum;
    // With a zero range the control's variance becomes 0, unlike in SetParameters.
    m_EditControl.SetVar(range != 0.0f ? m_fVariance / range : 0.0f);
    UpdateData(FALSE);
}

void CSplineEditDialog::ApplySegments()
{
    UpdateData(TRUE);
    // Text that is not a number reads 0 and ends up as 2. For example, "5000" becomes 1000.
    int segments = ReadInteger(m_sSegments);
    if (segments < kMinSegments)
        segments = kMinSegments;
    if (segments > kMaxSegments)
        segments = kMaxSegments;
    m_sSegments = FormatString("%d", segments).c_str();
    UpdateData(FALSE);
    m_EditControl.SetSegments(static_cast<unsigned>(segments));
}

void CSplineEditDialog::OnKillFocusMaximum() { ApplyBox(IDC_SPLINE_MAX); }
void CSplineEditDialog::OnKillFocusMinimum() { ApplyBox(IDC_SPLINE_MIN); }
void CSplineEditDialog::OnKillFocusVariance() { ApplyBox(IDC_SPLINE_VAR); }
void CSplineEditDialog::OnKillFocusSegments() { ApplySegments(); }

BOOL CSplineEditDialog::PreTranslateMessage(MSG* msg)
{
    // Enter in one of the four boxes applies that box and is consumed, so the default button does
    // not act. Enter elsewhere, or in a dialog with no default button, goes on as usual.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && SendMessage(DM_GETDEFID, 0, 0) != 0) {
        CWnd* focus = CWnd::GetFocus();
        HWND focused = focus ? focus->GetSafeHwnd() : nullptr;
        const int boxes[] = {IDC_SPLINE_MIN, IDC_SPLINE_MAX, IDC_SPLINE_VAR, IDC_SPLINE_SEGMENTS};
        for (int id : boxes) {
            CWnd* box = GetDlgItem(id);
            // IsChild also counts focus inside a child window of the box.
            if (box && focused && (box->GetSafeHwnd() == focused || ::IsChild(box->GetSafeHwnd(), focused))) {
                if (id == IDC_SPLINE_SEGMENTS)
                    ApplySegments();
                else
                    ApplyBox(id);
                return TRUE;
            }
        }
    }
    return CResizingDialog::PreTranslateMessage(msg);
}

void CSplineEditDialog::OnEditNotification(unsigned code)
{
    // Codes from the edit control: 1 comes when delete mode ends, 2 when add mode changes or a
    // point is added, 3 while a button is held over the curve, and 4 when a drag moves the
    // polygon.
    switch (code) {
    case 1:
        SetCustom();
        m_DeleteButton.SetPressed(m_EditControl.IsDeleteMode());
        break;
    case 2:
        // Also sent after each point added: add mode stays on, and so does its latch.
        SetCustom();
        m_AddButton.SetPressed(m_EditControl.IsAddMode());
        break;
    case 3: {
        float x = 0.0f, y = 0.0f;
        m_EditControl.GetMousePos(x, y);
        // y is mapped from 0 .. 1 onto the minimum .. maximum range, so min 10, max 20 and y 0.25
        // give 12.5. The maximum box's percent flag alone decides whether it is multiplied by 100.
        float value = m_fMinimum + (m_fMaximum - m_fMinimum) * y;
        if (m_bPercent[MaximumBox])
            value *= 100.0f;
        m_EditControl.UpdateMousePosition(FormatString("   %3.3g, %3.3g", double(x), double(value)));
        break;
    }
    case 4:
        SetCustom();
        break;
    default:
        break;
    }
}

BOOL CSplineEditDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    // With TTF_IDISHWND, idFrom holds the control's window rather than its id. The text is cut to
    // fit the fixed szText buffer.
    if (header && header->code == TTN_NEEDTEXT) {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        int id = static_cast<int>(header->idFrom);
        if (info->uFlags & TTF_IDISHWND)
            id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        const char* text = ToolText(id);
        // Controls without a text fall through to the base handler.
        if (*text) {
            std::strncpy(info->szText, text, sizeof(info->szText) - 1);
            info->szText[sizeof(info->szText) - 1] = '\0';
            info->lpszText = info->szText;
            if (result)
                *result = 0;
            return TRUE;
        }
    } else if (header && m_EditControl.GetSafeHwnd() && header->hwndFrom == m_EditControl.GetSafeHwnd()) {
        // The base handler is still called after an edit control notification.
        OnEditNotification(header->code);
    }
    return CResizingDialog::OnNotify(wParam, lParam, result);
}

const char* CSplineEditDialog::ToolText(int controlId)
{
    for (const SToolText& tool : g_ToolTexts)
        if (tool.m_nId == controlId)
            return tool.m_pszText;
    return "";
}

void CSplineEditDialog::SetHelpBase(const std::string& base) { HelpBase() = base; }
std::string CSplineEditDialog::GetHelpBase() { return HelpBase(); }

// For example, "Show Variance" becomes "Show%20Variance" after the base. An id with no text uses
// the topic "OnHelpInfo".
std::string CSplineEditDialog::HelpAddress(int controlId)
{
    std::string topic = ToolText(controlId);
    if (topic.empty())
        topic = "OnHelpInfo";
    // Blanks would end the address on the help bar's command line.
    std::string escaped;
    for (char c : topic)
        escaped += (c == ' ') ? std::string("%20") : std::string(1, c);
    return HelpBase() + escaped;
}

BOOL CSplineEditDialog::OnHelpInfo(HELPINFO* help)
{
    // Without help information the id is 0, which gives the "OnHelpInfo" topic.
    QorUHelpDialog(HelpAddress(help ? help->iCtrlId : 0));
    return CResizingDialog::OnHelpInfo(help);
}

void CSplineEditDialog::WinHelp(DWORD_PTR data, UINT command)
{
    MessageBox("WinHelp");
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(data, command);
}

// Opens the editor modally with no parent window.
void TestSpline()
{
    CSplineEditDialog dialog(nullptr);
    dialog.DoModal();
}
