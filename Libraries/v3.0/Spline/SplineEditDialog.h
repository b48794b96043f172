// CSplineEditDialog: the modal, resizable "Curve Editor" around a curve edit
// control, with boxes for the value range, variance and segments, a preset
// picker, latched tool buttons, tooltips and help pages. Its result is a
// sampled curve of the edited curve and the three values. TestSpline runs
// one on its own.
#ifndef SPLINE_EDIT_DIALOG_H
#define SPLINE_EDIT_DIALOG_H

#include "BezierSplineEditControl.h"
#include "BitmapPickerCombo.h"
#include "ResizingDialog.h"

#include "ButtonST.h"

#include <string>
#include <vector>

class CSplineEval;

class CSplineEditDialog : public CResizingDialog {
public:
    enum { IDD = 1001 };
    // Indices of the enable, percent and show flags.
    enum EBox { MinimumBox = 0, MaximumBox = 1, VarianceBox = 2, SegmentsBox = 3 };

    explicit CSplineEditDialog(CWnd* parent = nullptr);
    ~CSplineEditDialog() override;

    void SetParameters(float minimum, float maximum, float variance);
    void GetParameters(float& minimum, float& maximum, float& variance);
    void SetSegments(int segments);
    // A new evaluator owned by the caller.
    CSplineEval* GetSplineEval();
    void SetSplineEval(CSplineEval& eval);
    void SetTitle(const std::string& title) { m_sTitle = title; }
    const std::string& GetTitle() const { return m_sTitle; }

    INT_PTR DoModal() override;
    // A box shows "WinHelp", then the application's WinHelp runs.
    virtual void WinHelp(DWORD_PTR data, UINT command = 0);

    // The tooltip text of a control, empty for a control without one.
    static const char* ToolText(int controlId);
    // The help page of a control: the help base address and the topic.
    static std::string HelpAddress(int controlId);
    // The help base address (a setting of the library).
    static void SetHelpBase(const std::string& base);
    static std::string GetHelpBase();

    float m_fMinimum;
    float m_fMaximum;
    float m_fVariance;
    bool m_bEnable[4];
    bool m_bPercent[3];
    bool m_bShow[4];
    std::vector<CBitmap*> m_vPresetBitmaps;
    std::string m_sTitle;
    CBezierSplineEditControl m_EditControl;
    CEdit m_VarianceBox;
    CEdit m_MinimumBox;
    CEdit m_MaximumBox;
    CButtonST m_DeleteButton;
    CSpinButtonCtrl m_Spin;
    CBitmapPickerCombo m_PresetPicker;
    CButtonST m_VarianceButton;
    CButtonST m_RenderModeButton;
    CButtonST m_AddButton;
    CButtonST m_TangentButton;
    CString m_sMaximum;
    CString m_sMinimum;
    CString m_sVariance;
    CString m_sSegments;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowTangents();
    afx_msg void OnShowVariance();
    afx_msg void OnAddPoint();
    afx_msg void OnDeletePoint();
    afx_msg void OnRenderMode();
    afx_msg void OnKillFocusMaximum();
    afx_msg void OnKillFocusMinimum();
    afx_msg void OnKillFocusVariance();
    afx_msg void OnKillFocusSegments();
    afx_msg void OnPresetChanged();
    afx_msg BOOL OnHelpInfo(HELPINFO* help);
    DECLARE_MESSAGE_MAP()

    // The box rules of one box (its id), as on losing the focus.
    void ApplyBox(int id);
    void ApplySegments();
    // Handles a code of the edit control.
    void OnEditNotification(unsigned code);

private:
    std::string FormatValue(float value, bool percent) const;
    void SetCustom();
};

// Runs a "Curve Editor" without parent, modally.
void TestSpline();

#endif
