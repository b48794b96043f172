// CMacProgressCtrl: a progress bar drawn as a raised, shaded bar of one
// colour in a sunken well. It answers the standard progress requests
// (PBM_SETRANGE, PBM_SETRANGE32, PBM_GETRANGE, PBM_SETPOS, PBM_GETPOS,
// PBM_DELTAPOS, PBM_SETSTEP, PBM_STEPIT) and PBM_SETBARCOLOR, whether it
// was created here or subclasses a progress control of a dialog.
#ifndef QOR_MAC_PROGRESS_CTRL_H
#define QOR_MAC_PROGRESS_CTRL_H

#include "QorMfc.h"

#include <cstdint>

class CMacProgressCtrl : public CWnd {
public:
    CMacProgressCtrl();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper);
    int SetPos(int pos); // the previous position
    int GetPos();
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_crColor; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Clamp(int64_t pos) const;
    void Redraw();

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    COLORREF m_crColor;
};

#endif
