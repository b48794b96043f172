// CStatusBar.
#include "QorMfcStatusBar.h"

#include "QorMfcDC.h"
#include "QorMfcDocument.h"
#include "QorMfcTemporaries.h"
#include "QorSystemMetrics.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Added to each pane's measured width at layout time, for fixed and stretching panes alike.
const int g_nPaneBorder = 6; // room around a pane's text

// Command states of a pane: disabled panes show no text, checked ones pop out.
class CStatusCmdUI : public CCmdUI {
public:
    // Only the SBPS_DISABLED bit changes; the pane's other style bits are kept. m_bEnableChanged
    // records that the enable state was set.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        if (!on)
            style |= SBPS_DISABLED;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    // Any nonzero check, 2 included, sets SBPS_POPOUT.
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        if (check)
            style |= SBPS_POPOUT;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), style);
    }
    void SetText(const char* text) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    // No side borders and a top border of 2; CControlBar::CalcInsideRect takes these borders out
    // of the client area.
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const
{
    // The shared m_Control is pointed at the current handle on every call, so the reference always
    // targets this bar's window, even if it was recreated.
    m_Control.m_hWnd = m_hWnd;
    return m_Control;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    // The CCS_ flags keep the control from positioning and sizing itself, so the bar's place comes
    // from the frame's layout instead.
    DWORD windowStyle = TakeBarStyle(style) | controlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER |
                        CCS_NORESIZE;
    // A resizable parent gets a size grip, and CalcInsideRect keeps room for it.
    if (parent && (parent->GetStyle() & WS_THICKFRAME))
        windowStyle |= SBARS_SIZEGRIP;
    // This is null when the parent is not a frame.
    m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
    if (!CWnd::Create(STATUSCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // SetIndicators measures pane texts with this font, so panes get widths in this font only when
    // they are set after Create.
    SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
    // The frame lays out its bars again so the new bar gets its place.
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->RecalcLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // A negative count fails, while zero clears every pane.
    if (count < 0)
        return FALSE;
    // Every old pane is replaced by a default one. With null ids the loop is skipped, leaving
    // count empty panes.
    m_Panes.assign(static_cast<size_t>(count), SPane{});
    BOOL result = TRUE;
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetFont());
    for (int n = 0; ids && n < count; ++n) {
        SPane& pane = m_Panes[static_cast<size_t>(n)];
        pane.m_nId = ids[n];
        if (pane.m_nId != ID_SEPARATOR) {
            // A missing string stops the loop. Later panes keep id 0 and width 0, yet the parts
            // are still laid out below.
            if (!pane.m_strText.LoadString(pane.m_nId)) {
                result = FALSE;
                break;
            }
            pane.m_cxText = dc.GetTextExtent(pane.m_strText).cx;
        } else {
            // On a 1920-pixel screen, for example, a separator starts at 480 pixels.
            pane.m_cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            // Only a separator at index 0 stretches and loses its border; later separators stay
            // fixed.
            if (n == 0)
                pane.m_nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    // The old font goes back into the DC before the DC is released.
    dc.SelectObject(oldFont);
    UpdateAllPanes(TRUE, TRUE);
    return result;
}

void CStatusBar::UpdateAllPanes(BOOL updateRects, BOOL updateText)
{
    // Before Create there is no control to update; the stored pane data still changes.
    if (!m_hWnd)
        return;
    if (updateRects && !m_Panes.empty()) {
        CRect rect;
        GetClientRect(&rect);
        CalcInsideRect(rect, TRUE);
        int borders[3] = {0, 0, 0};
        // SB_GETBORDERS fills three widths: horizontal, vertical and the gap between parts. Only
        // borders[2], the gap, is used here.
        DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        // The room the stretching panes share.
        int extra = rect.Width() + borders[2];
        int stretching = 0;
        for (const SPane& pane : m_Panes) {
            if (pane.m_nStyle & SBPS_STRETCH)
                ++stretching;
            // extra ends as the inside width minus each pane's text, padding and gap. The starting
            // + borders[2] cancels the gap that is counted after the last pane.
            extra -= pane.m_cxText + g_nPaneBorder + borders[2];
        }
        // Right edges of the parts, in the order SB_SETPARTS expects.
        std::vector<int> rights(m_Panes.size());
        int right = rect.left;
        for (size_t n = 0; n < m_Panes.size(); ++n) {
            int width = m_Panes[n].m_cxText + g_nPaneBorder;
            if ((m_Panes[n].m_nStyle & SBPS_STRETCH) && extra > 0 && stretching > 0) {
                // Shares are taken from what is left, so the last stretching pane absorbs the
                // rounding: 100 spread over 3 panes gives 33, 33 and 34.
                int share = extra / stretching;
                width += share;
                extra -= share;
                --stretching;
            }
            right += width;
            rights[n] = right;
            // A gap follows each part before the next one starts.
            right += borders[2];
        }
        DefWindowProc(SB_SETPARTS, static_cast<WPARAM>(rights.size()), reinterpret_cast<LPARAM>(rights.data()));
    }
    if (updateText)
        for (size_t n = 0; n < m_Panes.size(); ++n) {
            const SPane& pane = m_Panes[n];
            // A disabled pane shows empty text but keeps m_strText, so enabling it again shows the
            // text.
            const char* text = (pane.m_nStyle & SBPS_DISABLED) ? "" : static_cast<const char*>(pane.m_strText);
            // The low bits carry the pane index, OR'ed with the SBT_ drawing flags. SBPS_DISABLED
            // and SBPS_STRETCH stay inside the bar.
            DefWindowProc(SB_SETTEXTA, n | (pane.m_nStyle & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW)),
                          reinterpret_cast<LPARAM>(text));
        }
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    SPane& pane = m_Panes[static_cast<size_t>(index)];
    pane.m_nId = id;
    pane.m_nStyle = style;
    // The width is stored as the text width, so g_nPaneBorder is still added at layout.
    pane.m_cxText = width;
    UpdateAllPanes(TRUE, TRUE);
    Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // When the index is out of range, the outputs are left unchanged.
    if (index < 0 || index >= GetCount())
        return;
    const SPane& pane = m_Panes[static_cast<size_t>(index)];
    id = pane.m_nId;
    style = pane.m_nStyle;
    width = pane.m_cxText;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_Panes[static_cast<size_t>(index)].m_nStyle : 0u;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    // An unchanged style returns early, so repeated idle updates send no messages.
    if (index < 0 || index >= GetCount() || m_Panes[static_cast<size_t>(index)].m_nStyle == style)
        return;
    UINT old = m_Panes[static_cast<size_t>(index)].m_nStyle;
    m_Panes[static_cast<size_t>(index)].m_nStyle = style;
    // Part edges are recomputed only when SBPS_STRETCH flipped; any other bit affects only the
    // texts.
    UpdateAllPanes((old ^ style) & SBPS_STRETCH, TRUE);
    Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    SPane& pane = m_Panes[static_cast<size_t>(index)];
    // Null text is stored as empty.
    CString next(text ? text : "");
    // The same text returns TRUE without a message to the control.
    if (pane.m_strText == next)
        return TRUE;
    pane.m_strText = next;
    // Before Create only the stored text changes; UpdateAllPanes shows it later.
    if (m_hWnd) {
        const char* shown = (pane.m_nStyle & SBPS_DISABLED) ? "" : static_cast<const char*>(pane.m_strText);
        DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(index) | (pane.m_nStyle & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW)),
                      reinterpret_cast<LPARAM>(shown));
        // Repaints at once rather than waiting for the next WM_PAINT.
        if (update)
            UpdateWindow();
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_Panes[static_cast<size_t>(index)].m_strText : CString();
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t n = 0; n < m_Panes.size(); ++n)
        if (m_Panes[n].m_nId == id)
            return static_cast<int>(n);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_Panes[static_cast<size_t>(index)].m_nId : 0u;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    // The index goes to SB_GETRECT unchecked; a null rect sends nothing.
    if (rect)
        ::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, TRUE);
    // Width 32767 spans any frame. The height adds the borders: CalcInsideRect on an empty rect
    // with top border 2 gives height -2, so 2 is added.
    return CSize(32767, QorStatusBarHeight(m_hWnd) - inside.Height());
}

