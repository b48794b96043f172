// Dialog data exchange and validation: DDX_ moves values between members and
// controls in either direction, DDV_ checks them when saving; a value that
// does not read or check shows a box, gives the control the focus and
// makes UpdateData return FALSE.
#ifndef QOR_MFC_DATA_EXCHANGE_H
#define QOR_MFC_DATA_EXCHANGE_H

#include "QorMfcWnd.h"

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CQorDataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();
    HWND LastControl() const { return m_hWndLastControl; }
    bool LastWasEdit() const { return m_bEditLastControl; }

private:
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, short& value);
void DDX_Text(CDataExchange* exchange, int id, BYTE& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
void DDX_Radio(CDataExchange* exchange, int id, int& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBString(CDataExchange* exchange, int id, CString& value);
void DDX_Slider(CDataExchange* exchange, int id, int& value);

void DDV_MinMaxInt(CDataExchange* exchange, int value, int low, int high);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT low, UINT high);
void DDV_MinMaxLong(CDataExchange* exchange, long value, long low, long high);
void DDV_MinMaxDWord(CDataExchange* exchange, DWORD value, DWORD low, DWORD high);
void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE low, BYTE high);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float low, float high);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double low, double high);
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);

#endif
