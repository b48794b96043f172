// The modeless "Error Log" window: one row per stored message (type, time,
// first line), the clicked row's long description, removal of rows from the
// list, sorting by a column, and the "Clear when closed" choices kept in the
// application profile.
#ifndef QOR_ERROR_LOG_DIALOG_H
#define QOR_ERROR_LOG_DIALOG_H

#include "GridListCtrl.h"
#include "ResizingDialog.h"

class CErrorManager;

class CErrorLogDialog : public CResizingDialog {
public:
    enum { IDD = 26000 };
    explicit CErrorLogDialog(CWnd* parent = nullptr);
    ~CErrorLogDialog() override;

    // Makes the window, hidden, from the library's own template. An object
    // made with new and created so deletes itself when the window goes; the
    // manager is told first.
    BOOL CreateLog(CWnd* parent);
    void SetManager(CErrorManager* manager) { m_pManager = manager; }
    // Rebuilds the rows from the store and resets the sort state.
    void RefreshList();

    CFont m_font;
    CImageList m_imageList;
    CErrorManager* m_pManager = nullptr;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    CGridListCtrl m_list;
    int m_bClearErrors = 0;
    int m_bClearNotes = 0;
    int m_bClearWarnings = 0;
    CString m_strDescription;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void PostNcDestroy() override;
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnClickList(NMHDR* header, LRESULT* result);
    afx_msg void OnClose();
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMembers();
    bool m_bDeleteWithWindow = false;
};

#endif