void CStatusBar::CalcInsideRect(CRect& rect, BOOL horizontal) const
{
    CControlBar::CalcInsideRect(rect, horizontal);
    // Room for the size grip of a window that is not maximised.
    if ((GetStyle() & SBARS_SIZEGRIP) && GetParent() && !GetParent()->IsZoomed())
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // Panes are walked by index, with m_pOther and m_nIndex telling CStatusCmdUI which pane to
    // change.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_Panes[state.m_nIndex].m_nId;
        // Separators have no command to update.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The bar's own handlers first, then the frame's.
        if (CWnd::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        // The bar's disableIfNoHandler is ignored, and FALSE is always passed.
        state.DoUpdate(target, FALSE);
    }
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CControlBar::OnChildNotify(message, wParam, lParam, result);
    // Reflected WM_DRAWITEM goes to DrawItem, whose base version draws nothing.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

void CStatusBar::OnPaint()
{
    // Texts are pushed again before the control paints, so style changes made since the last paint
    // show up.
    UpdateAllPanes(FALSE, TRUE);
    Default();
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // A resize moves part edges but leaves the texts alone; Invalidate then repaints the whole
    // bar.
    UpdateAllPanes(TRUE, FALSE);
    Invalidate();
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // Window text maps to the first ID_SEPARATOR pane, and fails when there is none.
    int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<const char*>(lParam)) ? TRUE : FALSE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int index = CommandToIndex(ID_SEPARATOR);
    CString text = index >= 0 ? GetPaneText(index) : CString();
    auto* out = reinterpret_cast<char*>(lParam);
    // A null buffer or a zero size returns 0 and writes nothing.
    if (!out || wParam == 0)
        return 0;
    // At most wParam-1 characters are copied and the result is always terminated: a 5-byte buffer
    // and "Ready" give "Read" and return 4.
    size_t count = std::min<size_t>(static_cast<size_t>(text.GetLength()), wParam - 1);
    std::memcpy(out, static_cast<const char*>(text), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int index = CommandToIndex(ID_SEPARATOR);
    // The length of the first separator pane's text, or 0 when there is no separator.
    return index >= 0 ? GetPaneText(index).GetLength() : 0;
}
